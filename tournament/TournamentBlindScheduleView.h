#pragma once

#include "engine/tournament/BlindInformation.h"
#include "tournament/LobbySubTitleView.h"

#include <QList>
#include <QStringList>

class VirtualTableView;

// The tournament window's blind-structure panel: one row per level (number, blinds as the small
// blind and twice it, ante, and the minutes after the start at which the level begins), under a
// caption row that scrolls with them. The window hands it the schedule (blindScheduleReceived).
class TournamentBlindScheduleView : public LobbySubTitleView {
    Q_OBJECT
public:
    explicit TournamentBlindScheduleView(QWidget* parent = nullptr);

    static constexpr int rowHeight = 50;

    const QList<BlindInformation>& scheduleData() const { return scheduleData_; }
    void setScheduleData(const QList<BlindInformation>& levels);
    VirtualTableView* table() const { return table_; }

    // The four texts of a list row: row 0 the captions, row n the level scheduleData[n - 1].
    static QStringList rowTexts(int row, const BlindInformation* level);

    QString title() const override;
    // The title and the captions in the new language.
    void localize() override;

protected:
    void setupView() override;

private:
    QWidget* viewForRow(int row, QWidget* reusable);

    QList<BlindInformation> scheduleData_;
    VirtualTableView* table_ = nullptr;
};

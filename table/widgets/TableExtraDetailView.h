#pragma once

// The tournament strip over a tournament table: five short lines telling the player where he
// stands (his place, the players still in out of the field), when the blinds rise next, when the
// next break comes and what the first place pays. The window refills it on every second's tick
// of its table; it keeps nothing of its own and sends nothing.

#include "widgets/BaseView.h"
#include "widgets/Labels.h"

#include <QPointer>
#include <QString>

class ActiveTableModel;

class TableExtraDetailView : public BaseView {
    Q_OBJECT
public:
    explicit TableExtraDetailView(QWidget* parent = nullptr);

    // What the strip shows for a table, one text per line.
    struct Lines {
        QString myPosition;
        QString playersIn;
        QString blindIncrease;
        QString gameBreak;
        QString firstPrize;
    };
    static Lines linesFor(const ActiveTableModel& table);

    // Refills the lines from the engine's model of that table; nothing when the engine has none.
    // A line longer than the strip is written smaller, to show whole.
    void updateExtraDetails(int tableID);

    LabelText* myPositionLabel() const { return myPositionLabel_; }
    LabelText* playersInLabel() const { return playersInLabel_; }
    LabelText* blindIncreaseLabel() const { return blindIncreaseLabel_; }
    LabelText* gameBreakLabel() const { return gameBreakLabel_; }
    LabelText* firstPrizeLabel() const { return firstPrizeLabel_; }

protected:
    void setupView() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitLines();
    QPointer<LabelText> myPositionLabel_;
    QPointer<LabelText> playersInLabel_;
    QPointer<LabelText> blindIncreaseLabel_;
    QPointer<LabelText> gameBreakLabel_;
    QPointer<LabelText> firstPrizeLabel_;
    QPointer<LabelText> probe_;
};

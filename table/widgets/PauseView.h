#pragma once

// The dimming veil over a tournament table window while the tournament pauses: a box in the
// middle counts down the break (or the wait before the game starts). The window shows, hides
// and refills it when the break starts or ends and on every second's tick of its table.

#include "widgets/BaseView.h"
#include "widgets/Labels.h"

#include <QPointer>
#include <QString>

class ActiveTableModel;

class PauseView : public BaseView {
    Q_OBJECT
public:
    explicit PauseView(QWidget* parent = nullptr);

    // The box's text for a table: the title, a line feed and the countdown of its pause.
    static QString textFor(const ActiveTableModel& table);
    // Whether the veil shows for a table: while its pause has a second left.
    static bool showsFor(const ActiveTableModel& table);

    // Shows or hides the veil for the engine's model of that table and refills the box (the text
    // is written while hidden too); nothing when the engine has no such table.
    void updatePause(int tableID);

    LabelText* timeLabel() const { return timeLabel_; }

protected:
    void setupView() override;

private:
    QPointer<LabelText> timeLabel_;
};

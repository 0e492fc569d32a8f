#pragma once

// The table window's replay bar: the bar that drives the hand replayer (BottomReplayerView),
// placed where the betting bar would be (the replay table has none) and shown only under the
// replay table. A loaded replay reaches the bar first; once its first step is ready the bar says
// replayShown() and the window redraws the table.

#include <QObject>
#include <QPointer>

#include <memory>

class BottomReplayerView;
class QWidget;
struct HandReplayData;

class TableReplayBar : public QObject {
    Q_OBJECT
public:
    // Builds the bar into `root` over the place of `bettingBar`, shown when `tableID` is the
    // replay table.
    TableReplayBar(QWidget* root, QWidget* bettingBar, int tableID, QObject* parent);

    // Shown only under the replay table.
    void showForTable(int tableID);
    // A replay was loaded (or none: the bar shows the replayer's state).
    void replayLoaded(const std::shared_ptr<HandReplayData>& data);
    // The replay played its last step: the bar follows the replayer's state.
    void replayEnded();

    BottomReplayerView* replayerView() const;

signals:
    // The loaded replay is ready to be drawn.
    void replayShown();

private:
    QPointer<BottomReplayerView> replayerView_;
};

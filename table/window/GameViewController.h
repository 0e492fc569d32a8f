#pragma once

#include "app/BaseController.h"
#include "engine/core/ConnectionStatus.h"
#include "engine/core/Protocol.h"
#include "table/widgets/MacGameSize.h"

#include <QPointer>

class QLabel;

// The controller of one table window. This is the part the application shell relies on: the
// table it shows, the leave request and the leave operation, and the size class; the table
// itself is drawn by the table screen.
class GameViewController : public BaseController, public ConnectionStatusDelegate {
    Q_OBJECT
public:
    // The id the hand replayer's table uses.
    static constexpr int replayTableID = TableIDs::replay;
    // Delay between the leave command and the window closing.
    static constexpr int leaveCloseDelayMs = 330;

    explicit GameViewController(int tableID, QObject* parent = nullptr);
    ~GameViewController() override;

    // The table this window shows; fixed for the controller's life.
    const int currentTableID;

    // The leave request: while the player plays at the table it asks to confirm and does
    // nothing else; otherwise it leaves.
    virtual void leaveTapped();
    // Leaves the table (when the engine still holds it); closed() follows 0.33 s later.
    virtual void leaveTable();
    // True while the leave question is up.
    bool isLeaveQuestionShowing() const;

    // The size class for a window frame of that size.
    static MacGameSize gameSize(double width, double height);
    virtual void setGameSize(MacGameSize size);
    MacGameSize currentGameSize() const { return gameSize_; }

    void connectionStatusChanged(ConnectionStatus status) override;

    // The window: it stays open while the player plays here (the leave question shows
    // instead); closing it leaves the table; its frame picks the size class.
    bool windowShouldClose() override;
    void windowWillClose() override;
    void windowDidResize(const QSize& frameSize) override;
    // Leaves the table without asking.
    void closeWithoutAsking() override;

protected:
    void setupController() override;

private:
    MacGameSize gameSize_ = MacGameSize::verySmall;
    QPointer<QLabel> titleLabel_;
    std::weak_ptr<QivAlertView> leaveQuestion_;
};

#pragma once

#include "engine/table/HandReplayData.h"
#include "table/window/EnterAHandIDPopup.h"
#include "widgets/popups/QivPopup.h"

#include <QList>
#include <QPointer>

class Button;
class HandHistoryCell;
class LabelText;
class VirtualTableView;

// The hand-history popup (defaultSize()): the player's recent hands as the room last sent them
// (handHistoryReceived), one row each, wide enough for a result to read whole on two lines; a
// longer result makes the rows as high as it needs. Opening a row (its button or a double click) asks the
// room for the hand's replay; the search button opens the hand-id entry for any other hand.
// Made once by the application delegate, which shows and hides it (and asks the room for the
// list each time it shows). Once the room has answered with no hands, the list says so.
class HandHistoryView : public QivPopup {
    Q_OBJECT
public:
    static constexpr int rowHeight = 74; // the least height of a row
    static QSizeF defaultSize() { return {420, 400}; }

    explicit HandHistoryView(const QSizeF& size = defaultSize());
    ~HandHistoryView() override;

    // handHistoryReceived: a list of hand records (string-keyed maps); anything else is ignored.
    void loadHistoryWithNotification(const Notification& notification);

    const QList<HandHistory>& histories() const { return histories_; }
    int selectedRow() const { return selectedRow_; }
    // Selects a row (-1: none); the rows concerned are redrawn and Open follows.
    void setSelectedRow(int row);

    // Asks for the replay of the selected hand; nothing without one.
    void openTapped();
    // Shows the hand-id entry over the view that holds this popup.
    void replayer();
    // The session ended: the list, the selection and the entry's text are forgotten.
    void startClean();

    VirtualTableView* table() const { return table_; }
    Button* openButton() const { return openButton_; }
    Button* closeButton() const { return closeButton_; }
    Button* searchButton() const { return searchButton_; }
    EnterAHandIDPopup* enterAHandIdPopup() const { return enterAHandIdPopup_; }
    // "No hands played yet", over the list while the room's last answer had no hands.
    LabelText* emptyLabel() const { return emptyLabel_; }
    // The row's view while it is on screen.
    HandHistoryCell* cellAt(int row) const;

signals:
    // A replay was asked for; the owner hides the popup.
    void replayRequested(qint64 handNumber);

protected:
    void setupView() override;
    void localize() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* viewForRow(int row, QWidget* reusable);
    // Rows as high as the longest result needs at the list's width (rowHeight at least).
    void fitRowHeight();

    VirtualTableView* table_ = nullptr;
    Button* openButton_ = nullptr;
    Button* closeButton_ = nullptr;
    Button* searchButton_ = nullptr;
    LabelText* emptyLabel_ = nullptr;
    QList<HandHistory> histories_;
    QPointer<EnterAHandIDPopup> enterAHandIdPopup_;
    int selectedRow_ = -1;
};

#pragma once

// What a table window shows of chat and notes, kept out of the window controller: the table's chat
// panel (placed where the window keeps its place, sized by the window's size class, fed from the
// table's model), the dealer lines as they come (the window passes on its model's
// dealerChatChanged) and the popup with the player's
// notes on another player.

#include <QObject>
#include <QPointer>
#include <QSizeF>

#include <functional>
#include <memory>

class ChatView;
class PlayerNotePopupView;
struct Player;

class TableChatController : public QObject {
    Q_OBJECT
public:
    // The panel and the popup go into `view`, the window's content.
    TableChatController(int tableID, QWidget* view, QObject* parent = nullptr);
    ~TableChatController() override;

    ChatView* chatView() const;
    // The notes popup, made the first time it is asked for (most windows never show it).
    PlayerNotePopupView* notePopup() const;
    int tableID() const { return tableID_; }

    // A tournament moved the player to another table: a panel for that table.
    void setTableID(int tableID);
    // The panel's place for the window's size class: left and bottom 10 inside the window.
    void place(const QSizeF& size);
    // Both lists again from the table's model (the panel redraws only what changed).
    void refresh();
    // The dealer's log again from the table's model.
    void refreshDealerChat();

    // Shows the notes popup for another player: his tag read from the notes, the edit and clear
    // answers wired. A player id of 0 only hides the popup.
    void showNotes(const std::shared_ptr<Player>& player, std::function<void(int playerID)> edit,
                   std::function<void()> cleared);

private:
    void makePanel();

    int tableID_;
    QPointer<QWidget> view_;
    QPointer<ChatView> chatView_;
    mutable QPointer<PlayerNotePopupView> notePopup_;
    mutable bool notePopupMade_ = false;
    QSizeF size_;
};

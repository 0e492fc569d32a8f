#pragma once

// The lobby chat: the room-wide chat every logged-in player reads and, unless the room makes it
// read-only, writes to. Closed, it is a low strip with the chat button at its right and the
// latest lines beside it; open, a tall panel with a close button, the message cards and a field
// with a "Send" button. The lobby places it and resizes it whenever it reports that it opened or
// closed (onChatStateChanged).
//
// It asks the engine for the history once after login, shows the engine's list whenever the
// engine reports a change (it never adds a line itself), and sends what the player types. Only
// an administrator's link message opens links, and only web addresses (http, https).
//
// A busy lobby's list moves on as a running log: lines come at the end and the oldest leave the
// top. Then the rows still shown keep their cells and only move, and the cells of rows that left
// are filled again for the new lines; a panel out of sight shows its lines when it shows again.

#include "chat/TableView.h"
#include "widgets/BaseView.h"
#include "widgets/Buttons.h"
#include "widgets/TextFields.h"
#include "widgets/platform/Anchors.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <memory>

class BigChatCell;
class Notification;
struct Message;

class LobbyChatView : public BaseView, public TableViewDatasource {
    Q_OBJECT
public:
    static constexpr double kClosedRowHeight = 22;
    static constexpr double kMinimumCardHeight = 50;

    explicit LobbyChatView(QWidget* parent = nullptr);

    std::function<void(bool)> onChatStateChanged;
    bool isOpened() const { return isOpened_; }
    bool called() const { return called_; }

    // TableViewDatasource
    const QList<std::shared_ptr<Message>>& messages() const override { return messages_; }
    // A closed row (ChatCell) or an open card (BigChatCell) for the row; `reusable` of that kind
    // is filled again.
    QWidget* messageCell(int row, QWidget* reusable) override;
    QWidget* messageCell(int row) { return messageCell(row, nullptr); }
    std::optional<double> heightForRow(int row) override;

    // Opens (when closed) or sends (when open).
    void chatButtonTapped();
    void close();
    // Sends the field's text as typed when it is not empty, and empties the field; an empty
    // field shows "Empty" / "Cannot sent empty".
    void sendLobbyMessage();
    // Asks for the lines before the lowest id shown (when that id is above 1).
    void fetchEarlierMessages();
    // Opens an address of an administrator's link message: web addresses only (a machine
    // without a browser says so over `near`'s window).
    static bool openLink(const QUrl& url, QWidget* near = nullptr);

    TableView* tableView() const { return tableView_; }
    Button* chatButton() const { return chatButton_; }
    Button* closeButton() const { return closeButton_; }
    ConstraintPtr chatWidthConstraint() const { return chatWidthConstraint_; }
    PokerTextField* textField() const { return textField_; }

protected:
    void setupView() override;
    void localize() override;
    void showEvent(QShowEvent* event) override;

private:
    void setOpened();
    void updateChatButton();
    void enterKeyTapped();
    void settingRecieved(const Notification& notification);
    void reloadMessages(const Notification& notification);
    // Every row asked again, heights measured for the list's width now.
    void reloadList();
    void remakeListConstraints();
    void scrollToBottomSoon();
    bool readOnly() const;

    bool isOpened_ = false;
    bool called_ = false;
    QList<std::shared_ptr<Message>> messages_;
    bool linesBehind_ = false; // lines came while the panel was out of sight
    int measuredWidth_ = -1;   // the list's width when its rows were measured
    QPointer<TableView> tableView_;
    // An open card never shown, laid out at the list's width: an open row is as high as this
    // card needs for the row's text, measured by the card's own label.
    QPointer<BigChatCell> measuringCard_;
    QPointer<Button> chatButton_;
    QPointer<Button> closeButton_;
    QPointer<PokerTextField> textField_;
    ConstraintPtr chatWidthConstraint_;
};

/*
 * Keeps one chat panel and one notes popup inside the window's content view. The panel needs the
 * table's model, so makePanel() gives up without it, and place() and refresh() each try again
 * while there is no panel. That lets the window call them in either order, before or after the
 * model arrives. Both widgets sit in QPointers, since the content view can destroy them first.
 */
#include "chat/TableChatController.h"

#include "chat/ChatView.h"
#include "chat/PlayerNotePopupView.h"
#include "engine/account/User.h"
#include "engine/account/UserManager.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/Player.h"
#include "engine/table/TableManager.h"
#include "widgets/platform/Anchors.h"

TableChatController::TableChatController(int tableID, QWidget* view, QObject* parent)
    : QObject(parent), tableID_(tableID), view_(view)
{
    setObjectName(QStringLiteral("tableChat"));
    makePanel();
}

TableChatController::~TableChatController()
{
    if (notePopup_) // shown it is a child of the view, hidden it has no parent
        delete notePopup_.data();
}

ChatView* TableChatController::chatView() const { return chatView_; }
PlayerNotePopupView* TableChatController::notePopup() const
{
    // Made once: one destroyed with the window's content is not made again.
    if (!notePopupMade_) {
        notePopupMade_ = true;
        notePopup_ = BaseView::make<PlayerNotePopupView>(QSizeF(300, 230));
    }
    return notePopup_;
}

void TableChatController::makePanel()
{
    if (!view_ || !TableManager::shared()->getActiveTable(tableID_))
        return; // the panel comes with the table's model
    chatView_ = new ChatView(tableID_, view_);
    chatView_->show();
    // A size given before the panel existed is applied now. chatView_ is already set, so place()
    // and refresh() don't come back here.
    if (!size_.isEmpty())
        place(size_);
    refresh();
}

void TableChatController::setTableID(int tableID)
{
    // The same id without a panel goes on, as another try at making one.
    if (tableID == tableID_ && chatView_)
        return;
    tableID_ = tableID;
    // Deleting clears the QPointer, so when the new table has no model yet, chatView_ stays null
    // until a later place() or refresh().
    delete chatView_.data();
    makePanel();
}

void TableChatController::place(const QSizeF& size)
{
    // Stored before the check, because makePanel() reads it.
    size_ = size;
    if (!chatView_) {
        makePanel(); // the model may have come since
        if (!chatView_)
            return;
    }
    Anchors::remakeConstraints(chatView_, [&](ViewAnchors& a) {
        a.left.equalToSuperview().offset(10);
        a.bottom.equalToSuperview().offset(-10);
        a.width.equalTo(size.width());
        a.height.equalTo(size.height());
    });
    chatView_->updateWidth(size.width());
}

void TableChatController::refresh()
{
    const auto table = TableManager::shared()->getActiveTable(tableID_);
    if (!table)
        return;
    if (!chatView_) {
        makePanel();
        return;
    }
    chatView_->setChatMessages(table->chatMessages);
    chatView_->setDealerChat(table->dealerChatMessages);
}

void TableChatController::refreshDealerChat()
{
    if (!chatView_)
        return;
    if (const auto table = TableManager::shared()->getActiveTable(tableID_))
        chatView_->setDealerChat(table->dealerChatMessages);
}

void TableChatController::showNotes(const std::shared_ptr<Player>& player, std::function<void(int)> edit,
                                    std::function<void()> cleared)
{
    // Asking to hide must not create a popup, and one already destroyed stays gone.
    if (!notePopup_ && (notePopupMade_ || !player || player->playerID == 0))
        return; // nothing to hide
    notePopup();
    if (!notePopup_)
        return;
    if (player && player->playerID != 0) {
        notePopup_->player = player;
        const auto user = UserManager::shared()->currentUser;
        notePopup_->selectedIndex = user ? user->playerNotes.colorIndex(player->playerID) : -1;
        notePopup_->show(view_);
    } else if (notePopup_->isShowing()) {
        notePopup_->hide();
    }
    const int id = player ? player->playerID : 0;
    // The id is captured by value, so the handler keeps answering for this player until the next
    // call replaces it.
    notePopup_->onEditTapped = [edit, id] {
        if (edit)
            edit(id);
    };
    notePopup_->onClearTapped = std::move(cleared);
}

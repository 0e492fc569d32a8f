/*
 * Shows the names waiting for a table in a scrolling column between a heading and a button that
 * joins or leaves. setCurrentTableID and setListArray only store their values; refreshWaitingList
 * redraws the rows and the button from them, so it has to be called after both. A press on the
 * button sends a request through Socket and changes the title at once, but leaves the stored names
 * alone. Collapsing fades the column and the button without touching the rows.
 */
#include "table/widgets/WaitingListView.h"

#include "engine/account/User.h"
#include "engine/account/UserManager.h"
#include "engine/core/Socket.h"
#include "engine/core/Strings.h"
#include "engine/skin/Skin.h"
#include "engine/skin/art/SkinImages.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableManager.h"
#include "widgets/Buttons.h"
#include "widgets/Labels.h"
#include "widgets/ViewExtensions.h"
#include "widgets/platform/Animations.h"
#include "widgets/platform/Anchors.h"

#include <QFontMetricsF>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
constexpr int kJoin = 1, kLeave = 0;
constexpr int kJoinLeaveWidth = 60;
constexpr double kButtonTitleSize = 14;
} // namespace

WaitingListView::WaitingListView(QWidget* parent) : BaseView(parent)
{
    finishInit();
}

void WaitingListView::setupView()
{
    // The panel comes first because the scroll area is anchored between its heading and its join
    // button.
    buildPanel();
    setupTable();
}

void WaitingListView::buildPanel()
{
    setBackgroundColor(QColor::fromRgbF(0, 0, 0, 0.4f));
    roundCorners(this, 8);

    waitingListLabel_ = new LabelText(this);
    waitingListLabel_->setObjectName(QStringLiteral("title"));
    waitingListLabel_->setFont(Fonts::systemFont(14));
    waitingListLabel_->setText(String::waitingList());
    waitingListLabel_->setAlignment(Qt::AlignCenter);

    exitButton_ = new Button(this);
    exitButton_->setObjectName(QStringLiteral("exit"));
    exitButton_->setBgImage(SkinImages::back());
    exitButton_->setTitle(QString());
    connect(exitButton_, &QAbstractButton::clicked, this, &WaitingListView::exitTapped);

    anchors(waitingListLabel_).top.equalToSuperview().offset(2);
    anchors(waitingListLabel_).left.equalToSuperview();
    anchors(waitingListLabel_).height.equalTo(40);
    // The heading ends where the corner button begins, so its text is centred 20 points left of
    // the panel's middle.
    anchors(waitingListLabel_).right.equalTo(anchors(exitButton_).left);
    anchors(exitButton_).top.equalToSuperview();
    anchors(exitButton_).right.equalToSuperview();
    anchors(exitButton_).size(40, 40);

    joinLeaveButton_ = new Button(this);
    joinLeaveButton_->setObjectName(QStringLiteral("joinLeave"));
    setButtonTitle(String::join());
    joinLeaveButton_->setBgImage(SkinImages::ctaMain());
    connect(joinLeaveButton_, &QAbstractButton::clicked, this, &WaitingListView::joinToggle);
    anchors(joinLeaveButton_).bottom.equalToSuperview().offset(-4);
    anchors(joinLeaveButton_).centerX.equalToSuperview();
    anchors(joinLeaveButton_).size(kJoinLeaveWidth, 40);
}

void WaitingListView::setupTable()
{
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("scroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidgetResizable(true);
    scroll_->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    tableView_ = new QWidget;
    tableView_->setObjectName(QStringLiteral("rows"));
    rowsLayout_ = new QVBoxLayout(tableView_);
    // Room above the first name and below the last.
    rowsLayout_->setContentsMargins(0, 8, 0, 20);
    rowsLayout_->setSpacing(0);
    // The stretch takes up spare height so that a short list stays at the top. refreshWaitingList
    // counts on it being the last item.
    rowsLayout_->addStretch(1);
    scroll_->setWidget(tableView_);
    anchors(scroll_).top.equalTo(anchors(waitingListLabel_).bottom);
    anchors(scroll_).left.equalToSuperview();
    anchors(scroll_).right.equalToSuperview();
    anchors(scroll_).bottom.equalTo(anchors(joinLeaveButton_).top).offset(-4);
}

QStringList WaitingListView::rows() const
{
    // Reads the labels, not listArray_, so this gives the names of the last refresh even if a
    // newer list has been set since.
    QStringList names;
    for (auto* row : tableView_->findChildren<LabelText*>(QString(), Qt::FindDirectChildrenOnly))
        names << row->text();
    return names;
}

bool WaitingListView::userIsOnList() const
{
    const auto user = UserManager::shared()->currentUser;
    // Without a logged-in user the answer is false, so the button offers to join. Case matters:
    // "Ace" doesn't match "ace".
    return user && listArray_.contains(user->userName, Qt::CaseSensitive);
}

void WaitingListView::setButtonTitle(const QString& text)
{
    // The button is 60 points wide: a longer title ("Beitreten", "Verlassen") takes a smaller
    // size, with 3 points to spare at each side, rather than running over its edges.
    const QFont font = Fonts::customFontFitting(kButtonTitleSize, 9, [&text](const QFont& f) {
        return QFontMetricsF(f).horizontalAdvance(text) <= kJoinLeaveWidth - 6;
    });
    joinLeaveButton_->setTitle(text, Qt::white, Fonts::sizeOf(font), 18);
}

void WaitingListView::localize()
{
    waitingListLabel_->setText(String::waitingList());
    setButtonTitle(userIsOnList() ? String::leave() : String::join());
}

void WaitingListView::refreshWaitingList()
{
    // With no table ID, or one for which the manager returns no active table, the old rows and
    // button stay as they are.
    const auto table = currentTableID_ ? TableManager::shared()->getActiveTable(*currentTableID_) : nullptr;
    if (!table)
        return;
    setButtonTitle(userIsOnList() ? String::leave() : String::join());
    joinLeaveButton_->setEnabled(table->showWaitingList());

    // One row of 30 points per name, in the order given.
    while (rowsLayout_->count() > 1) {
        // takeAt only hands the item over, so the label and its item are both deleted here. With
        // three names the count starts at 4 and the loop ends at 1, leaving the stretch.
        QLayoutItem* item = rowsLayout_->takeAt(0);
        delete item->widget();
        delete item;
    }
    int index = 0;
    for (const QString& name : listArray_) {
        auto* row = new LabelText(tableView_);
        row->setText(name);
        row->setTextColor(Qt::white);
        row->setFont(Fonts::customFont(13));
        row->setFixedHeight(kRowHeight);
        rowsLayout_->insertWidget(index++, row);
    }
}

void WaitingListView::joinToggle()
{
    if (!currentTableID_)
        return;
    // Decided from listArray_, not from the button's title, so the direction of the request
    // changes only when a new list has been set or the user differs.
    const bool onList = userIsOnList();
    Socket::shared()->joinWaitingList(*currentTableID_, onList ? kLeave : kJoin);
    // The title anticipates the answer; the next refresh shows the list as the room has it.
    setButtonTitle(onList ? String::join() : String::leave());
}

void WaitingListView::toggleWaitingListPanel()
{
    // Only the opacity changes, so the rows can still be refreshed while collapsed, and the corner
    // button stays visible for expanding again.
    isShown_ = !isShown_;
    const double alpha = isShown_ ? 1.0 : 0.0;
    Animations::setOpacity(scroll_, alpha);
    Animations::setOpacity(joinLeaveButton_, alpha);
}

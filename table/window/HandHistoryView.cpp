/*
 * Shows the player's recent hands in a popup, from which one can be replayed or another asked for
 * by number. The room's answer arrives as a notification that replaces histories_, and the list
 * then pulls its row count and cells through callbacks. selectedRow_ is the one record of the
 * choice: setSelectedRow keeps the list, the cells on screen and the Open button in step with it,
 * and openTapped reads it. When the session ends, hands, choice and typed number are all cleared.
 */
#include "table/window/HandHistoryView.h"

#include "engine/account/UserManager.h"
#include "engine/core/Socket.h"
#include "engine/core/Strings.h"
#include "engine/skin/art/SkinImages.h"
#include "engine/skin/Skin.h"
#include "table/window/EnterAHandIDPopup.h"
#include "table/window/HandHistoryCell.h"
#include "widgets/Buttons.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"
#include "widgets/ViewExtensions.h"
#include "widgets/VirtualTableView.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainterPath>
#include <QRegion>

#include <algorithm>

HandHistoryView::HandHistoryView(const QSizeF& size) : QivPopup(size) {}

HandHistoryView::~HandHistoryView()
{
    // A hidden entry popup has no parent: it goes with this popup.
    if (enterAHandIdPopup_ && !enterAHandIdPopup_->parent())
        delete enterAHandIdPopup_;
}

void HandHistoryView::setupView()
{
    QivPopup::setupView();
    // Made without a parent and given a holder only when shown, which is why the destructor has to
    // look after it while it is hidden.
    enterAHandIdPopup_ = BaseView::make<EnterAHandIDPopup>(QSizeF(160, 120));
    QWidget* panel = containerView();

    closeButton_ = new Button(panel);
    closeButton_->setObjectName(QStringLiteral("handHistoryClose"));
    openButton_ = new Button(panel);
    openButton_->setObjectName(QStringLiteral("handHistoryOpen"));
    searchButton_ = new Button(panel);
    searchButton_->setObjectName(QStringLiteral("handHistorySearch"));

    closeButton_->setBgImage(SkinImages::ctaMain());
    closeButton_->setTitle(String::closeLabel(), Qt::white, 12, 18);
    closeButton_->setActionHandler([this] { hide(); });

    openButton_->applyType(ButtonKind::destructive);
    openButton_->setTitle(String::openButton(), Qt::white, 12, 18);
    // Stays disabled until setSelectedRow gets a row.
    openButton_->setEnabled(false);
    openButton_->setActionHandler([this] { openTapped(); });

    table_ = new VirtualTableView(panel);
    table_->setObjectName(QStringLiteral("handHistoryTable"));
    // This is the least height; fitRowHeight raises it when a hand's text needs more.
    table_->setRowHeight(rowHeight);
    table_->setFrameShape(QFrame::NoFrame);
    table_->setFocusPolicy(Qt::NoFocus);
    table_->viewport()->setAutoFillBackground(true);
    QPalette palette = table_->viewport()->palette();
    // The viewport itself is seen where there are no rows, so both roles that can fill it get the
    // colour of an unselected row's panel.
    palette.setColor(QPalette::Window, Colors::greyBgLight());
    palette.setColor(QPalette::Base, Colors::greyBgLight());
    table_->viewport()->setPalette(palette);
    table_->numberOfRows = [this] { return int(histories_.size()); };
    table_->viewForRow = [this](int row, QWidget* reusable) { return viewForRow(row, reusable); };
    connect(table_, &VirtualTableView::selectionIsChanging, this, [this](int row) { setSelectedRow(row); });
    // The row that comes with the signal is not used: openTapped opens selectedRow_, so this
    // relies on the selection having been set by the click before.
    connect(table_, &VirtualTableView::doubleClicked, this, [this](int) { openTapped(); });
    // Both objects are watched: presses beside the rows reach the viewport, while the rounded mask
    // follows the size of the list itself.
    table_->viewport()->installEventFilter(this);
    table_->installEventFilter(this);

    // Until the room answers the list is simply empty; an answer with no hands says so.
    emptyLabel_ = new LabelText(panel);
    emptyLabel_->setObjectName(QStringLiteral("handHistoryEmpty"));
    emptyLabel_->setFont(Fonts::customFont(13));
    emptyLabel_->setTextColor(Colors::rgb(106, 107, 108));
    emptyLabel_->setAlignment(Qt::AlignCenter);
    emptyLabel_->setMaximumNumberOfLines(2);
    emptyLabel_->setText(String::noHandsYet());
    emptyLabel_->setVisible(false);

    // Half the panel wide: a long title is set smaller rather than cut.
    const double searchWidth = (popupSize().width() - 12 - 12 - 12) / 2 - 8;
    double searchFont = 12;
    // Goes down in steps of 0.5 and stops at 8, so a title that is too wide even then keeps size
    // 8.
    while (searchFont > 8 && QFontMetricsF(Fonts::customFont(searchFont)).horizontalAdvance(String::enterAHandId()) > searchWidth)
        searchFont -= 0.5;
    searchButton_->setTitle(String::enterAHandId(), Qt::white, searchFont, 18);
    searchButton_->setBgImage(SkinImages::ctaAccent());
    searchButton_->setActionHandler([this] { replayer(); });

    anchors(openButton_).left.equalToSuperview().offset(12);
    anchors(openButton_).right.equalToSuperview().offset(-12);
    anchors(openButton_).height.equalTo(38);
    // 54 is the lower buttons' offset of 8, their height of 38 and a gap of 8; it must change
    // along with them.
    anchors(openButton_).bottom.equalToSuperview().offset(-54);
    anchors(closeButton_).left.equalToSuperview().offset(12);
    // Ending 6 short of the middle makes two equal halves with a gap of 12: in a panel 300 wide,
    // Close runs from 12 to 144 and the search button, which copies its width, from 156 to 288.
    anchors(closeButton_).right.equalTo(anchors(panel).centerX).offset(-6);
    anchors(closeButton_).height.equalTo(38);
    anchors(closeButton_).bottom.equalToSuperview().offset(-8);
    anchors(searchButton_).right.equalToSuperview().offset(-12);
    anchors(searchButton_).width.equalTo(anchors(closeButton_).width);
    anchors(searchButton_).height.equalTo(anchors(closeButton_).height);
    anchors(searchButton_).centerY.equalTo(anchors(closeButton_).centerY);
    anchors(table_).left.equalToSuperview().offset(2);
    anchors(table_).right.equalToSuperview().offset(-2);
    anchors(table_).top.equalToSuperview();
    // The list ends 8 above Open, the gap between Open and the buttons below it: the button and
    // its title stay whole.
    anchors(table_).bottom.equalTo(anchors(openButton_).top).offset(-8);
    anchors(emptyLabel_).left.equalTo(anchors(table_).left).offset(10);
    anchors(emptyLabel_).right.equalTo(anchors(table_).right).offset(-10);
    anchors(emptyLabel_).centerY.equalTo(anchors(table_).centerY);
    anchors(emptyLabel_).height.equalTo(40);

    addListener(&HandHistoryView::loadHistoryWithNotification, NotificationNames::handHistoryReceived);
    connect(UserManager::shared(), &UserManager::sessionEnded, this, &HandHistoryView::startClean);
}

// The hands go before the selection and the reload, so whatever the list asks for during either
// finds no rows.
void HandHistoryView::startClean()
{
    // The popup lives as long as the application: the next player sees none of these hands, no
    // row chosen among them and no number typed for them.
    if (isShowing())
        hide();
    histories_.clear();
    setSelectedRow(-1);
    if (table_)
        table_->reloadData();
    // The list is empty here because it was cleared, not because the room reported no hands, so
    // the notice must not show.
    if (emptyLabel_)
        emptyLabel_->setVisible(false);
    if (enterAHandIdPopup_) {
        if (enterAHandIdPopup_->isShowing())
            enterAHandIdPopup_->hide();
        enterAHandIdPopup_->handIdTextfield()->clear();
    }
}

void HandHistoryView::localize()
{
    if (emptyLabel_)
        emptyLabel_->setText(String::noHandsYet());
}

// Only looks on: the event goes to the base class in the end and its result is returned, so the
// list still handles its own presses and resizes.
bool HandHistoryView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && table_ && watched == table_->viewport()) {
        // A press beside the rows clears the selection.
        const auto* press = static_cast<QMouseEvent*>(event);
        if (table_->rowAt(press->position().toPoint()) < 0)
            setSelectedRow(-1);
    }
    // The text wraps to the list's width, so a new width can change the height the rows need.
    if (event->type() == QEvent::Resize && table_ && (watched == table_ || watched == table_->viewport()))
        fitRowHeight();
    if (event->type() == QEvent::Resize && table_ && watched == table_ && Skin::current().roundsCorners()) {
        // Only the list's two bottom corners are rounded.
        const QRectF r = table_->rect();
        QPainterPath path;
        path.setFillRule(Qt::WindingFill);
        path.addRoundedRect(r, 10, 10);
        // The strip fills in the two top corners that the rounded rectangle cut off. It is 10
        // high, like the radius, or as high as the list if that is lower.
        path.addRect(QRectF(r.left(), r.top(), r.width(), std::min(r.height(), 10.0)));
        // One outline: the two shapes' common band stays in the list (taken as two outlines, the
        // band counted twice and was cut away, the first row's top with it).
        table_->setMask(QRegion(path.simplified().toFillPolygon().toPolygon()));
    }
    return QivPopup::eventFilter(watched, event);
}

QWidget* HandHistoryView::viewForRow(int row, QWidget* reusable)
{
    auto* cell = qobject_cast<HandHistoryCell*>(reusable);
    // The cast gives null both when there is nothing to reuse and when the widget is of another
    // type; either way a new cell is made.
    if (!cell)
        cell = BaseView::make<HandHistoryCell>();
    cell->setHistory(row >= 0 && row < histories_.size() ? std::optional<HandHistory>(histories_.at(row)) : std::nullopt);
    // Set on every call, because a reused cell still has the colour of the row it showed before.
    cell->setSelected(row == selectedRow_);
    return cell;
}

// All rows share one height, that of the hand needing the most: hands needing 60 and 88 make every
// row 88, provided rowHeight is not larger.
void HandHistoryView::fitRowHeight()
{
    if (!table_)
        return;
    // Before the first layout the viewport may have no width yet. The popup's width less 4 stands
    // in for it, the list being inset by 2 on either side.
    const int width = table_->viewport()->width() > 0 ? table_->viewport()->width() : int(popupSize().width()) - 4;
    int height = rowHeight;
    for (const HandHistory& h : std::as_const(histories_))
        height = std::max(height, HandHistoryCell::heightFor(h, width));
    // Resizes call this often, so the height is set only when it differs.
    if (height != table_->rowHeight())
        table_->setRowHeight(height);
}

HandHistoryCell* HandHistoryView::cellAt(int row) const
{
    // Null when the row has no cell at the moment, so callers have to check.
    return table_ ? qobject_cast<HandHistoryCell*>(table_->viewAtRow(row)) : nullptr;
}

void HandHistoryView::loadHistoryWithNotification(const Notification& notification)
{
    const auto records = notification.value<QList<QVariantMap>>();
    // A notification without the expected list leaves the hands on show as they are; an empty
    // list, on the other hand, is an answer and brings up the notice below.
    if (!records)
        return;
    QList<HandHistory> list;
    for (const auto& record : *records)
        list.append(HandHistory(record));
    histories_ = list;
    // The height is worked out from the new hands before the reload, so the rows are made at their
    // final height.
    fitRowHeight();
    if (table_)
        table_->reloadData();
    if (emptyLabel_) {
        emptyLabel_->setVisible(histories_.isEmpty());
        // The notice lies over the middle of the list and would be covered by it otherwise.
        emptyLabel_->raise();
    }
}

// A row of -1 means no choice: the old cell loses its colour and Open is disabled.
void HandHistoryView::setSelectedRow(int row)
{
    const int previous = selectedRow_;
    // Stored before the list is touched, so a cell that viewForRow makes in the meantime already
    // gets the right colour.
    selectedRow_ = row;
    if (table_) {
        if (row >= 0)
            table_->selectRow(row);
        if (previous != -1 && previous != row)
            if (HandHistoryCell* cell = cellAt(previous))
                cell->setSelected(false);
        if (HandHistoryCell* cell = cellAt(row))
            cell->setSelected(true);
    }
    if (openButton_)
        openButton_->setEnabled(selectedRow_ != -1);
}

void HandHistoryView::openTapped()
{
    // A double click gets here without passing the Open button, so its disabled state is not
    // enough. The upper bound covers a row chosen in a longer list than the present one.
    if (selectedRow_ < 0 || selectedRow_ >= histories_.size())
        return;
    const qint64 handNumber = histories_.at(selectedRow_).handNumber;
    Socket::shared()->getReplayerForHand(handNumber);
    // Listeners are told after the request for the hand has been made, and with the same number.
    emit replayRequested(handNumber);
}

void HandHistoryView::replayer()
{
    if (!enterAHandIdPopup_ || enterAHandIdPopup_->isShowing())
        return;
    // The entry popup is shown in the widget that holds this one; without such a holder nothing
    // happens.
    if (QWidget* holder = parentWidget())
        enterAHandIdPopup_->show(holder);
}

/*
 * Fills a popup with rows for either gifts or tickets and carries a gift's unlock from the tap to
 * the answer. refreshContent copies both lists from UserManager, and reloadRows turns the one
 * chosen by type into fresh BonusCell rows. A tap on a gift's button reaches unlock, which marks
 * the request in tappedUnlockGifts and sends the gift's ID through the Socket; checkGift takes the
 * answer and clears the mark. While the mark is zero or more, no second unlock goes out, whichever
 * row it comes from. Set type before refreshContent, since the rows, column titles and empty text
 * all depend on it.
 */
#include "cashier/RakeBackDialogueView.h"

#include "engine/account/UserManager.h"
#include "engine/cashier/CurrencyManager.h"
#include "engine/cashier/Gift.h"
#include "engine/cashier/Ticket.h"
#include "engine/core/Socket.h"
#include "engine/core/Strings.h"
#include "engine/skin/Skin.h"
#include "engine/skin/art/SkinImages.h"
#include "widgets/Buttons.h"
#include "widgets/Labels.h"
#include "widgets/SectionPanel.h"
#include "widgets/SpendingControl.h"
#include "widgets/ViewExtensions.h"
#include "widgets/platform/Anchors.h"
#include "widgets/popups/QivMessagePopup.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QColor rowTextColor()
{
    // A skin without a palette gets white text instead of a null dereference.
    const SkinConfig& skin = Skin::current();
    return skin.palette ? skin.palette->textColor : QColor(Qt::white);
}

// Takes whole units, so an amount kept in smaller units has to be divided by the currency's
// multiplier first, as setGift does.
QString formatUnits(double amountInUnits, const Currency& currency, bool asChips, bool compact)
{
    return CurrencyManager::manager()->format(amountInUnits, currency, true, asChips, compact);
}

} // namespace

// MARK: - BonusesTopView

BonusesTopView::BonusesTopView(QWidget* parent) : LabelRowView({.inset = 10, .centred = true}, parent) {}

// MARK: - BonusCell

BonusCell::BonusCell(QWidget* parent) : BaseView(parent) {}

void BonusCell::setupView()
{
    unlockButton_ = new Button(this);
    unlockButton_->setObjectName(QStringLiteral("giftUnlock"));
    const QString title = String::unlock().toUpper();
    if (Skin::current().skinID == SkinIDs::royalFlushClub) {
        const QColor yellow(0xFE, 0xE6, 0x01);
        unlockButton_->setTitle(title, yellow, 11, 18);
        // The look is read, changed and set back, so that its other fields keep their values.
        LayerLook look = unlockButton_->viewLayer();
        look.borderWidth = 1;
        look.borderColor = yellow;
        unlockButton_->setViewLayer(look);
    } else {
        unlockButton_->applyType(ButtonKind::normal);
        unlockButton_->setTitle(title, Qt::white, 11, 18);
    }
    availableLabel_ = new LabelText(QString(), this);
    valueLabel_ = new LabelText(QString(), this);
    typeLabel_ = new LabelText(QString(), this);
    availableLabel_->setObjectName(QStringLiteral("bonusAvailable"));
    valueLabel_->setObjectName(QStringLiteral("bonusValue"));
    typeLabel_->setObjectName(QStringLiteral("bonusType"));
    for (LabelText* l : {availableLabel_, valueLabel_, typeLabel_}) {
        l->setTextColor(rowTextColor());
        l->setFont(Fonts::customFont(12));
        l->setMaximumNumberOfLines(2);
    }
    typeLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    availableLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    valueLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A resize that came before the button existed was skipped by layoutRow, so the parts are
    // placed here once.
    layoutRow();
}

void BonusCell::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    layoutRow();
}

void BonusCell::layoutRow()
{
    // resizeEvent can run before setupView has made the children; the button stands for all of
    // them.
    if (!unlockButton_)
        return;
    // At 336 x 50 the unlock button starts at 336 - 6 - 80 = 250 and is 30 high, so the available
    // text ends at 230. A gift's amount then gets 94 to 230, and a ticket's labels start at 168 -
    // 32 = 136 and have 94 to share. The max(0, ...) calls keep a narrow or low row from giving
    // negative sizes.
    const int w = width();
    const int h = height();
    // Unlock: 10 inside the top and bottom, 80 wide, 6 inside the right edge; type: 2 from the
    // left, 90 wide; available: its right edge 20 left of the unlock button.
    const QRect unlock(w - 6 - 80, 10, 80, std::max(0, h - 20));
    unlockButton_->setGeometry(unlock);
    typeLabel_->setGeometry(2, 0, 90, h);
    const int availableRight = unlock.left() - 20;
    // A ticket's button is hidden but its place still bounds the text. Value and quantity share
    // one area, the first aligned left and the second right.
    if (type_ == 1) {
        // Tickets: the value from 32 left of the centre, as wide as its text.
        const int left = w / 2 - 32;
        valueLabel_->setGeometry(left, 0, std::min(valueLabel_->sizeHint().width(), std::max(0, availableRight - left)), h);
        availableLabel_->setGeometry(left, 0, std::max(0, availableRight - left), h);
    } else {
        valueLabel_->setGeometry(0, 0, 0, h);
        availableLabel_->setGeometry(94, 0, std::max(0, availableRight - 94), h);
    }
}

// Makes the row a gift's row and drops any ticket. With null it returns early: gift() is then
// null, so unlock ignores the row, while the labels keep their old texts. Otherwise the labels
// must exist, so setupView has to have run.
void BonusCell::setGift(const std::shared_ptr<Gift>& gift)
{
    gift_ = gift;
    ticket_.reset();
    type_ = 0;
    if (!gift)
        return;
    typeLabel_->setText(gift->type.textLabel);
    unlockButton_->show();
    const Currency currency = Skin::shared()->currency(gift->currencyID);
    // The cast keeps the fraction: an amount of 1250 with a multiplier of 100 is formatted as
    // 12.5.
    availableLabel_->setText(formatUnits(double(gift->amount) / currency.multiplier, currency, false, true));
    valueLabel_->clear();
    // type_ and the texts decide the geometry, and a new text alone brings no resize event.
    layoutRow();
}

void BonusCell::setTicket(const std::shared_ptr<Ticket>& ticket)
{
    ticket_ = ticket;
    gift_.reset();
    type_ = 1;
    if (!ticket)
        return;
    unlockButton_->hide();
    typeLabel_->setText(ticket->name);
    const Currency currency = Skin::shared()->currency(ticket->currencyID);
    // The second figure is a tenth of the first: a value of 50 reads as 50 + 5, each in the
    // currency's format. Unlike a gift's amount, the value is not divided by the multiplier.
    valueLabel_->setText(formatUnits(ticket->value, currency, currency.chipFormatFlag, false) + QStringLiteral(" + ")
                         + formatUnits(ticket->value / 10, currency, currency.chipFormatFlag, false) + QLatin1Char(' '));
    availableLabel_->setText(QString::number(ticket->quantity));
    layoutRow();
}

// MARK: - RakeBackDialogueView

RakeBackDialogueView::RakeBackDialogueView(const QSizeF& size) : QivPopup(size) { setObjectName(QStringLiteral("bonusPopup")); }

// The header strip and the close button come before the scroll area, because the list is anchored
// between them. refreshContent comes last, when the labels and the list layout it fills exist.
void RakeBackDialogueView::setupView()
{
    QivPopup::setupView();
    QWidget* panel = containerView();
    bonusTopView_ = BaseView::make<BonusesTopView>();
    bonusTopView_->setParent(panel);
    SectionPanel::stackRow(bonusTopView_, nullptr, 0, 0, 30);

    closeButton_ = new Button(panel);
    closeButton_->setObjectName(QStringLiteral("bonusClose"));
    closeButton_->setTitle(String::closeLabel(), Qt::white, 15, 18);
    closeButton_->setBgImage(SkinImages::ctaMain());
    closeButton_->setBordered(false);
    anchors(closeButton_).centerX.equalToSuperview();
    anchors(closeButton_).bottom.equalToSuperview().offset(-6);
    anchors(closeButton_).size(70, 40);
    connect(closeButton_, &QAbstractButton::clicked, this, &RakeBackDialogueView::dismiss);

    scroll_ = new QScrollArea(panel);
    scroll_->setObjectName(QStringLiteral("bonusList"));
    scroll_->setFrameShape(QFrame::NoFrame);
    // The content widget follows the viewport's width, so the rows are resized with it and lay
    // themselves out again.
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto* content = new QWidget;
    list_ = new QVBoxLayout(content);
    list_->setContentsMargins(0, 0, 0, 0);
    list_->setSpacing(0);
    scroll_->setWidget(content);
    anchors(scroll_).top.equalTo(anchors(bonusTopView_).bottom);
    anchors(scroll_).left.equalToSuperview().offset(2);
    anchors(scroll_).right.equalToSuperview().offset(-2);
    anchors(scroll_).bottom.equalTo(anchors(closeButton_).top).offset(-2);

    emptyLabel_ = new LabelText(QString(), panel);
    emptyLabel_->setObjectName(QStringLiteral("bonusEmpty"));
    emptyLabel_->setFont(Fonts::customFont(14));
    emptyLabel_->setAlignment(Qt::AlignCenter);
    emptyLabel_->setLineBreakMode(LineBreakMode::WordWrapping);
    emptyLabel_->hide();
    anchors(emptyLabel_).centerY.equalToSuperview();
    anchors(emptyLabel_).left.equalToSuperview().offset(8);
    anchors(emptyLabel_).right.equalToSuperview().offset(-8);

    addListener(&RakeBackDialogueView::checkGift, NotificationNames::giftUnlockResult);
    addListener(&RakeBackDialogueView::reloadGifts, NotificationNames::giftsUpdated);
    refreshContent();
}

QString RakeBackDialogueView::titleText() const { return type == 1 ? String::tickets() : String::bonus(); }

// Changing type alone redraws nothing, and reloadGifts renews the rows and the empty text but not
// the column titles; this call brings them all into line.
void RakeBackDialogueView::refreshContent()
{
    gifts_ = UserManager::shared()->selectedCurrencyGifts;
    tickets_ = UserManager::shared()->tickets;
    // Before setupView only the lists are stored; setupView calls this again once there is
    // something to fill.
    if (!bonusTopView_)
        return;
    updateEmptyText();
    reloadRows();
    bonusTopView_->middleLabel()->setVisible(type == 1);
    if (type == 1) {
        bonusTopView_->leftLabel()->setText(String::ticketName());
        bonusTopView_->middleLabel()->setText(String::value());
        bonusTopView_->rightLabel()->setText(String::numberOfTickets());
    } else {
        bonusTopView_->leftLabel()->setText(String::bonusTypes());
        bonusTopView_->rightLabel()->setText(String::points());
    }
}

// Reads the stored lists, so they have to be renewed before the call.
void RakeBackDialogueView::updateEmptyText()
{
    if (!emptyLabel_)
        return;
    if (type == 1)
        emptyLabel_->setText(String::youHaveNoTickets());
    else if (Skin::current().skinID == SkinIDs::royalFlushClub)
        emptyLabel_->setText(String::noRakebackAvaliable());
    else
        emptyLabel_->setText(String::youDontHaveAnyBonuses());
    emptyLabel_->setVisible(type == 1 ? tickets_.isEmpty() : gifts_.isEmpty());
}

// Only the gifts are read again; a popup showing tickets rebuilds its rows from the list of the
// last refreshContent.
void RakeBackDialogueView::reloadGifts()
{
    gifts_ = UserManager::shared()->selectedCurrencyGifts;
    updateEmptyText();
    reloadRows();
}

// Throws all rows away and builds them anew, so pointers taken from rows() earlier are dangling
// afterwards.
void RakeBackDialogueView::reloadRows()
{
    if (!list_)
        return;
    qDeleteAll(rows_);
    rows_.clear();
    // Takes out what the layout still holds, such as the stretch of the last filling, which would
    // otherwise pile up. takeAt hands over the item, so it is deleted here.
    while (QLayoutItem* item = list_->takeAt(0))
        delete item;
    const int count = type == 1 ? int(tickets_.size()) : int(gifts_.size());
    for (int row = 0; row < count; ++row) {
        auto* cell = BaseView::make<BonusCell>();
        cell->setFixedHeight(rowHeight);
        if (type == 1) {
            cell->setTicket(tickets_[row]);
        } else {
            cell->setGift(gifts_[row]);
            // The row holds its own gift: a list renewed meanwhile cannot send another one.
            SpendingControl::attach(cell->unlockButton(), cell, [this, cell] {
                // The result tells whether an unlock is pending after the tap. It is false when
                // the gift or the socket is missing and nothing was pending before. It is also
                // true when another row's unlock is still waiting, and checkGift answers all rows,
                // this one included.
                unlock(cell);
                return tappedUnlockGifts >= 0;
            });
        }
        list_->addWidget(cell);
        rows_.append(cell);
    }
    // The stretch takes the spare height, so a few rows stay at the top.
    list_->addStretch(1);
}

void RakeBackDialogueView::unlock(BonusCell* cell)
{
    const auto gift = cell->gift();
    if (!gift || !Socket::exists() || tappedUnlockGifts >= 0)
        return;
    // Set before sending, since checkGift drops an answer that finds no mark. A gift of amount 0
    // counts as pending too, because the tests compare with zero and not with true or false.
    tappedUnlockGifts = gift->amount;
    Socket::shared()->unlockGift(gift->giftID);
}

void RakeBackDialogueView::checkGift(const Notification& notification)
{
    const auto result = notification.value<GiftUnlockResult>();
    // An answer that comes while no unlock of this popup is pending, or one without a result, is
    // ignored.
    if (tappedUnlockGifts < 0 || !result)
        return;
    tappedUnlockGifts = -1;
    // The rows may have been rebuilt since the tap, so each row's control is told, not just the
    // tapped one. Rows without a control, such as tickets, are passed over.
    for (BonusCell* row : rows_)
        if (SpendingControl* spend = SpendingControl::of(row->unlockButton()))
            spend->answered();
    // The message belongs to the popup's parent. Without one nothing is shown, but the pending
    // mark is already cleared by then.
    QWidget* over = parentWidget() ? parentWidget() : nullptr;
    if (!over)
        return;
    if (result->success) {
        // Amount and currency come from the answer, not from the amount remembered at the tap.
        const Currency currency = Skin::shared()->currency(result->currencyID);
        showMessage(String::success(),
                    String::successfullyRedemPoints() + QLatin1Char(' ')
                        + formatUnits(double(result->amount) / currency.multiplier, currency, false, true),
                    over);
    } else {
        showMessage(String::error(), result->reason, over);
    }
}

/*
 * Runs one chip purchase from show to hide. showBuyChips() starts the countdown, makes a fresh
 * manager for the table and fills in the limits and a suggested amount. Whatever changes the
 * field, a button or typing, goes to the manager as text, and its canConfirm then decides whether
 * the confirm control is available. A purchase or the end of the countdown finishes through
 * hide(), while the close button and Esc go through close(), which may also give up the seat.
 */
#include "table/widgets/BuyChipsPopup.h"

#include "engine/account/UserManager.h"
#include "engine/cashier/CurrencyManager.h"
#include "engine/core/Amount.h"
#include "engine/core/Socket.h"
#include "engine/core/Strings.h"
#include "engine/skin/Skin.h"
#include "engine/skin/art/SkinImages.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/BuyChipsManager.h"
#include "widgets/Buttons.h"
#include "widgets/ImageViews.h"
#include "widgets/Labels.h"
#include "widgets/TextFields.h"
#include "widgets/ViewExtensions.h"
#include "widgets/platform/Anchors.h"
#include "widgets/SpendingControl.h"

#include <QFontMetricsF>
#include <QTimer>

#include <algorithm>

namespace {
constexpr double kTitleFontSize = 15;
constexpr double kTitleLineHeight = 18;
// These go through minOrMax() to the manager's unitsFor(), so they have to stay the tags it
// expects.
constexpr int kMinTag = 0, kMaxTag = 1;
// What the amount field keeps of a typed text: digits and the separators of the player's numbers.
bool isAmountCharacter(QChar c, const QLocale& locale)
{
    // A letter or a sign matches none of these tests, so controlTextDidChange() drops it from the
    // field.
    const QString group = locale.groupSeparator();
    const bool spaceGroups = group.size() == 1 && group.at(0).isSpace(); // a plain space stands for it
    return c.isDigit() || QString(c) == locale.decimalPoint() || QString(c) == group || (spaceGroups && c.isSpace());
}
} // namespace

BuyChipsPopup::BuyChipsPopup(const QSizeF& size)
    : QivPopup(size)
    , title_(new LabelText(containerView()))
    , descLabel_(new LabelText(containerView()))
    , minButton_(new Button(containerView()))
    , maxButton_(new Button(containerView()))
    , confirmButton_(new Button(containerView()))
    , amountTF_(new CoolEditableTextField(containerView()))
    , tickTockImage_(new AspectFitImage(SkinImages::stopwatch(), QRect(), containerView()))
    , tickTockLabel_(new LabelText(containerView()))
    , closeButton_(new Button(containerView()))
    , stack_(new QWidget(containerView()))
{
    title_->setObjectName(QStringLiteral("title"));
    descLabel_->setObjectName(QStringLiteral("description"));
    minButton_->setObjectName(QStringLiteral("min"));
    maxButton_->setObjectName(QStringLiteral("max"));
    confirmButton_->setObjectName(QStringLiteral("confirm"));
    amountTF_->setObjectName(QStringLiteral("amount"));
    tickTockLabel_->setObjectName(QStringLiteral("seconds"));
    closeButton_->setObjectName(QStringLiteral("close"));
}

BuyChipsPopup::~BuyChipsPopup() = default;

void BuyChipsPopup::localize() { setTexts(); }

void BuyChipsPopup::setTexts()
{
    title_->setText(String::buy());
    // The confirm button is 20 points right of the stack (which ends 30 right of the centre) and
    // 20 inside the box: a caption longer than that ("Bestätigen") takes a smaller size, with 3
    // points to spare at each side, rather than running over the button's edges.
    const double buttonWidth = popupSize().width() / 2 - 70;
    // In a popup 400 wide the button spans 250 to 380, so it is 130 wide and the caption may take
    // up to 124. A change to the button's anchors in setupView() needs the same change in this
    // width.
    const QString confirm = String::confirm();
    const QFont font = Fonts::customFontFitting(kTitleFontSize, 9, [&confirm, buttonWidth](const QFont& f) {
        return QFontMetricsF(f).horizontalAdvance(confirm) <= buttonWidth - 6;
    });
    confirmButton_->setTitle(confirm, Qt::white, Fonts::sizeOf(font), kTitleLineHeight);
}

void BuyChipsPopup::setupView()
{
    QivPopup::setupView();
    PopupBackgroundView* box = containerView();
    title_->setFont(Fonts::customBoldFont(16));
    descLabel_->setFont(Fonts::customFont(13));
    setTexts();

    amountTF_->setEditable(true);
    // textEdited fires for the player's typing but not for setText(). The filter can therefore
    // rewrite the field without calling itself, and code that sets the text has to inform the
    // manager on its own.
    connect(amountTF_, &QLineEdit::textEdited, this, &BuyChipsPopup::controlTextDidChange);

    for (Button* b : {minButton_, maxButton_}) {
        b->setBackgroundColor(Colors::navigationSolid());
        b->enableMouseHighlight = true;
        roundCorners(b, 8);
    }
    minButton_->setProperty("tag", kMinTag);
    maxButton_->setProperty("tag", kMaxTag);
    connect(minButton_, &QAbstractButton::clicked, this, [this] { minOrMax(kMinTag); });
    connect(maxButton_, &QAbstractButton::clicked, this, [this] { minOrMax(kMaxTag); });

    // The column of min, max and the field. Its 114 points hold two button rows of 34 and the
    // field of 38 with 4 between them.
    stack_->setObjectName(QStringLiteral("stack"));
    // The three were created in the container. Once they are moved, equalToSuperview() in their
    // anchors means the stack, so the move has to come first.
    for (QWidget* w : std::initializer_list<QWidget*>{minButton_, maxButton_, amountTF_})
        w->setParent(stack_);
    anchors(stack_).left.equalToSuperview().offset(20);
    anchors(stack_).bottom.equalToSuperview().offset(-20);
    anchors(stack_).right.equalTo(anchors(box).centerX).offset(30);
    anchors(stack_).height.equalTo(114);
    anchors(minButton_).top.equalToSuperview();
    anchors(minButton_).height.equalTo(34);
    anchors(maxButton_).top.equalTo(anchors(minButton_).bottom).offset(4);
    anchors(maxButton_).height.equalTo(34);
    anchors(amountTF_).bottom.equalToSuperview();
    anchors(amountTF_).height.equalTo(38);
    for (QWidget* w : std::initializer_list<QWidget*>{minButton_, maxButton_, amountTF_}) {
        anchors(w).left.equalToSuperview();
        anchors(w).right.equalToSuperview();
    }

    confirmButton_->setBgImage(SkinImages::ctaAccent());
    // The confirm button gets no clicked connection here: the control receives sendPurchase() as
    // its action, and the returned bool says whether a purchase went out.
    confirmSpend_ = SpendingControl::attach(confirmButton_, this, [this] { return sendPurchase(); });
    const SkinConfig& skin = Skin::current();
    tickTockLabel_->setText(QStringLiteral("19"));
    tickTockLabel_->setAlignment(Qt::AlignCenter);
    tickTockLabel_->setFont(Fonts::customBoldFont(14));
    // A skin may have no palette; the label then keeps the colour it has.
    if (skin.palette)
        tickTockLabel_->setTextColor(skin.palette->textColor);
    closeButton_->setBgImage(tinted(SkinImages::popupClose(), Qt::white));
    closeButton_->setTitle(QString());
    connect(closeButton_, &QAbstractButton::clicked, this, &BuyChipsPopup::close);

    anchors(title_).centerX.equalToSuperview();
    anchors(title_).top.equalToSuperview().offset(20);
    anchors(descLabel_).left.equalToSuperview().offset(40);
    anchors(descLabel_).top.equalTo(anchors(title_).bottom).offset(10);
    anchors(descLabel_).right.lessThanOrEqualTo(anchors(box).right).offset(-20);
    anchors(confirmButton_).bottom.equalTo(anchors(stack_).bottom);
    anchors(confirmButton_).height.equalTo(44);
    anchors(confirmButton_).left.equalTo(anchors(stack_).right).offset(20);
    anchors(confirmButton_).right.equalToSuperview().offset(-20);
    anchors(tickTockImage_).bottom.equalTo(anchors(confirmButton_).top).offset(-14);
    anchors(tickTockImage_).left.equalTo(anchors(confirmButton_).left).offset(6);
    anchors(tickTockImage_).right.equalTo(anchors(confirmButton_).right).offset(-6);
    // The stopwatch is square and takes its size from the confirm button: a width of 130 less 6 at
    // each side gives 118 by 118, growing upwards from the button.
    anchors(tickTockImage_).height.equalTo(anchors(tickTockImage_).width);
    anchors(tickTockLabel_).centerX.equalTo(anchors(tickTockImage_).centerX);
    anchors(tickTockLabel_).centerY.equalTo(anchors(tickTockImage_).centerY).offset(8);
    anchors(closeButton_).top.equalToSuperview().offset(20);
    anchors(closeButton_).right.equalToSuperview().offset(-20);
    anchors(closeButton_).size(30, 30);
}

bool BuyChipsPopup::showBuyChips(const std::shared_ptr<const ActiveTableModel>& table, int seconds, QWidget* view)
{
    // The seconds are tested before anything starts, because startBuyCountdown() with less than 1
    // would go straight to hide().
    if (isShown_ || !table || !view || seconds < 1)
        return false;
    startBuyCountdown(seconds);
    activeTable_ = table;
    // A new manager at each show keeps the limits and the typed amount of an earlier table from
    // carrying over. updateBuyChips() reads it, so it has to exist by then.
    manager_ = std::make_unique<BuyChipsManager>(table);
    updateBuyChips();
    isShown_ = true;
    show(view);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Content

QString BuyChipsPopup::fieldAmountText() const
{
    return amountTF_->text();
}

void BuyChipsPopup::updateBuyChips()
{
    if (!manager_ || !activeTable_)
        return;
    const Currency currency = activeTable_->tableCurrency();
    // Everything in smallest units, written with the currency's own decimals.
    const double m = manager_->multiplier();
    const qint64 min = manager_->minUnits();
    const qint64 max = manager_->maxUnits();
    const qint64 available = UserManager::shared()->balanceUnits(currency.currencyID);

    // The limits as every amount reads ("Min: $20"); the field below takes a plain number.
    minButton_->setTitle(String::min() + QStringLiteral(": ") + Amount::format(min, currency), Qt::white, kTitleFontSize,
                         kTitleLineHeight);
    maxButton_->setTitle(max == 0 ? String::notAvailable() : String::max() + QStringLiteral(": ") + Amount::format(max, currency),
                         Qt::white, kTitleFontSize, kTitleLineHeight);
    // Each button needs a positive limit that the balance covers, and max also needs a minimum and
    // no lock. With 5000 available, a min of 2000 and a max of 10000, min can be pressed and max
    // cannot.
    minButton_->setEnabled(min > 0 && available >= min);
    maxButton_->setEnabled(available >= max && !manager_->maxLocked && min > 0 && max > 0);

    // The default buy-in is a display amount, while the limits are in smallest units: with a
    // multiplier of 100, 50 becomes 5000 before it is compared.
    const qint64 suggested = Amount::unitsFromDisplay(activeTable_->getChipModel().defaultBuyIn, m);
    // std::clamp needs an upper bound that is not below the lower one, so a max under min is
    // raised to min. With a min of 2000 and a max of 0 the field gets 2000, whatever the default
    // is.
    amountTF_->setText(Amount::toText(std::clamp(suggested, min, std::max(min, max)), m));
    manager_->setTypedAmount(fieldAmountText());
    confirmSpend_->setAvailable(manager_->canConfirm);
    descLabel_->setText(UserManager::shared()->getAvailable(currency));
}

void BuyChipsPopup::minOrMax(int tag)
{
    if (!manager_)
        return;
    // The amount goes through the field and is read back as text, so the manager judges exactly
    // what the player sees.
    amountTF_->setText(Amount::toText(manager_->unitsFor(tag), manager_->multiplier()));
    manager_->setTypedAmount(fieldAmountText());
    confirmSpend_->setAvailable(manager_->canConfirm);
}

void BuyChipsPopup::controlTextDidChange()
{
    const QString typed = amountTF_->text();
    const QLocale locale = Amount::locale();
    QString kept;
    for (QChar c : typed)
        if (isAmountCharacter(c, locale))
            kept += c;
    if (kept != typed) {
        // The cursor moves back by the number of characters removed, since setText() puts it at
        // the end. Typing "a" into "123" after the 2 gives "12a3" with the cursor at 3; one
        // character goes, and it returns to 2.
        const int cursor = amountTF_->cursorPosition() - int(typed.size() - kept.size());
        amountTF_->setText(kept);
        amountTF_->setCursorPosition(std::max(0, cursor));
    }
    if (!manager_)
        return;
    manager_->setTypedAmount(kept);
    confirmSpend_->setAvailable(manager_->canConfirm);
}

// ---------------------------------------------------------------------------------------------
// Buying and closing

void BuyChipsPopup::confirm()
{
    sendPurchase();
}

bool BuyChipsPopup::sendPurchase()
{
    if (!activeTable_ || !manager_) {
        hide();
        return false;
    }
    // The amount is read exactly; a text that is no valid buy-in sends nothing and keeps the
    // popup open for a correction.
    manager_->setTypedAmount(fieldAmountText());
    if (!manager_->canConfirm) {
        confirmSpend_->setAvailable(false);
        return false;
    }
    Socket::shared()->buyChips(activeTable_->tableID, manager_->typedUnits(), -1);
    // This calls hide() and not close(): while the player still has no chips at the table, close()
    // would also ask to leave the seat he is buying in for.
    hide();
    return true;
}

void BuyChipsPopup::close()
{
    // hide() leaves activeTable_ set, so the check after it still has its table.
    hide();
    if (activeTable_ && activeTable_->getMyMoney() == 0)
        Socket::shared()->changeTableStatus(PlayerStatus::leaveSeat, activeTable_->tableID);
}

void BuyChipsPopup::hide()
{
    // Only the base call depends on the popup showing. The flag and the timer are reset in either
    // case, so that showBuyChips() can run again and no further tick counts down.
    if (isShowing())
        QivPopup::hide();
    isShown_ = false;
    stopTimer();
}

// ---------------------------------------------------------------------------------------------
// Countdown

void BuyChipsPopup::stopTimer()
{
    if (timer_)
        timer_->stop();
}

void BuyChipsPopup::startBuyCountdown(int seconds)
{
    stopTimer();
    // The full time is displayed at once and the first tick comes a second later: 30 shows
    // immediately, 29 after one second, and the thirtieth tick hides the popup.
    time_ = seconds;
    updateDisplay();
    if (time_ < 1)
        return;
    // The timer is made and connected once, then restarted. Connecting it at each start would run
    // tick() several times a second.
    if (!timer_) {
        timer_ = new QTimer(this);
        timer_->setInterval(1000);
        connect(timer_, &QTimer::timeout, this, &BuyChipsPopup::tick);
    }
    timer_->start();
}

void BuyChipsPopup::updateDisplay()
{
    // Zero is never displayed. Running out of time uses hide(), so unlike close() it sends no
    // request to leave the seat.
    if (time_ < 1) {
        stopTimer();
        hide();
        return;
    }
    tickTockLabel_->setText(QString::number(time_));
}

void BuyChipsPopup::tick()
{
    if (time_ > 0) {
        --time_;
        updateDisplay();
    } else {
        stopTimer();
    }
}

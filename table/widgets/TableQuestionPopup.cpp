/*
 * Asks a yes-or-no question in a panel over a given view and passes the pressed button on to a
 * delegate. One popup serves question after question: showGamePopup() stores the table, type and
 * delegate, sets the texts, resizes and shows the panel, and then rebuilds its content around the
 * same labels and buttons. The texts must be set before the content is built, because the button
 * row is sized from its titles. An optional countdown closes the popup when it runs out, without
 * telling the delegate. An answer goes to the delegate first and then closes the popup.
 */
#include "table/widgets/TableQuestionPopup.h"

#include "engine/account/UserManager.h"
#include "engine/core/Strings.h"
#include "engine/table/LobbyTable.h"
#include "engine/skin/art/SkinImages.h"
#include "engine/skin/Skin.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableManager.h"
#include "widgets/Buttons.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"
#include "widgets/SpendingControl.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {
constexpr double kButtonFontSize = 15;
constexpr double kButtonLineHeight = 18;
constexpr double kSmallestButtonFontSize = 10;
constexpr double kTitleMargin = 12; // a button's title leaves 6 points on each side
constexpr int kRowSpacing = 10;
constexpr int kMinButtonWidth = 60;
constexpr double kRowHeight = 44;
constexpr int kBackgroundRefreshMs = 100;

// Null without an id as well as when the engine has no such table, so callers have one case to
// check.
std::shared_ptr<const ActiveTableModel> tableOf(std::optional<int> id)
{
    return id ? TableManager::shared()->getActiveTable(*id) : nullptr;
}

std::shared_ptr<LobbyTable> summaryOf(std::optional<int> id)
{
    const auto t = tableOf(id);
    return t ? t->summary : nullptr;
}

// An amount below 1 reads as free, whatever the price text says.
QString price(int amount, const QString& text) { return amount < 1 ? String::free() : text; }
} // namespace

TableQuestionPopup::TableQuestionPopup(const QSizeF& size)
    : QivPopup(size)
    , title_(new LabelText(containerView()))
    , descLabel_(new LabelText(containerView()))
    , buttonOne_(new Button(containerView()))
    , buttonTwo_(new Button(containerView()))
    , buttonThree_(new Button(containerView()))
{
    title_->setObjectName(QStringLiteral("title"));
    descLabel_->setObjectName(QStringLiteral("description"));
    buttonOne_->setObjectName(QStringLiteral("buttonOne"));
    buttonTwo_->setObjectName(QStringLiteral("buttonTwo"));
    buttonThree_->setObjectName(QStringLiteral("buttonThree"));
    title_->setAlignment(Qt::AlignCenter);
    title_->setFont(Fonts::customBoldFont(14));
    title_->setLineBreakMode(LineBreakMode::WordWrapping);
    title_->setMaximumNumberOfLines(2);
    descLabel_->setFont(Fonts::customFont(13));
    descLabel_->setLineBreakMode(LineBreakMode::WordWrapping);
    descLabel_->setMaximumNumberOfLines(3);
    // All stay hidden until buildPopupContent() shows the ones the question needs.
    for (QWidget* w : std::initializer_list<QWidget*>{title_, descLabel_, buttonOne_, buttonTwo_, buttonThree_})
        w->hide();
    // The answers buy, decline a purchase or leave the table: each is given once.
    SpendingControl::attach(buttonOne_, this, [this] { buttonOneTapped(); return true; });
    SpendingControl::attach(buttonTwo_, this, [this] { buttonTwoTapped(); return true; });
    SpendingControl::attach(buttonThree_, this, [this] { buttonThreeTapped(); return true; });
}

TableQuestionPopup::~TableQuestionPopup() = default;

QSizeF TableQuestionPopup::sizeFor(TableQuestionType type)
{
    switch (type) {
    case TableQuestionType::addon: return {300, 180};
    case TableQuestionType::rebuy: return {320, 200};
    case TableQuestionType::leaveTable: return {260, 130};
    case TableQuestionType::showCards: return {300, 160};
    case TableQuestionType::confirmFold: return {300, 180};
    case TableQuestionType::buyRemainingFunds: return {300, 180};
    }
    // All the enumerators return above, so only a value outside them gets here.
    return {300, 230};
}

bool TableQuestionPopup::showGamePopup(TableQuestionType type, int tableID, TableQuestionDelegate* delegate, QWidget* view,
                                     std::optional<int> countdownSeconds)
{
    // Refused before anything is stored, so a question already on screen keeps its type, delegate
    // and countdown.
    if (!view || (countdownSeconds && *countdownSeconds < 1))
        return false;
    tableID_ = tableID;
    type_ = type;
    del_ = delegate;
    configurePopup();
    removeButtonStack();
    resizePanel(sizeFor(type));
    show(view);
    containerView()->setAddedStuff(false);
    Anchors::layoutIfNeeded(this);
    buildPopupContent();
    // The countdown starts last because its first tick runs at once and writes the seconds over
    // the text that configurePopup() has set.
    if (countdownSeconds) {
        visibleSeconds_ = *countdownSeconds;
        startCountdown();
    } else {
        // A countdown left from the question before would otherwise go on and close this one.
        stopTimer();
    }
    // The popup is the timer's context object, so the call is dropped if the popup is destroyed
    // within the delay.
    QTimer::singleShot(kBackgroundRefreshMs, this, &TableQuestionPopup::refreshPopupBackground);
    return true;
}

void TableQuestionPopup::resizePanel(const QSizeF& size)
{
    setPopupSize(size);
    // Once shown, the panel's size constraints carry the size of the question.
    for (const ConstraintPtr& c : Anchors::constraints(containerView())) {
        // A constraint with a second item ties the panel to another view and is left alone; only
        // the panel's own fixed width and height take the new size.
        if (c->secondItem())
            continue;
        if (c->firstAttribute() == LayoutAttribute::Width)
            c->setConstant(size.width());
        else if (c->firstAttribute() == LayoutAttribute::Height)
            c->setConstant(size.height());
    }
}

bool TableQuestionPopup::rebuyHasThirdButton() const
{
    // Two rebuys are offered only when the table's summary is known and allows them.
    // configurePopup() applies the same condition to the third button's availability.
    const auto summary = summaryOf(tableID_);
    return type_ == TableQuestionType::rebuy && summary && summary->allowsDoubleRebuy;
}

void TableQuestionPopup::configurePopup()
{
    if (!type_)
        return;
    // Every question sets its titles at the full font size again, so a size reduced for an earlier
    // row is not carried over.
    auto titled = [](Button* b, const QString& text) { b->setTitle(text, Qt::white, kButtonFontSize, kButtonLineHeight); };
    buttonOne_->setBgImage(SkinImages::ctaSide());
    buttonTwo_->setBgImage(SkinImages::ctaMain());
    const auto table = tableOf(tableID_);
    const auto summary = table ? table->summary : nullptr;

    switch (*type_) {
    case TableQuestionType::addon: {
        title_->setText(String::addOn());
        QString question = String::offerAddon();
        if (summary) {
            // The price goes inside the question, before its mark: "Take it?" with the price text
            // "5" becomes "Take it (5)?". Without a summary the question stays as it is.
            if (question.endsWith(QLatin1Char('?')))
                question.chop(1);
            question += QStringLiteral(" (") + price(summary->addonPrice, summary->addonPriceText) + QStringLiteral(")?");
        }
        descLabel_->setText(question);
        titled(buttonOne_, String::noThanks());
        titled(buttonTwo_, String::yes());
        break;
    }
    case TableQuestionType::rebuy: {
        title_->setText(String::rebuy() + QStringLiteral(" ?"));
        QString question = String::rebuyQuestion();
        // The price brings its own leading space, so it stands apart even where the text has none
        // before #value. simplified() then reduces a double space to one: "Rebuy for #value?" with
        // "5" ends as "Rebuy for 5?". Without a summary the placeholder just goes.
        question.replace(QStringLiteral("#value"), summary ? QStringLiteral(" ") + price(summary->rebuyPrice, summary->rebuyPriceText) : QString());
        question = question.simplified();
        if (!question.endsWith(QLatin1Char('?')))
            question += QLatin1Char('?');
        descLabel_->setText(question);
        titled(buttonOne_, String::noThanks());
        titled(buttonTwo_, String::oneXRebuy());
        titled(buttonThree_, String::twoXRebuy());
        buttonThree_->setBgImage(SkinImages::ctaMain());
        SpendingControl::of(buttonThree_)->setAvailable(summary && summary->allowsDoubleRebuy);
        break;
    }
    case TableQuestionType::leaveTable: {
        title_->setText(String::leaveTable());
        descLabel_->setText(QString());
        descLabel_->setFont(Fonts::systemBoldFont(13));
        titled(buttonOne_, String::no());
        titled(buttonTwo_, String::yes());
        break;
    }
    case TableQuestionType::showCards:
        title_->setText(String::showCards());
        descLabel_->setText(QString::number(visibleSeconds_) + QStringLiteral("s"));
        titled(buttonOne_, String::no());
        titled(buttonTwo_, String::yes());
        break;
    case TableQuestionType::confirmFold:
        title_->setText(String::fold());
        descLabel_->setText(String::wantToFold());
        titled(buttonOne_, String::no());
        titled(buttonTwo_, String::yes());
        break;
    case TableQuestionType::buyRemainingFunds:
        title_->setText(String::addAmountQuestion().arg(
            table ? UserManager::shared()->getAvailableStringFor(table->tableCurrency()) : QString()));
        // The title names the amount; there is nothing to add under it.
        descLabel_->setText(QString());
        titled(buttonOne_, String::no());
        titled(buttonTwo_, String::yes());
        break;
    }
}

void TableQuestionPopup::removeButtonStack()
{
    if (!stack_)
        return;
    // The buttons are kept for the next question; only the row goes.
    for (Button* b : {buttonOne_, buttonTwo_, buttonThree_}) {
        Anchors::removeConstraints(b);
        // The layout made the buttons children of the row, and deleting the row would delete them
        // too. They go back to the panel first.
        b->setParent(containerView());
        b->hide();
    }
    Anchors::removeConstraints(stack_);
    delete stack_.data();
}

void TableQuestionPopup::buildPopupContent()
{
    if (!type_)
        return;
    PopupBackgroundView* box = containerView();
    // Clears the panel of everything laid out before, so old constraints cannot pull against the
    // new ones. What this question uses is shown and anchored again below.
    for (QWidget* w : box->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        Anchors::removeConstraints(w);
        w->hide();
    }
    removeButtonStack();

    QList<Button*> row{buttonOne_, buttonTwo_};
    if (rebuyHasThirdButton())
        row << buttonThree_;
    auto* stack = new QWidget(box);
    stack->setObjectName(QStringLiteral("buttonStack"));
    auto* layout = new QHBoxLayout(stack);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kRowSpacing);
    int widest = kMinButtonWidth;
    for (Button* b : row) {
        b->setMinimumWidth(kMinButtonWidth);
        // An ignored width hint with equal stretch gives the buttons equal widths, however long
        // their titles are; the minimum width still holds.
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
        layout->addWidget(b, 1);
        b->show();
        widest = std::max(widest, b->sizeHint().width());
    }
    const int n = int(row.size());
    // Titles too wide for an equal share of the row get a smaller font, the same for the row.
    const int limit = n == 2 ? 220 : 250;
    // The text width each button can offer: two buttons get (220 - 10) / 2 - 12 = 93, three get
    // (250 - 20) / 3 - 12, about 64.7.
    const double share = double(limit - (n - 1) * kRowSpacing) / n - kTitleMargin;
    double fontSize = kButtonFontSize;
    for (Button* b : row) {
        const double width = QFontMetricsF(Fonts::customFont(kButtonFontSize)).horizontalAdvance(b->attributedTitle().text);
        // The longest title decides for the row. A title 120 wide with a share of 93 gives 2 * 15
        // * 93 / 120 = 23.25, rounded down to 23 and halved to 11.5 points. No title goes below 10
        // points.
        if (width > share)
            fontSize = std::min(fontSize, std::max(kSmallestButtonFontSize, std::floor(2 * kButtonFontSize * share / width) / 2));
    }
    if (fontSize < kButtonFontSize) {
        // The widest hint was taken at the full font size, so it is measured anew with the smaller
        // titles.
        widest = kMinButtonWidth;
        for (Button* b : row) {
            b->setTitle(b->attributedTitle().text, Qt::white, fontSize, kButtonLineHeight);
            widest = std::max(widest, b->sizeHint().width());
        }
    }
    anchors(stack).bottom.equalToSuperview().offset(-20);
    anchors(stack).centerX.equalToSuperview();
    anchors(stack).width.lessThanOrEqualTo(limit);
    // The wanted width makes every button as wide as the widest, at low priority so that it yields
    // to the limit above. Two buttons of 90 want 190 and get it; two of 120 want 250 and are held
    // to 220, which is 105 each.
    anchors(stack).width.equalTo(double(n * widest + (n - 1) * kRowSpacing)).priority(LayoutPriority::DefaultLow);
    anchors(stack).height.equalTo(kRowHeight);
    stack->show();
    stack_ = stack;

    title_->show();
    anchors(title_).centerX.equalToSuperview();
    anchors(title_).top.equalToSuperview().offset(20);
    // Leaves 20 free on each side of the centred title, which wraps to its second line when it is
    // longer.
    anchors(title_).width.lessThanOrEqualTo(anchors(box).width).offset(-40);

    descLabel_->show();
    descLabel_->setAlignment(Qt::AlignCenter);
    anchors(descLabel_).left.equalToSuperview().offset(40);
    anchors(descLabel_).right.equalToSuperview().offset(-40);
    anchors(descLabel_).centerY.equalToSuperview();
    Anchors::setNeedsLayout(box);
}

void TableQuestionPopup::refreshPopupBackground()
{
    containerView()->setAddedStuff(false);
    Anchors::layoutIfNeeded(containerView());
    containerView()->update();
    update();
}

// ---------------------------------------------------------------------------------------------
// Countdown

bool TableQuestionPopup::isCountingDown() const { return timer_ && timer_->isActive(); }

void TableQuestionPopup::stopTimer()
{
    if (timer_)
        timer_->stop();
}

void TableQuestionPopup::setVisibleSeconds(int seconds)
{
    visibleSeconds_ = seconds;
    // Zero is still a valid count; only a negative one closes the popup. No button is triggered
    // here, so the delegate hears nothing of a question that timed out.
    if (seconds < 0) {
        stopTimer();
        hide();
    }
}

void TableQuestionPopup::startCountdown()
{
    // The timer is made once and reused. Starting it while it runs begins a fresh interval, so a
    // new countdown gets its full first second.
    if (!timer_) {
        timer_ = new QTimer(this);
        timer_->setInterval(1000);
        connect(timer_, &QTimer::timeout, this, &TableQuestionPopup::timerTick);
    }
    timer_->start();
    // The first tick runs at once, so the number is on screen without a second's wait.
    timerTick();
}

void TableQuestionPopup::timerTick()
{
    if (visibleSeconds_ < 0) {
        stopTimer();
        return;
    }
    // Shows the current count and then stores the next. From 5, the tick at the start shows 5s and
    // the one a second later 4s; the tick after five seconds writes 0s, stores -1 and closes the
    // popup in the same call.
    const int n = visibleSeconds_;
    // Only the rebuy and show-cards questions display the seconds. Other types count down unseen
    // and close just the same.
    if (type_ == TableQuestionType::rebuy)
        title_->setText(String::rebuy() + QStringLiteral("?") + String::newLine() + QString::number(n) + QStringLiteral("s"));
    else if (type_ == TableQuestionType::showCards)
        descLabel_->setText(QString::number(n) + QStringLiteral("s"));
    setVisibleSeconds(n - 1);
}

// ---------------------------------------------------------------------------------------------
// Answers

void TableQuestionPopup::answered()
{
    // The negative count marks the countdown as over, so a tick that still came would stop the
    // timer and show nothing.
    visibleSeconds_ = -1;
    stopTimer();
    hide();
}

void TableQuestionPopup::dismiss()
{
    // Closing without a choice counts as the first button, which declines or just closes. It goes
    // through the button's spending control like a press, and does nothing when no question is
    // showing.
    if (isShowing())
        SpendingControl::of(buttonOne_)->trigger();
}

void TableQuestionPopup::buttonOneTapped()
{
    // The delegate is called while the popup is still up and type_ still names the question it has
    // to read. The popup closes afterwards, also when there is no delegate.
    if (del_)
        del_->gamePopupFirstButtonTapped();
    answered();
}

void TableQuestionPopup::buttonTwoTapped()
{
    if (del_)
        del_->gamePopupSecondButtonTapped();
    answered();
}

void TableQuestionPopup::buttonThreeTapped()
{
    if (del_)
        del_->gamePopupThirdButtonTapped();
    answered();
}

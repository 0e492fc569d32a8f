/*
 * Asks one question at a time over the table, using the same labels and buttons for each.
 * showGamePopup() drives it: it stores the table, type and delegate, writes the texts, sizes and
 * shows the panel, and then builds the button row, whose widths depend on the titles already set.
 * A countdown, if given, ticks once a second and closes the popup without calling the delegate
 * when it runs out; a button calls the delegate and then closes through answered(). The table is
 * looked up by its id at each use, and when it is not found the texts go without their price or
 * amount.
 */
#include "table/widgets/MacGamePopupView.h"

#include "engine/account/UserManager.h"
#include "engine/core/Strings.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/skin/Skin.h"
#include "engine/skin/art/SkinImages.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableManager.h"
#include "widgets/Buttons.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"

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

std::shared_ptr<ActiveTableModel> tableOf(std::optional<int> id)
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

MacGamePopupView::MacGamePopupView(const QSizeF& size)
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
    // The rebuy countdown needs the second line: it writes the seconds under the question.
    title_->setMaximumNumberOfLines(2);
    descLabel_->setFont(Fonts::customFont(13));
    descLabel_->setLineBreakMode(LineBreakMode::WordWrapping);
    descLabel_->setMaximumNumberOfLines(3);
    // Hidden until buildPopupContent() shows the ones that the question uses.
    for (QWidget* w : std::initializer_list<QWidget*>{title_, descLabel_, buttonOne_, buttonTwo_, buttonThree_})
        w->hide();
    // Connected once here, as the buttons outlive each question and its row.
    connect(buttonOne_, &QAbstractButton::clicked, this, &MacGamePopupView::buttonOneTapped);
    connect(buttonTwo_, &QAbstractButton::clicked, this, &MacGamePopupView::buttonTwoTapped);
    connect(buttonThree_, &QAbstractButton::clicked, this, &MacGamePopupView::buttonThreeTapped);
}

MacGamePopupView::~MacGamePopupView() = default;

QSizeF MacGamePopupView::sizeFor(MacGamePopupType type)
{
    switch (type) {
    case MacGamePopupType::addon: return {300, 180};
    case MacGamePopupType::rebuy: return {320, 200};
    case MacGamePopupType::leaveTable: return {260, 130};
    case MacGamePopupType::showCards: return {300, 160};
    case MacGamePopupType::confirmFold: return {300, 180};
    case MacGamePopupType::buyRemainingFunds: return {300, 180};
    }
    // Reached only by a value that is none of the cases above.
    return {300, 230};
}

bool MacGamePopupView::showGamePopup(MacGamePopupType type, int tableID, MacGamePopupDelegate* delegate, QWidget* view,
                                     std::optional<int> countdownSeconds)
{
    // Refused before anything is stored, so a question already up keeps its texts, its delegate
    // and its countdown.
    if (!view || (countdownSeconds && *countdownSeconds < 1))
        return false;
    tableID_ = tableID;
    type_ = type;
    del_ = delegate;
    // The texts come before buildPopupContent(), which measures the button titles to choose the
    // font and the width of the row.
    configurePopup();
    removeButtonStack();
    resizePanel(sizeFor(type));
    show(view);
    containerView()->setAddedStuff(false);
    Anchors::layoutIfNeeded(this);
    buildPopupContent();
    if (countdownSeconds) {
        visibleSeconds_ = *countdownSeconds;
        startCountdown();
    } else {
        // Stops a countdown left from an earlier question, which would otherwise close this one.
        stopTimer();
    }
    // With the popup as context object the call is dropped if the popup is destroyed within the
    // delay.
    QTimer::singleShot(kBackgroundRefreshMs, this, &MacGamePopupView::refreshPopupBackground);
    return true;
}

void MacGamePopupView::resizePanel(const QSizeF& size)
{
    setPopupSize(size);
    // Once shown, the panel's size constraints carry the size of the question.
    for (const ConstraintPtr& c : Anchors::constraints(containerView())) {
        // A constraint with a second item ties the panel to another view, so its constant is an
        // offset or inset and not a size; it stays as it is.
        if (c->secondItem())
            continue;
        if (c->firstAttribute() == LayoutAttribute::Width)
            c->setConstant(size.width());
        else if (c->firstAttribute() == LayoutAttribute::Height)
            c->setConstant(size.height());
    }
}

bool MacGamePopupView::rebuyHasThirdButton() const
{
    const auto summary = summaryOf(tableID_);
    // Three conditions: a rebuy, a table summary to ask, and a table that allows the double rebuy.
    // Without the summary the row has two buttons.
    return type_ == MacGamePopupType::rebuy && summary && summary->allowsDoubleRebuy;
}

void MacGamePopupView::configurePopup()
{
    if (!type_)
        return;
    auto titled = [](Button* b, const QString& text) { b->setTitle(text, Qt::white, kButtonFontSize, kButtonLineHeight); };
    buttonOne_->setBgImage(SkinImages::ctaSide());
    buttonTwo_->setBgImage(SkinImages::ctaMain());
    const auto table = tableOf(tableID_);
    const auto summary = table ? table->summary : nullptr;

    switch (*type_) {
    case MacGamePopupType::addon: {
        title_->setText(String::addOn());
        QString question = String::offerAddon();
        if (summary) {
            // The price goes inside the question, so the mark is taken off and put back behind it:
            // "Add on?" at a price of $5 becomes "Add on ($5)?". Without a summary the question
            // stays as it is.
            if (question.endsWith(QLatin1Char('?')))
                question.chop(1);
            question += QStringLiteral(" (") + price(summary->addonPrice, summary->addonPriceText) + QStringLiteral(")?");
        }
        descLabel_->setText(question);
        titled(buttonOne_, String::noThanks());
        titled(buttonTwo_, String::yes());
        break;
    }
    case MacGamePopupType::rebuy: {
        title_->setText(String::rebuy() + QStringLiteral(" ?"));
        QString question = String::rebuyQuestion();
        question.replace(QStringLiteral("#value"), summary ? QStringLiteral(" ") + price(summary->rebuyPrice, summary->rebuyPriceText) : QString());
        // The price is put in with a space before it, so "for #value?" first gives "for  $5?" with
        // two spaces; simplified() makes them one and also tidies the gap that a missing price
        // leaves.
        question = question.simplified();
        if (!question.endsWith(QLatin1Char('?')))
            question += QLatin1Char('?');
        descLabel_->setText(question);
        titled(buttonOne_, String::noThanks());
        titled(buttonTwo_, String::oneXRebuy());
        titled(buttonThree_, String::twoXRebuy());
        buttonThree_->setBgImage(SkinImages::ctaMain());
        // Set on every rebuy, because the button is kept and would otherwise carry over the state
        // from another table.
        buttonThree_->setEnabled(summary && summary->allowsDoubleRebuy);
        break;
    }
    case MacGamePopupType::leaveTable: {
        title_->setText(String::leaveTable());
        descLabel_->setText(QString());
        descLabel_->setFont(Fonts::systemBoldFont(13));
        titled(buttonOne_, String::no());
        titled(buttonTwo_, String::yes());
        break;
    }
    case MacGamePopupType::showCards:
        title_->setText(String::showCards());
        descLabel_->setText(QString::number(visibleSeconds_) + QStringLiteral("s"));
        titled(buttonOne_, String::no());
        titled(buttonTwo_, String::yes());
        break;
    case MacGamePopupType::confirmFold:
        title_->setText(String::fold());
        descLabel_->setText(String::wantToFold());
        titled(buttonOne_, String::no());
        titled(buttonTwo_, String::yes());
        break;
    case MacGamePopupType::buyRemainingFunds:
        title_->setText(QStringLiteral("Add ")
                        + (table ? UserManager::shared()->getAvailableStringFor(table->tableCurrency()) : QString())
                        + QStringLiteral("?"));
        // The title names the amount; there is nothing to add under it.
        descLabel_->setText(QString());
        titled(buttonOne_, String::no());
        titled(buttonTwo_, String::yes());
        break;
    }
}

void MacGamePopupView::removeButtonStack()
{
    if (!stack_)
        return;
    // The buttons are kept for the next question; only the row goes.
    for (Button* b : {buttonOne_, buttonTwo_, buttonThree_}) {
        Anchors::removeConstraints(b);
        // The row's layout made the buttons children of the stack, and deleting the stack would
        // delete them too. They go back to the panel first, without the constraints they had.
        b->setParent(containerView());
        b->hide();
    }
    Anchors::removeConstraints(stack_);
    delete stack_.data();
}

void MacGamePopupView::buildPopupContent()
{
    if (!type_)
        return;
    PopupBackgroundView* box = containerView();
    // Starts from a bare panel: the title and the description get their constraints again below,
    // and old ones would pile up with each question. What the question does not use, such as the
    // third button, stays hidden.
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
        // The size hint is ignored across the row, so with equal stretch all buttons get the same
        // width, whatever their titles.
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
        layout->addWidget(b, 1);
        b->show();
        widest = std::max(widest, b->sizeHint().width());
    }
    const int n = int(row.size());
    // Titles too wide for an equal share of the row get a smaller font, the same for the row.
    const int limit = n == 2 ? 220 : 250;
    // The width left for a title: two buttons give (220 - 10) / 2 - 12 = 93, three give (250 - 20)
    // / 3 - 12, about 64.7.
    const double share = double(limit - (n - 1) * kRowSpacing) / n - kTitleMargin;
    double fontSize = kButtonFontSize;
    for (Button* b : row) {
        const double width = QFontMetricsF(Fonts::customFont(kButtonFontSize)).horizontalAdvance(b->attributedTitle().text);
        // Scales the font by the overflow, rounds down to half a point and stops at the smallest
        // size. With a share of 93, a title 120 wide gives 15 * 93 / 120 = 11.6, so 11.5; one 150
        // wide gives 9.3, so 9, raised to 10. The smallest result counts for the whole row.
        if (width > share)
            fontSize = std::min(fontSize, std::max(kSmallestButtonFontSize, std::floor(2 * kButtonFontSize * share / width) / 2));
    }
    if (fontSize < kButtonFontSize) {
        // The size hints were taken with the large font, so the widest is found again from the
        // smaller titles.
        widest = kMinButtonWidth;
        for (Button* b : row) {
            b->setTitle(b->attributedTitle().text, Qt::white, fontSize, kButtonLineHeight);
            widest = std::max(widest, b->sizeHint().width());
        }
    }
    anchors(stack).bottom.equalToSuperview().offset(-20);
    anchors(stack).centerX.equalToSuperview();
    anchors(stack).width.lessThanOrEqualTo(limit);
    // The wanted width gives way to the limit above because of its low priority: two buttons of 60
    // want 130 and get it, two of 120 want 250 and are held to 220.
    anchors(stack).width.equalTo(double(n * widest + (n - 1) * kRowSpacing)).priority(LayoutPriority::DefaultLow);
    anchors(stack).height.equalTo(kRowHeight);
    stack->show();
    stack_ = stack;

    title_->show();
    anchors(title_).centerX.equalToSuperview();
    anchors(title_).top.equalToSuperview().offset(20);
    // Centred and at most 40 narrower than the panel, the title keeps 20 free on each side: 260 in
    // a panel of 300.
    anchors(title_).width.lessThanOrEqualTo(anchors(box).width).offset(-40);

    descLabel_->show();
    descLabel_->setAlignment(Qt::AlignCenter);
    anchors(descLabel_).left.equalToSuperview().offset(40);
    anchors(descLabel_).right.equalToSuperview().offset(-40);
    anchors(descLabel_).centerY.equalToSuperview();
    Anchors::setNeedsLayout(box);
}

void MacGamePopupView::refreshPopupBackground()
{
    containerView()->setAddedStuff(false);
    Anchors::layoutIfNeeded(containerView());
    containerView()->update();
    update();
}

// ---------------------------------------------------------------------------------------------
// Countdown

bool MacGamePopupView::isCountingDown() const { return timer_ && timer_->isActive(); }

void MacGamePopupView::stopTimer()
{
    if (timer_)
        timer_->stop();
}

void MacGamePopupView::setVisibleSeconds(int seconds)
{
    // Zero keeps the popup up; only a value below zero ends the countdown and hides it.
    visibleSeconds_ = seconds;
    if (seconds < 0) {
        stopTimer();
        hide();
    }
}

void MacGamePopupView::startCountdown()
{
    // One timer serves all countdowns, so timerTick() is connected once and runs once a second.
    if (!timer_) {
        timer_ = new QTimer(this);
        timer_->setInterval(1000);
        connect(timer_, &QTimer::timeout, this, &MacGamePopupView::timerTick);
    }
    // Starting a timer that already runs begins its interval anew, so the new question gets a full
    // first second.
    timer_->start();
    // The first tick comes at once, so the seconds are on show without a second's delay. From 3
    // the ticks write 3, 2, 1 and 0, and the last one takes the count to -1 and hides the popup, 3
    // seconds after the start.
    timerTick();
}

void MacGamePopupView::timerTick()
{
    if (visibleSeconds_ < 0) {
        stopTimer();
        return;
    }
    const int n = visibleSeconds_;
    // Rebuy shows the seconds in its title and show cards in its description; for the other types
    // the count runs without being shown.
    if (type_ == MacGamePopupType::rebuy)
        title_->setText(String::rebuy() + QStringLiteral("?") + String::newLine() + QString::number(n) + QStringLiteral("s"));
    else if (type_ == MacGamePopupType::showCards)
        descLabel_->setText(QString::number(n) + QStringLiteral("s"));
    // Goes through the setter, since that is where the countdown closes the popup.
    setVisibleSeconds(n - 1);
}

// ---------------------------------------------------------------------------------------------
// Answers

void MacGamePopupView::answered()
{
    // Below zero means no countdown, so a tick that still came would stop the timer and write
    // nothing.
    visibleSeconds_ = -1;
    stopTimer();
    hide();
}

void MacGamePopupView::buttonOneTapped()
{
    // The delegate hears the answer while the popup is still up; closing follows, with or without
    // a delegate.
    if (del_)
        del_->gamePopupFirstButtonTapped();
    answered();
}

void MacGamePopupView::buttonTwoTapped()
{
    if (del_)
        del_->gamePopupSecondButtonTapped();
    answered();
}

void MacGamePopupView::buttonThreeTapped()
{
    if (del_)
        del_->gamePopupThirdButtonTapped();
    // As for the other two answers, the question closes after the delegate's call, not before it.
    answered();
}

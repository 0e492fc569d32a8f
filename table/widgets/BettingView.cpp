/*
 * Runs the betting bar: it turns the table's current turn into titled, shown and enabled controls
 * and passes taps, slider moves and typed amounts to a BetManager. refreshTurn refreshes the
 * manager and then has applyTurn set up the controls; the manager's changed signal comes back
 * through betValueChanged, which updates the bet title, the slider and the amount field. While the
 * player edits the field, it is left untouched and validateTypedAmount judges its text instead.
 * The table is looked up afresh through table() and can be null, as can the manager, so handlers
 * check before using them.
 */
#include "table/widgets/BettingView.h"

#include "engine/cashier/CurrencyManager.h"
#include "engine/core/Amount.h"
#include "engine/core/Strings.h"
#include "engine/skin/art/SkinImages.h"
#include "engine/skin/Skin.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/BetManager.h"
#include "engine/table/GameTypes.h"
#include "engine/table/TableManager.h"
#include "widgets/BetButton.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"
#include "widgets/platform/Animations.h"
#include "widgets/Slider.h"
#include "widgets/TextFields.h"

#include <QMouseEvent>

namespace {
// Overlay seeds of the bar's buttons.
constexpr int kFoldSeed = 1, kCallSeed = 3, kBetSeed = 2, kPresetASeed = 4, kPresetBSeed = 3, kMaxSeed = 2;
// Holds until setGameSize gives the field the same font size as the button titles.
constexpr double kAmountFontSize = 18;
// The refusal line under the amount field.
constexpr double kMessageFontSize = 9;
const QColor kMessageColor(0xFF, 0xB4, 0xAB);
} // namespace

BettingView::BettingView(QWidget* parent)
    : BaseView(parent)
    , amountTextField_(new ZELTATextField(false, false, 40, this))
    , slider_(new PokerSlider(this))
{
    amountTextField_->setObjectName(QStringLiteral("amountTextField"));
    slider_->setObjectName(QStringLiteral("slider"));
    finishInit();
}

BettingView::~BettingView() = default;

void BettingView::setupView()
{
    addListener(&BettingView::themeChange, NotificationNames::themeChanged);

    // The buttons are made direct children of the bar, which applyTurn and setGameSize rely on:
    // they search direct children only.
    auto makeButton = [this](int seed, const char* name, void (BettingView::*action)()) {
        auto* b = new BetButton(seed, this);
        b->setObjectName(QLatin1String(name));
        connect(b, &QAbstractButton::clicked, this, action);
        return b;
    };
    foldButton_ = makeButton(kFoldSeed, "fold", &BettingView::foldTapped);
    // Fold reads the same in every turn, so it is titled once; the other titles depend on the turn
    // and are set when one is applied.
    setTitle(foldButton_, String::fold());
    callButton_ = makeButton(kCallSeed, "call", &BettingView::callTapped);
    betButton_ = makeButton(kBetSeed, "bet", &BettingView::betTapped);
    betButtonA_ = makeButton(kPresetASeed, "presetA", &BettingView::betButtonATapped);
    betButtonB_ = makeButton(kPresetBSeed, "presetB", &BettingView::betButtonBTapped);
    maxButton_ = makeButton(kMaxSeed, "max", &BettingView::maxTapped);

    // The step buttons are picture buttons and not BetButtons, so they stay out of the hover
    // tracking and of the retitling in setGameSize.
    auto makeStep = [this](const QPixmap& image, const char* name, void (BettingView::*action)()) {
        auto* b = new ZeltaButton(this);
        b->setObjectName(QLatin1String(name));
        b->setBgImage(image);
        b->setTitle(QString());
        b->animate = false;
        connect(b, &QAbstractButton::clicked, this, action);
        return b;
    };
    minusButton_ = makeStep(SkinImages::bottomBarMinus(), "minus", &BettingView::minusButtonTapped);
    plusButton_ = makeStep(SkinImages::bottomBarPlus(), "plus", &BettingView::plusButtonTapped);

    // The scale is fixed at 0 to 100 whatever the stakes; turning a position into an amount is
    // left to the manager.
    slider_->setMinValue(0);
    slider_->setMaxValue(100);
    connect(slider_, &PokerSlider::doubleValueChanged, this, &BettingView::sliderChanged);

    amountTextField_->textField()->setFont(Fonts::customFont(kAmountFontSize));
    // The callback holds the bar weakly, so a text change that comes after the bar is gone does
    // nothing.
    amountTextField_->onTextChange = [bar = QPointer<BettingView>(this)](const QString&) {
        if (bar)
            bar->validateTypedAmount();
    };

    amountMessage_ = new LabelText(this);
    amountMessage_->setObjectName(QStringLiteral("amountMessage"));
    amountMessage_->setFont(Fonts::customBoldFont(kMessageFontSize));
    amountMessage_->setTextColor(kMessageColor);
    amountMessage_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    amountMessage_->setAttribute(Qt::WA_TransparentForMouseEvents);
    amountMessage_->hide();

    // Constraints; W and H are the bar's width and height.
    QWidget* bar = this;
    // The preset row takes its height from the fold button, so both button rows change together.
    // In a bar 400 by 150 the buttons are 120 by 45 (0.34 * 150 - 6), and the row covers 6 to 126,
    // 140 to 260 and 274 to 394.
    anchors(betButtonA_).top.equalToSuperview().offset(3);
    anchors(betButtonA_).left.equalToSuperview().offset(6);
    anchors(betButtonA_).width.equalTo(anchors(bar).width).multipliedBy(0.3);
    anchors(betButtonA_).height.equalTo(anchors(foldButton_).height);

    anchors(betButtonB_).top.equalTo(anchors(betButtonA_).top);
    anchors(betButtonB_).width.equalTo(anchors(betButtonA_).width);
    anchors(betButtonB_).height.equalTo(anchors(betButtonA_).height);
    anchors(betButtonB_).centerX.equalToSuperview();

    anchors(maxButton_).top.equalTo(anchors(betButtonA_).top);
    anchors(maxButton_).width.equalTo(anchors(betButtonA_).width);
    anchors(maxButton_).height.equalTo(anchors(betButtonA_).height);
    anchors(maxButton_).right.equalToSuperview().offset(-6);

    anchors(amountTextField_).left.equalTo(anchors(foldButton_).left);
    anchors(amountTextField_).centerY.equalToSuperview();
    anchors(amountTextField_).width.equalTo(anchors(bar).width).multipliedBy(0.3).offset(-6);
    anchors(amountTextField_).height.equalTo(anchors(bar).height).multipliedBy(0.3).offset(-6);
    // The text field fills its box: at its own 40 points it stood out of a box 24 to 46 high,
    // which cut its lower outline off and left the amount on the bottom edge.
    Anchors::remakeConstraints(amountTextField_->textField(), [&](ViewAnchors& a) {
        a.top.equalTo(anchors(amountTextField_).top);
        a.left.equalTo(anchors(amountTextField_).left);
        a.right.equalTo(anchors(amountTextField_).right);
        a.bottom.equalTo(anchors(amountTextField_).bottom);
    });

    // The slider takes what the others leave. In a bar 400 by 150 the field ends at 120, minus
    // covers 124 to 163, the slider 168 to 364 and plus 359 to 398.
    anchors(minusButton_).left.equalTo(anchors(amountTextField_).right).offset(4);
    anchors(minusButton_).centerY.equalToSuperview();
    anchors(minusButton_).height.equalTo(anchors(bar).height).multipliedBy(0.3).offset(-6);
    anchors(minusButton_).width.equalTo(anchors(minusButton_).height);

    // The slider reaches 5 points under the plus button.
    anchors(slider_).left.equalTo(anchors(minusButton_).right).offset(5);
    anchors(slider_).right.equalTo(anchors(plusButton_).left).offset(5);
    anchors(slider_).centerY.equalToSuperview();
    anchors(slider_).height.equalTo(anchors(bar).height).multipliedBy(0.3).offset(-6);

    anchors(plusButton_).right.equalToSuperview().offset(-2);
    anchors(plusButton_).centerY.equalToSuperview();
    anchors(plusButton_).height.equalTo(anchors(bar).height).multipliedBy(0.3).offset(-6);
    anchors(plusButton_).width.equalTo(anchors(plusButton_).height);

    anchors(foldButton_).left.equalToSuperview().offset(6);
    anchors(foldButton_).bottom.equalToSuperview();
    anchors(foldButton_).width.equalTo(anchors(bar).width).multipliedBy(0.3);
    anchors(foldButton_).height.equalTo(anchors(bar).height).multipliedBy(0.34).offset(-6);

    anchors(callButton_).centerX.equalToSuperview();
    anchors(callButton_).bottom.equalToSuperview();
    anchors(callButton_).width.equalTo(anchors(foldButton_).width);
    anchors(callButton_).height.equalTo(anchors(foldButton_).height);

    anchors(betButton_).right.equalToSuperview().offset(-6);
    anchors(betButton_).bottom.equalToSuperview();
    anchors(betButton_).width.equalTo(anchors(foldButton_).width);
    anchors(betButton_).height.equalTo(anchors(foldButton_).height);

    // The refusal line sits in the gap between the amount row and the action buttons.
    anchors(amountMessage_).left.equalTo(anchors(amountTextField_).left);
    // The line reaches across the bar, since a message can be wider than the field. Its height is
    // only the gap: in a bar 150 high, from 94.5 to 105, which is why its font is so small.
    anchors(amountMessage_).right.equalToSuperview().offset(-6);
    anchors(amountMessage_).top.equalTo(anchors(amountTextField_).bottom);
    anchors(amountMessage_).bottom.equalTo(anchors(foldButton_).top);

    // Hidden until the table window first activates it.
    setVisible(false);

    // Hover: the bar follows the pointer over its own area and over every control on it.
    setMouseTracking(true);
    // This must come after all controls exist, because a child added later would be neither
    // tracked nor filtered. The search goes through all levels and so includes the text field
    // inside the amount box. Without tracking, Qt reports moves only while a mouse button is held.
    for (QWidget* child : findChildren<QWidget*>()) {
        child->setMouseTracking(true);
        child->installEventFilter(this);
    }
}

// ---------------------------------------------------------------------------------------------
// Driving by the table window

void BettingView::createBetManager()
{
    // The bar owns its manager; the one it drove before goes with the table it followed.
    delete manager_;
    manager_ = new BetManager(tableID_, this);
    // Deleting the former manager ended its connection too, so betValueChanged hears the new one
    // alone.
    connect(manager_, &BetManager::changed, this, &BettingView::betValueChanged);
}

// Null when no table is set or the TableManager has none for the id. Callers keep the returned
// pointer in a local, which holds the model alive until they are done.
std::shared_ptr<const ActiveTableModel> BettingView::table() const
{
    return tableID_ ? TableManager::shared()->getActiveTable(*tableID_) : nullptr;
}

void BettingView::refreshBettingState()
{
    refreshTurn();
    const auto t = table();
    // The table's answer has the last word on active_, whatever applyTurn set during refreshTurn.
    active_ = t && t->showBettingButtons();
    animateVisibility();
}

void BettingView::animateVisibility()
{
    // Already at rest where it should be (shown in full, or hidden) and no fade on its way: a
    // fade from there to there would only run its frames.
    if (!Animations::isAnimating(this, QStringLiteral("opacity"))
        && (active_ ? !isHidden() && Animations::opacity(this) >= 1.0 : isHidden()))
        return;
    // The bar has to be visible before the fade in, or none of the fade would be seen.
    if (active_)
        setVisible(true);
    const double target = active_ ? 1.0 : 0.0;
    QPointer<BettingView> self(this);
    // The end of a fade asks active_ again: if the bar was activated while it was fading out, the
    // old fade must not hide it. The weak pointer covers a bar destroyed in the meantime.
    Animations::group(
        kFadeSeconds, [&] { Animations::fade(this, std::nullopt, target); },
        [self] {
            if (self && !self->active_)
                self->setVisible(false);
        });
}

void BettingView::refreshTurn()
{
    const auto t = table();
    if (!t || !t->showBettingButtons())
        return;
    // A new turn starts with its own amount: what was typed for the last one goes.
    if (t->playerTurn != appliedTurn_.lock()) {
        // Turns are compared by object, not by content. Refreshing the same turn again therefore
        // keeps a half-typed amount, while a new turn object ends the editing even if its numbers
        // are equal.
        appliedTurn_ = t->playerTurn;
        amountTextField_->endEditing();
    }
    // The manager comes after the end of editing, so that its answer may fill the field, and
    // before applyTurn, which reads the titles and the allowed presets from it.
    if (manager_)
        manager_->refresh();
    if (t->playerTurn)
        applyTurn(*t->playerTurn);
}

// Sets up the bar for one turn. If it is another player's turn, or the player has folded, it only
// fades the bar out and leaves the controls as they were; otherwise it resets them and then
// narrows them down to what the turn allows.
void BettingView::applyTurn(const PlayerTurnChange& turn)
{
    if (!turn.isMyTurn) {
        active_ = false;
        animateVisibility();
        return;
    }
    const auto t = table();
    if (!t)
        return;
    if (t->imFolded()) {
        active_ = false;
        animateVisibility();
        return;
    }
    // The last turn may have left the bet button disabled by a refused amount, or a preset by the
    // size of the pot. All start enabled, and the branches below disable again what does not
    // apply.
    for (auto* button : findChildren<Button*>(QString(), Qt::FindDirectChildrenOnly))
        button->setEnabled(true);
    foldButton_->setHidden(t->playerTurn && t->playerTurn->foldHidden);
    slider_->setMinValue(0);
    slider_->setMaxValue(100);
    slider_->setDoubleValue(0);
    active_ = true;
    animateVisibility();

    const QString callTitle = manager_ ? manager_->callTitle() : QString();
    // The flags are tested in this order, so the first one set wins. Here only the title changes:
    // the button marked as all-in is still the call button, and a tap on it still goes to the
    // manager's call().
    if (turn.allInOnly) {
        setTitle(callButton_, String::allIn());
        betButton_->setHidden(true);
        setAmountControlsHidden(true);
    } else if (turn.callOnly) {
        setTitle(callButton_, callTitle);
        betButton_->setHidden(true);
        setAmountControlsHidden(true);
    } else if (turn.callOrAllIn) {
        setTitle(callButton_, callTitle);
        betButton_->setHidden(false);
        // The bet button stands for all-in here, but a tap still runs betTapped and the manager's
        // bet().
        setTitle(betButton_, String::allIn());
        setAmountControlsHidden(true);
    } else {
        setTitle(callButton_, callTitle);
        setTitle(betButton_, (turn.isBet ? String::bet() : String::raise()) + String::newLine()
                                 + (manager_ ? manager_->betAmountText() : QString()));
        // No limit is the fallback: a table that is neither fixed limit nor pot limit gets its
        // controls.
        if (t->isFixedLimit())
            showFixedLimitControls(*t, turn);
        else if (t->isPotLimit())
            showPotLimitControls(*t, turn);
        else
            showNoLimitControls(*t);
    }
}

// Switches the amount row, the presets and the max button together; the bet button is not part of
// the set. The refusal line is only ever hidden here, since whether it shows is for
// setTypedValidity to decide.
void BettingView::setAmountControlsHidden(bool hidden)
{
    for (QWidget* w : std::initializer_list<QWidget*>{amountTextField_, minusButton_, slider_, plusButton_, betButtonA_,
                                                      betButtonB_, maxButton_})
        w->setHidden(hidden);
    if (hidden)
        amountMessage_->hide();
}

void BettingView::showAllBetControls()
{
    betButton_->setHidden(false);
    setAmountControlsHidden(false);
}

void BettingView::showFixedLimitControls(const ActiveTableModel& table, const PlayerTurnChange& turn)
{
    showAllBetControls();
    // This takes back the amount controls that the call above showed, so the bet button is what
    // remains of the two calls.
    setAmountControlsHidden(true);
    if (Variant2(table.currentVariant()) == Variant2::twoSevenTripleDraw && turn.extraBetCount > 0) {
        // The max button serves as a second bet button here, titled with the extra amount. Its tap
        // still goes through maxTapped to the manager's max().
        maxButton_->setHidden(false);
        setTitle(maxButton_, String::bet() + String::newLine() + (manager_ ? manager_->extraBetAmountText() : QString()));
    }
}

void BettingView::showPotLimitControls(const ActiveTableModel& table, const PlayerTurnChange& turn)
{
    showAllBetControls();
    const bool blinds = table.showBlindButtons();
    // The captions and the enabling tests must match what betButtonATapped and betButtonBTapped
    // do, because those ask showBlindButtons() again at the tap. A caption changed here alone
    // would promise another amount than the one chosen.
    setTitle(betButtonA_, blinds ? QStringLiteral("2BB") : QStringLiteral("1/2"));
    setTitle(betButtonB_, blinds ? QStringLiteral("3BB") : QStringLiteral("3/4"));
    betButtonA_->setEnabled(manager_ && (blinds ? manager_->canTwoBigBlinds() : manager_->canHalfPot()));
    betButtonB_->setEnabled(manager_ && (blinds ? manager_->canThreeBigBlinds() : manager_->canThreeQuarterPot()));
    // "Max" goes before "all in", and "pot" is used when the turn asks for neither.
    setTitle(maxButton_, turn.showsMax ? String::max() : turn.showsAllIn ? String::allIn() : String::pot());
}

void BettingView::showNoLimitControls(const ActiveTableModel& table)
{
    showAllBetControls();
    const bool blinds = table.showBlindButtons();
    setTitle(betButtonA_, blinds ? QStringLiteral("2BB") : QStringLiteral("1/2"));
    // Unlike pot limit, the second preset is the whole pot instead of three quarters;
    // betButtonBTapped makes the same distinction.
    setTitle(betButtonB_, blinds ? QStringLiteral("3BB") : String::pot());
    betButtonA_->setEnabled(manager_ && (blinds ? manager_->canTwoBigBlinds() : manager_->canHalfPot()));
    betButtonB_->setEnabled(manager_ && (blinds ? manager_->canThreeBigBlinds() : manager_->canPot()));
    setTitle(maxButton_, String::allIn());
}

// The titles of the bar's BetButtons all pass through here, so they share one colour, line height
// and the current fontSize_.
void BettingView::setTitle(BetButton* button, const QString& text)
{
    button->setTitle(text, Qt::white, fontSize_, kTitleLineHeight);
}

double BettingView::fontSizeFor(TableSizeClass size)
{
    switch (size) {
    case TableSizeClass::verySmall: return 9;
    case TableSizeClass::small: return 11;
    case TableSizeClass::medium: return 13;
    case TableSizeClass::big: return 14;
    }
    return 15;
}

void BettingView::setGameSize(TableSizeClass size)
{
    fontSize_ = fontSizeFor(size);
    amountTextField_->textField()->setFont(Fonts::customFont(fontSize_));
    // The font size is part of a title, so a new size reaches a button only by setting its own
    // text again.
    for (auto* button : findChildren<BetButton*>(QString(), Qt::FindDirectChildrenOnly))
        setTitle(button, button->attributedTitle().text);
}

// ---------------------------------------------------------------------------------------------
// Actions

void BettingView::endEditing()
{
    // A half-typed amount is abandoned when another control chooses the amount.
    if (amountTextField_->textField()->hasFocus())
        amountTextField_->textField()->clearFocus();
}

void BettingView::foldTapped()
{
    if (manager_)
        manager_->fold();
}

void BettingView::callTapped()
{
    if (manager_)
        manager_->call();
}

// Unlike the controls that choose an amount, bet leaves the field's focus alone: a typed amount
// has already gone to the manager as it was typed.
void BettingView::betTapped()
{
    if (manager_)
        manager_->bet();
}

void BettingView::maxTapped()
{
    // Editing ends before the manager is asked, because betValueChanged does not write the new
    // amount into a field that is still being edited. The other controls that choose an amount
    // keep the same order.
    endEditing();
    if (manager_)
        manager_->max();
}

void BettingView::minTapped()
{
    endEditing();
    if (manager_)
        manager_->min();
}

void BettingView::plusButtonTapped()
{
    endEditing();
    if (manager_)
        manager_->increase();
}

void BettingView::minusButtonTapped()
{
    endEditing();
    if (manager_)
        manager_->decrease();
}

void BettingView::betButtonATapped()
{
    endEditing();
    const auto t = table();
    if (!manager_ || !t)
        return;
    if (t->showBlindButtons())
        manager_->twoBigBlinds();
    else
        manager_->halfPot();
}

void BettingView::betButtonBTapped()
{
    endEditing();
    const auto t = table();
    if (!manager_ || !t)
        return;
    // Blinds come first, as in the captions: 3BB whenever the blind buttons show, otherwise three
    // quarters of the pot at pot limit and the full pot elsewhere.
    if (t->showBlindButtons())
        manager_->threeBigBlinds();
    else if (t->isPotLimit())
        manager_->threeQuarterPot();
    else
        manager_->pot();
}

void BettingView::sliderChanged(double value)
{
    endEditing();
    if (manager_)
        manager_->setSliderValue(value);
}

// ---------------------------------------------------------------------------------------------
// Typed amount

QString BettingView::amountMessage() const
{
    // The label can be hidden while it still holds its last text, as setAmountControlsHidden does,
    // so the text counts only while it is not hidden.
    return amountMessage_->isHidden() ? QString() : amountMessage_->text();
}

// Validity and message are separate: an empty message hides both the line and the field's error
// mark, yet the amount may still be invalid. That happens without a turn, where the bet button is
// disabled and no reason is given.
void BettingView::setTypedValidity(bool valid, const QString& message)
{
    validTextAmount_ = valid;
    betButton_->setEnabled(valid);
    amountMessage_->setText(message);
    amountMessage_->setVisible(!message.isEmpty());
    amountTextField_->errorLine()->setVisible(!message.isEmpty());
}

// Judges the text in stages: there must be a turn, the text must parse, and the amount must lie
// within the limits of the table's betting type. Text that does not parse returns early, so the
// manager keeps the amount it had.
void BettingView::validateTypedAmount()
{
    const QString text = amountTextField_->textField()->text();
    const auto t = table();
    const auto turn = t ? t->playerTurn : nullptr;
    if (!t || !turn) {
        setTypedValidity(false, QString());
        return;
    }
    const Currency currency = t->tableCurrency();
    // The result is in the currency's smallest units, as are the turn's limits: with a multiplier
    // of 100, twelve and a half becomes 1250.
    const Amount::ParseResult parsed = Amount::parse(text, currency.multiplier);
    if (!parsed) {
        QString why;
        switch (parsed.error) {
        case Amount::ParseError::Negative: why = String::amountNegative(); break;
        case Amount::ParseError::NotWhole: why = String::amountTooFine(); break;
        case Amount::ParseError::OutOfRange: why = String::amountToBig(); break;
        case Amount::ParseError::Ambiguous: {
            // How the player's numbers write 1,250 and a half in this currency.
            const qint64 m = std::max<qint64>(1, qint64(currency.multiplier));
            // With a multiplier of 100 the example is 1250 * 100 + 50 = 125050 units, that is 1250
            // and a half. With a multiplier of 1 the half is lost in the integer division and the
            // example is plain 1250.
            why = String::amountUnclear().arg(Amount::toText(1250 * m + m / 2, currency.multiplier));
            break;
        }
        case Amount::ParseError::NotANumber:
        case Amount::ParseError::None:
            // A field that is empty or holds only spaces gets a prompt to enter an amount instead
            // of a complaint about its characters.
            why = text.trimmed().isEmpty() ? String::enterAmount() : String::onlyNumbersAreValid();
            break;
        }
        setTypedValidity(false, why);
        return;
    }
    const qint64 v = *parsed.units;
    // A multiplier of zero or less would spoil the division in limit, so 1 stands in for it.
    const double m = currency.multiplier > 0 ? currency.multiplier : 1;
    auto limit = [&](const QString& caption, qint64 units) {
        return caption + QStringLiteral(": ") + CurrencyManager::manager()->format(double(units) / m, currency);
    };

    if (v >= turn->amountCeiling) {
        // The ceiling itself is already too much, so the message names one unit less: with a
        // ceiling of 10000, 10000 is refused and the stated maximum is 9999 units. This is tested
        // first and so holds for every betting type.
        setTypedValidity(false, limit(String::max(), turn->amountCeiling - 1));
    } else if (t->isPotLimit()) {
        // Both pot-limit bounds are themselves allowed: with minBet 200 and maxPotBet 700, both
        // 200 and 700 pass, while 199 and 701 are refused.
        if (v < turn->minBet)
            setTypedValidity(false, limit(String::min(), turn->minBet));
        else if (v > turn->maxPotBet)
            setTypedValidity(false, limit(String::max(), turn->maxPotBet));
        else
            setTypedValidity(true, QString());
    } else if (t->isFixedLimit()) {
        // Fixed limit offers no typed amount: validity stays as it is.
    } else if (v < turn->minBet) {
        setTypedValidity(false, limit(String::min(), turn->minBet));
    } else if (!turn->isBet && v > turn->maxRaise) {
        // maxRaise binds raises only; for an opening bet the ceiling tested above is the sole
        // upper limit.
        setTypedValidity(false, limit(String::max(), turn->maxRaise));
    } else {
        setTypedValidity(true, QString());
    }
    // A whole amount goes to the manager even when refused; its answer moves the slider and the
    // bet title, never the field being typed in.
    if (manager_)
        manager_->setTypedAmount(v);
}

// ---------------------------------------------------------------------------------------------
// Manager answers, theme, hover

void BettingView::betValueChanged()
{
    const BetManager* m = manager_;
    if (!m)
        return;
    // Without a turn in the manager the title falls back to the raise wording.
    const bool isBet = m->turn() && m->turn()->isBet;
    setTitle(betButton_, (isBet ? String::bet() : String::raise()) + String::newLine() + m->currentAmountText());
    slider_->setDoubleValue(m->sliderValue());
    // The field is rewritten only when the player is not typing in it, or his digits would be
    // replaced under the cursor. Validity is set after the text, so it stands over anything the
    // text change may have caused.
    if (!amountTextField_->isEditing()) {
        amountTextField_->textField()->setText(m->amountFieldText());
        setTypedValidity(true, QString());
    }
}

void BettingView::themeChange()
{
    // Setting the hover state makes a BetButton choose its picture again, which is how the new
    // theme's images reach the buttons.
    for (BetButton* b : {foldButton_, callButton_, betButton_, betButtonA_, betButtonB_, maxButton_})
        b->setHovered(false);
    minusButton_->setBgImage(SkinImages::bottomBarMinus());
    plusButton_->setBgImage(SkinImages::bottomBarPlus());
}

void BettingView::setHoveredCell(BetButton* button)
{
    // Mouse moves arrive in quick succession, so nothing is redrawn while the pointer stays on the
    // same button. Null means that no button is hovered.
    if (hoveredCell_ == button)
        return;
    if (hoveredCell_)
        hoveredCell_->setHovered(false);
    hoveredCell_ = button;
    if (button)
        button->setHovered(true);
}

// The point must be in the bar's coordinates, because geometry() gives a button's frame within its
// parent, the bar.
void BettingView::updateHover(const QPoint& p)
{
    // The last button whose frame holds the point wins; hidden buttons take part too.
    BetButton* hit = nullptr;
    for (BetButton* b : {callButton_, foldButton_, betButton_, betButtonA_, betButtonB_, maxButton_})
        if (b->geometry().contains(p))
            hit = b;
    setHoveredCell(hit);
}

bool BettingView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove) {
        if (auto* w = qobject_cast<QWidget*>(watched)) {
            const auto* me = static_cast<QMouseEvent*>(event);
            // A control reports the position within itself, so it is mapped to the bar first. The
            // event is only observed, and the control still gets it.
            updateHover(w->mapTo(this, me->position().toPoint()));
        }
    }
    return BaseView::eventFilter(watched, event);
}

void BettingView::mouseMoveEvent(QMouseEvent* event)
{
    // Serves the bare parts of the bar; moves over the controls come through eventFilter.
    updateHover(event->position().toPoint());
    BaseView::mouseMoveEvent(event);
}

void BettingView::leaveEvent(QEvent* event)
{
    BaseView::leaveEvent(event);
    // No more moves arrive once the pointer is outside, so the last button would stay lit without
    // this.
    setHoveredCell(nullptr);
}

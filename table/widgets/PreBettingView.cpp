/*
 * Lets the player store one choice ahead of the turn, through three boxes that exclude each other.
 * The table's turn holds the state: updatePreActions reads it into captions and ticks, and a tap
 * goes through boxToggled, which writes the choice back. A tap finds its table by the id that the
 * last completed refresh remembered, so before such a refresh it stores nothing. Both directions
 * depend on whether the player's current bet is below the bet to match.
 */
#include "table/widgets/PreBettingView.h"

#include "engine/account/User.h"
#include "engine/account/UserManager.h"
#include "engine/core/Strings.h"
#include "engine/skin/Skin.h"
#include "engine/skin/art/SkinImages.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableManager.h"
#include "table/widgets/PreBetButton.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"

#include <QGraphicsDropShadowEffect>

PreBettingView::PreBettingView(QWidget* parent)
    : BaseView(parent)
    , callAny_(new PreBetButton(this))
    , fold_(new PreBetButton(this))
    , checkCall_(new PreBetButton(this))
{
    callAny_->setObjectName(QStringLiteral("callAny"));
    fold_->setObjectName(QStringLiteral("fold"));
    checkCall_->setObjectName(QStringLiteral("checkCall"));
    callAny_->setCaption(String::callAny().toUpper());
    fold_->setCaption(String::fold());
    checkCall_->setCaption(String::check());
    // The boxes must exist by now, since setupView anchors and connects them.
    finishInit();
}

void PreBettingView::setupView()
{
    addListener(&PreBettingView::themeChange, NotificationNames::themeChanged);
    // Nothing in this class shows the bar again; that is left to its owner.
    setVisible(false);
    setBackgroundColor(Qt::transparent);

    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor::fromRgbF(0, 0, 0, 0.22f));
    shadow->setOffset(1, 2);
    shadow->setBlurRadius(16);
    setGraphicsEffect(shadow);

    if (!Skin::current().offersCallAny)
        callAny_->setVisible(false);

    // The other two boxes take their top, bottom and width from this one, so it needs its
    // constraints even when hidden. In a bar 400 wide each box is 120 wide: fold_ spans 4 to 124,
    // checkCall_ 140 to 260 and callAny_ 276 to 396.
    anchors(callAny_).top.equalToSuperview();
    anchors(callAny_).bottom.equalToSuperview();
    anchors(callAny_).width.equalTo(anchors(this).width).multipliedBy(0.3);
    anchors(callAny_).right.equalToSuperview().offset(-4);

    anchors(fold_).top.equalTo(anchors(callAny_).top);
    anchors(fold_).bottom.equalTo(anchors(callAny_).bottom);
    anchors(fold_).width.equalTo(anchors(callAny_).width);
    anchors(fold_).left.equalToSuperview().offset(4);

    anchors(checkCall_).top.equalTo(anchors(callAny_).top);
    anchors(checkCall_).bottom.equalTo(anchors(callAny_).bottom);
    anchors(checkCall_).width.equalTo(anchors(callAny_).width);
    anchors(checkCall_).centerX.equalToSuperview();

    connect(fold_, &PreBetButton::tapped, this, &PreBettingView::foldTapped);
    connect(callAny_, &PreBetButton::tapped, this, &PreBettingView::callAnyTapped);
    connect(checkCall_, &PreBetButton::tapped, this, &PreBettingView::checkCallTapped);
}

void PreBettingView::updatePreActions(const ActiveTableModel& table)
{
    const auto turn = table.playerTurn;
    const auto user = UserManager::shared()->currentUser;
    // Without a turn, a current user or that user among the table's players, the captions, ticks
    // and remembered table id stay as they were.
    if (!turn || !table.info || !user || !table.info->player(user->id))
        return;
    activeTableID_ = table.tableID;
    callAny_->setCaption(String::callAny().toUpper());

    const auto me = table.info->myPlayer();
    const qint64 myBet = me ? me->currentBet() : 0;
    const bool toCall = table.info->player(user->id)->currentBet() < turn->betToMatch;
    if (toCall) {
        fold_->setCaption(String::fold());
        checkCall_->setCaption(String::call().toUpper() + QStringLiteral("\n(")
                               + turn->callAmountText(table.tableCurrency(), myBet) + QStringLiteral(")"));
    } else {
        fold_->setCaption(String::checkNFold());
        checkCall_->setCaption(String::check());
    }

    // setChecked does not emit tapped, so clearing and ticking the boxes here does not write back
    // to the turn.
    for (PreBetButton* box : {checkCall_, fold_, callAny_})
        box->setChecked(false);
    switch (turn->preAction) {
    case PreAction::callAny: callAny_->setChecked(true); break;
    case PreAction::fold:
    case PreAction::checkElseFold: fold_->setChecked(true); break;
    case PreAction::check:
    case PreAction::call: checkCall_->setChecked(true); break;
    case PreAction::none: break;
    }
}

void PreBettingView::setCaptionFontSize(double size)
{
    for (PreBetButton* box : {callAny_, fold_, checkCall_})
        box->setCaptionSize(size);
}

void PreBettingView::foldTapped() { boxToggled(fold_); }
void PreBettingView::checkCallTapped() { boxToggled(checkCall_); }
void PreBettingView::callAnyTapped() { boxToggled(callAny_); }

void PreBettingView::boxToggled(PreBetButton* box)
{
    const auto table = activeTableID_ ? TableManager::shared()->getActiveTable(*activeTableID_) : nullptr;
    const auto turn = table ? table->playerTurn : nullptr;
    const auto user = UserManager::shared()->currentUser;
    const auto player = table && table->info && user ? table->info->player(user->id) : nullptr;
    if (!turn || !player)
        return;
    // The box has flipped before tapped arrives, so an unticked box here means the player took the
    // choice back, and the bet stored with it is reset too.
    if (!box->isChecked()) {
        turn->setPreAction(PreAction::none);
        turn->setPreActionBetToMatch(0);
        return;
    }
    turn->setPreActionBetToMatch(turn->betToMatch);
    // The other boxes are unticked without reporting a toggle of their own.
    for (PreBetButton* other : {fold_, checkCall_, callAny_})
        if (other != box)
            other->setChecked(false);
    const bool toCall = player->currentBet() < turn->betToMatch;
    // One box stands for two choices: with 20 bet and 50 to match, fold_ stores fold; with 50 bet
    // it stores checkElseFold. updatePreActions ticks fold_ for either.
    if (box == fold_)
        turn->setPreAction(toCall ? PreAction::fold : PreAction::checkElseFold);
    else if (box == checkCall_)
        turn->setPreAction(toCall ? PreAction::call : PreAction::check);
    else
        turn->setPreAction(PreAction::callAny);
}

void PreBettingView::themeChange()
{
    for (PreBetButton* box : {callAny_, fold_, checkCall_})
        box->setBackgroundImage(SkinImages::ctaMainThemed());
}

#include "table/window/TablePopups.h"

#include "engine/account/User.h"
#include "engine/account/UserManager.h"
#include "engine/core/ObservableClass.h"
#include "engine/core/Socket.h"
#include "engine/core/Strings.h"
#include "engine/core/UserDefaults.h"
#include "engine/protocol/Protocol.h"
#include "engine/skin/Skin.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/BetManager.h"
#include "engine/table/ChipsScreenModel.h"
#include "engine/table/DealerStatus.h"
#include "engine/table/HandWinners.h"
#include "engine/table/LobbyTable.h"
#include "engine/table/PlayerNotesUpdates.h"
#include "engine/table/TableInfo.h"
#include "engine/table/TableOffers.h"
#include "engine/tournament/AddonRebuyManager.h"
#include "table/widgets/BuyChipsPopup.h"
#include "table/widgets/DealerPopupView.h"
#include "table/widgets/PlayerCardContainer.h"
#include "table/widgets/PokerCardCell.h"
#include "table/widgets/PokerPlayerCell.h"
#include "table/widgets/PokerTableCardsCollection.h"
#include "table/widgets/SingleCardView.h"
#include "table/widgets/TableQuestionPopup.h"
#include "table/window/PlayerNoteEditor.h"
#include "table/window/TableContainerView.h"
#include "widgets/BetButton.h"
#include "widgets/ImageViews.h"
#include "widgets/Labels.h"
#include "widgets/ViewExtensions.h"
#include "widgets/platform/Anchors.h"
#include "widgets/platform/Animations.h"
#include "widgets/popups/AlertManager.h"
#include "widgets/popups/QivAlertView.h"
#include "widgets/popups/QivMessagePopup.h"

#include <QColor>
#include <QFontMetricsF>
#include <QList>
#include <QRectF>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The toast's text size, the smallest it shrinks to, and the room it keeps from the window's edges.
constexpr double kToastFont = 20;
constexpr double kToastSmallestFont = 9;
constexpr double kToastMargin = 12;
// The toast's veil darkens the whole window: each step of its fade draws the window again (with
// twelve windows open, the veil's steps are a large part of what they draw).
constexpr int kVeilFadeSteps = 4;

// Keeps the toast inside a window of `window` size: a text too large for it is set smaller, step
// by step; one too large even at the smallest size wraps to the window's width. Gives the size
// the toast must then take, none where it takes its own.
std::optional<QSizeF> fitToast(PaddedLabel* label, const QSize& window)
{
    const double maxWidth = window.width() - 2 * kToastMargin;
    const double maxHeight = window.height() - 2 * kToastMargin;
    const auto fits = [&] { return label->sizeHint().width() <= maxWidth && label->sizeHint().height() <= maxHeight; };
    if (maxWidth <= 0 || maxHeight <= 0 || fits())
        return std::nullopt;
    for (double size = kToastFont - 1; size >= kToastSmallestFont; size -= 1) {
        label->setFont(Fonts::customFont(size));
        if (fits())
            return std::nullopt;
    }
    // The lines as the label wraps them at that width, with its padding above and below.
    const int padding = label->sizeHint().height() - label->LabelText::sizeHint().height();
    label->setMaximumNumberOfLines(0);
    label->setLineBreakMode(LineBreakMode::WordWrapping);
    const double height = label->heightForWidth(int(maxWidth)) + padding;
    return QSizeF(maxWidth, std::min(height, maxHeight));
}

// Where a toast of `text` reads with the table still readable: a rectangle inside the window
// (kToastMargin from its edges) that meets none of `keepClear`, as near as may be to the middle of
// the window's upper half, in the largest size that finds one, wrapped in as few lines as it
// can (never inside a word). Nothing when no size finds one.
std::optional<QRectF> freeToastPlace(const QString& text, const QSizeF& window, const QList<QRectF>& keepClear, QFont* chosen)
{
    constexpr double kPadding = 24; // the padded label's, around its text
    constexpr double kInsets = 4;   // a label keeps its text 2 in from either side
    constexpr double kGap = 2;      // from what it stands beside
    const QRectF inside(kToastMargin, kToastMargin, window.width() - 2 * kToastMargin, window.height() - 2 * kToastMargin);
    if (inside.width() <= kPadding + kInsets || inside.height() <= kPadding)
        return std::nullopt;
    const QPointF wanted(window.width() / 2, window.height() / 4);
    const QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (double size = kToastFont; size >= kToastSmallestFont; size -= 1) {
        const QFont font = Fonts::customFont(size);
        const QFontMetricsF metrics(font);
        double longestWord = 0;
        for (const QString& word : words)
            longestWord = std::max(longestWord, metrics.horizontalAdvance(word));
        const double widest = inside.width() - kPadding - kInsets;
        if (longestWord > widest)
            continue;
        const double natural = std::min(metrics.horizontalAdvance(text), widest);
        std::optional<QRectF> best;
        double bestDistance = std::numeric_limits<double>::max();
        for (double textWidth = natural; textWidth >= longestWord - 0.5 && !best; textWidth -= std::max(20.0, natural / 10)) {
            const QStringList lines = labelLines(text, font, textWidth, LineBreakMode::WordWrapping, 0);
            double lineWidth = 0;
            for (const QString& line : lines)
                lineWidth = std::max(lineWidth, metrics.horizontalAdvance(line));
            const QSizeF box(std::ceil(lineWidth + kInsets + kPadding), std::ceil(lines.size() * metrics.lineSpacing() + kPadding));
            if (box.width() > inside.width() || box.height() > inside.height())
                continue;
            // The places worth trying: the wanted one, and beside each thing to keep clear.
            QList<double> xs{wanted.x() - box.width() / 2}, ys{wanted.y() - box.height() / 2};
            for (const QRectF& r : keepClear) {
                xs << r.right() + kGap << r.left() - kGap - box.width();
                ys << r.bottom() + kGap << r.top() - kGap - box.height();
            }
            for (double& x : xs)
                x = std::clamp(x, inside.left(), inside.right() - box.width());
            for (double& y : ys)
                y = std::clamp(y, inside.top(), inside.bottom() - box.height());
            for (const double y : std::as_const(ys))
                for (const double x : std::as_const(xs)) {
                    const QRectF place(QPointF(x, y), box);
                    const QPointF off = place.center() - wanted;
                    const double distance = off.x() * off.x() + off.y() * off.y();
                    if (distance >= bestDistance)
                        continue;
                    if (std::none_of(keepClear.cbegin(), keepClear.cend(), [&](const QRectF& r) { return r.intersects(place); })) {
                        best = place;
                        bestDistance = distance;
                    }
                }
        }
        if (best) {
            *chosen = font;
            return best;
        }
    }
    return std::nullopt;
}

} // namespace

TablePopups::TablePopups(QWidget* root, TableContainerView* table, std::shared_ptr<AlertManager> alerts,
                         ModelLookup model, QObject* parent)
    : QObject(parent), root_(root), table_(table), alerts_(std::move(alerts)), model_(std::move(model))
{
    setObjectName(QStringLiteral("tablePopups"));
}

TablePopups::~TablePopups()
{
    // Shown they are children of the view, hidden they have no parent.
    if (gamePopup_)
        delete gamePopup_.data();
    if (buyChipsPopup_)
        delete buyChipsPopup_.data();
    if (dealerPopUpView_)
        delete dealerPopUpView_.data();
    if (playerNoteEditor_)
        delete playerNoteEditor_.data();
}

std::shared_ptr<const ActiveTableModel> TablePopups::model() const { return model_ ? model_() : nullptr; }

// The popups are made the first time they are asked for: most windows never show them.
TableQuestionPopup* TablePopups::gamePopup() const
{
    if (!gamePopup_)
        gamePopup_ = BaseView::make<TableQuestionPopup>(QSizeF(300, 230));
    return gamePopup_;
}

BuyChipsPopup* TablePopups::buyChipsPopup() const
{
    if (!buyChipsPopup_) {
        buyChipsPopup_ = BaseView::make<BuyChipsPopup>(QSizeF(300, 230));
        buyChipsPopup_->setObjectName(QStringLiteral("buyChipsPopup"));
    }
    return buyChipsPopup_;
}

DealerPopupView* TablePopups::dealerPopUpView() const
{
    if (!dealerPopUpView_) {
        dealerPopUpView_ = BaseView::make<DealerPopupView>(QSizeF(270, 150));
        dealerPopUpView_->setObjectName(QStringLiteral("dealerPopUpView"));
        connect(dealerPopUpView_, &DealerPopupView::tipUpgradeTapped, this, &TablePopups::tipUpgrade);
        connect(dealerPopUpView_, &DealerPopupView::tipChangeTapped, this, &TablePopups::tipChange);
        connect(dealerPopUpView_, &DealerPopupView::closeDealerButtonTapped, this,
                &TablePopups::closeDealerButtonTapped);
        // A popup made late shows the last status that came with a picture.
        if (lastDealerStatus_)
            showLastDealerStatus();
    }
    return dealerPopUpView_;
}

PlayerNoteEditor* TablePopups::playerNoteEditor() const { return playerNoteEditor_; }

// ---------------------------------------------------------------- chips

void TablePopups::buyChipsTapped()
{
    const auto table = model();
    if (!table)
        return;
    if (!table->isTournament())
        showBuyChips(BuyChipsPopup::kOwnRequestSeconds);
    else
        showGamePopup(table->isBreak() ? TableQuestionType::addon : TableQuestionType::rebuy);
}

void TablePopups::showBuyChips(int seconds)
{
    const auto table = model();
    if (!table || buyChipsPopup()->isShown())
        return;
    const ChipsScreenModel limits = table->getChipModel();
    // Chips bought during the hand in play count as at the table already.
    const auto me = table->info ? table->info->myPlayer() : nullptr;
    const double multiplier = table->tableCurrency().multiplier > 0 ? table->tableCurrency().multiplier : 1;
    const double atTable = table->getMyMoney() + (me ? double(me->pendingChips) / multiplier : 0.0);
    if (atTable >= limits.maxBuyIn) {
        showMessage(String::error(), String::maxChips(), root_);
        return;
    }
    const double available = UserManager::shared()->availableCurrencyFor(table->tableCurrency());
    if (limits.minBuyIn > available) {
        if (available != 0 && atTable != 0 && table->imPlaying())
            showGamePopup(TableQuestionType::buyRemainingFunds);
        else
            showMessage(String::error(), table->notEnoughtFundsMessage, root_);
        return;
    }
    buyChipsPopup()->showBuyChips(table, seconds, root_);
}

void TablePopups::buyInRequested(const BuyInRequest& request)
{
    const auto user = UserManager::shared()->currentUser;
    const auto table = model();
    if (!table || !user || table->tableID == TableIDs::replay || !request.playerIDs.contains(user->id))
        return;
    const int seconds = request.seconds;
    if (table->isTournament())
        showGamePopup(TableQuestionType::rebuy, seconds);
    else
        showBuyChips(seconds);
}

// ---------------------------------------------------------------- the window's questions

void TablePopups::showGamePopup(TableQuestionType type, std::optional<int> countdownSeconds)
{
    const auto table = model();
    if (!table)
        return;
    gamePopup()->showGamePopup(type, table->tableID, this, root_, countdownSeconds);
}

bool TablePopups::askToLeave()
{
    const auto table = model();
    if (!table || !table->imPlaying() || table->isReplayerTable())
        return false;
    gamePopup()->showGamePopup(TableQuestionType::leaveTable, table->tableID, this, root_);
    return true;
}

bool TablePopups::isLeaveQuestionShowing() const
{
    return gamePopup_ && gamePopup_->isShowing() && gamePopup_->type() == TableQuestionType::leaveTable;
}

void TablePopups::addonOffered(const AddonOffer& offer)
{
    const auto table = model();
    if (!table || !UserManager::shared()->isMyid(offer.playerID))
        return;
    if (gamePopup_ && gamePopup_->isShowing())
        return; // dropped, not queued
    gamePopup()->showGamePopup(TableQuestionType::addon, table->tableID, this, root_, offer.seconds);
    emit refreshRequested();
}

void TablePopups::showCardsRequested(const ShowCardsRequest& request)
{
    const auto table = model();
    if (!table)
        return;
    if (UserDefaults::autoMuck()) {
        if (table->info)
            Socket::shared()->sendShowCardsForTableWithID(table->tableID, table->info->handNumber, 0);
        return;
    }
    gamePopup()->showGamePopup(TableQuestionType::showCards, table->tableID, this, root_, request.seconds);
}

void TablePopups::gamePopupFirstButtonTapped()
{
    const auto table = model();
    if (!table || !gamePopup_ || !gamePopup_->type())
        return;
    const int tournament = table->info ? table->info->tournamentID.value_or(-1) : -1;
    switch (*gamePopup_->type()) {
    case TableQuestionType::addon:
    case TableQuestionType::rebuy:
        Socket::shared()->buyChips(table->tableID, -1, tournament);
        break;
    default:
        break;
    }
}

void TablePopups::gamePopupSecondButtonTapped()
{
    const auto table = model();
    if (!gamePopup_ || !gamePopup_->type())
        return;
    if (*gamePopup_->type() == TableQuestionType::leaveTable) {
        emit leaveConfirmed();
        return;
    }
    if (!table)
        return;
    const int tournament = table->info ? table->info->tournamentID.value_or(-1) : -1;
    switch (*gamePopup_->type()) {
    case TableQuestionType::addon:
        Socket::shared()->buyChips(table->tableID, 1, tournament);
        AddonRebuyManager::shared()->clearAddon(table->tableID);
        break;
    case TableQuestionType::rebuy:
        Socket::shared()->buyChips(table->tableID, 1, tournament);
        break;
    case TableQuestionType::showCards:
        Socket::shared()->sendShowCardsForTableWithID(table->tableID, table->info ? table->info->handNumber : -1, 1);
        break;
    case TableQuestionType::confirmFold: {
        // A new manager holds no turn until it reads the table's.
        BetManager manager(table->tableID);
        manager.refresh();
        manager.foldConfirmed();
        break;
    }
    case TableQuestionType::buyRemainingFunds: {
        // The whole available balance, in smallest units. Rounded to the nearest unit: a balance
        // such as 0.29 is 28.999... units in binary and would otherwise lose one. No more than
        // the table takes on top of the chips the player has there.
        const Currency currency = table->tableCurrency();
        const double available = UserManager::shared()->availableCurrencyFor(currency);
        const auto me = table->info ? table->info->myPlayer() : nullptr;
        const qint64 room = table->maxBuyInUnits - (me ? me->chipsAtTable() : 0);
        const qint64 amount = std::min(std::llround(available * currency.multiplier), room);
        if (amount > 0)
            Socket::shared()->buyChips(table->tableID, amount, -1);
        break;
    }
    default:
        break;
    }
}

void TablePopups::gamePopupThirdButtonTapped()
{
    const auto table = model();
    if (!table || !gamePopup_ || gamePopup_->type() != TableQuestionType::rebuy)
        return;
    const int tournament = table->info ? table->info->tournamentID.value_or(-1) : -1;
    Socket::shared()->buyChips(table->tableID, 2, tournament);
}

// ---------------------------------------------------------------- tournament re-entry

void TablePopups::showReEntryAlert()
{
    const auto table = model();
    if (!table)
        return;
    auto alert = QivAlertView::create(String::reEntry() + QStringLiteral("?"),
                                      table->summary ? table->summary->reEntryDescription : QString(), 30);
    alert->addCancelButton();
    auto* button = new BetButton();
    button->setObjectName(QStringLiteral("reEntryButton"));
    ButtonTitle title;
    title.text = String::reEntry();
    title.font = Fonts::customFont(13);
    title.color = Qt::white;
    button->setAttributedTitle(title);
    const std::weak_ptr<const ActiveTableModel> weak = table;
    alert->addButton(button, [weak](QivAlertView&) {
        const auto t = weak.lock();
        if (!t)
            return;
        UserDefaults::setValue(QStringLiteral("just_reentry"), true);
        Socket::shared()->toggleRegistrationForTournamentID(t->summary ? t->summary->tableID : t->tableID, 1);
    });
    alerts_->present(alert, root_);
}

// ---------------------------------------------------------------- the dealer

void TablePopups::showDealerPopup()
{
    if (!dealerPopUpView()->isShowing())
        dealerPopUpView_->show(root_);
}

void TablePopups::tipUpgrade()
{
    const auto table = model();
    if (table && table->dealerStatus && table->dealerStatus->upgradeTip.value_or(0) != 0)
        Socket::shared()->tipUpgradeForTableID(table->tableID, *table->dealerStatus->upgradeTip);
    closeDealerButtonTapped();
}

void TablePopups::tipChange()
{
    const auto table = model();
    if (table && table->dealerStatus && table->dealerStatus->changeTip.value_or(0) != 0)
        Socket::shared()->tipChangeForTableID(table->tableID, *table->dealerStatus->changeTip);
    closeDealerButtonTapped();
}

void TablePopups::closeDealerButtonTapped()
{
    if (dealerPopUpView_ && dealerPopUpView_->isShowing())
        dealerPopUpView_->hide();
}

void TablePopups::dealerStatusChanged()
{
    const auto table = model();
    // A status without a picture leaves the popup as it was.
    if (!table || !table->dealerStatus || table->dealerStatus->imageURL.isEmpty())
        return;
    lastDealerStatus_ = table->dealerStatus;
    lastDealerCurrency_ = table->tableCurrency();
    if (dealerPopUpView_) // else made later, with this status
        showLastDealerStatus();
}

void TablePopups::showLastDealerStatus() const
{
    dealerPopUpView_->setTipCurrency(lastDealerCurrency_);
    dealerPopUpView_->setDealerStatus(lastDealerStatus_);
    dealerPopUpView_->updateDealerOptions();
}

// ---------------------------------------------------------------- notes

void TablePopups::editPlayerNote(int playerID)
{
    if (playerNoteEditor_) // one editor at a time
        return;
    const auto user = UserManager::shared()->currentUser;
    auto* editor = BaseView::make<PlayerNoteEditor>(playerID, user ? user->playerNotes.noteText(playerID) : QString());
    playerNoteEditor_ = editor;
    connect(editor, &PlayerNoteEditor::saved, this, [this](int id, const QString& note) {
        if (table_)
            table_->updateSeats();
        PlayerNotesUpdates::sendNote(id, note);
        postNotification(NotificationNames::themeChanged);
    });
    editor->show(root_);
}

void TablePopups::playerNoteCleared()
{
    if (table_)
        table_->updateSeats();
    postNotification(NotificationNames::themeChanged);
}

// ---------------------------------------------------------------- toasts

void TablePopups::showWinnerToast(const std::shared_ptr<HandWinners>& winners)
{
    const auto table = model();
    if (!winners || !table || winners->tableID != table->tableID || !UserDefaults::showWinningAnimation())
        return;
    showToast(winners->message, table->isReplayerTable() ? kReplayWinnerToastSeconds : kWinnerToastSeconds);
}

QList<QRectF> TablePopups::toastKeepClear() const
{
    QList<QRectF> rects;
    QWidget* root = root_;
    if (!root || !table_ || !table_->isVisible())
        return rects;
    const auto in = [root](const QWidget* w) { return QRectF(QRect(w->mapTo(root, QPoint(0, 0)), w->size())); };
    // Every seat shown (its name, stack and picture) and the cards in front of it.
    for (const PokerPlayerCell* cell : table_->playerCells()) {
        if (!cell->isVisible())
            continue;
        rects << in(cell);
        if (cell->cardsView() && cell->cardsView()->isVisible())
            for (const QWidget* card : cell->cardsView()->cardViews())
                if (card && card->isVisible())
                    rects << in(card);
    }
    // The board.
    if (PokerTableCardsCollection* board = table_->communityCardsCollection(); board && board->isVisible())
        for (int i = 0; i < board->numberOfItems(); ++i)
            if (const PokerCardCell* card = board->cell(i); card && card->cardImageView() && card->cardImageView()->isVisible())
                rects << in(card->cardImageView());
    // The tournament's figures, the window's buttons in its corners and the dealer.
    for (const char* name : {"tableExtraDetailView", "buyChipsBtn", "r2TButton", "leaveBtn", "backOrSitoutBtn", "leaveSeatButton", "dealerGirl"})
        if (const auto* w = root->findChild<QWidget*>(QLatin1String(name)); w && w->isVisible())
            rects << in(w);
    return rects;
}

void TablePopups::showToast(const QString& text, double seconds)
{
    QWidget* root = root_;
    if (!root)
        return;
    // A veil over the whole window; the player can still click through it. The veil fades by its
    // own alpha and the text by its own opacity: a fade of the veil with all it holds would draw
    // the whole window once more, off screen, at every step (and again for every change under it).
    auto* veil = new AspectFitImage();
    veil->setObjectName(QStringLiteral("toastVeil"));
    veil->setAttribute(Qt::WA_TransparentForMouseEvents);
    veil->setAlphaSteps(kVeilFadeSteps);
    LayerLook look = veil->viewLayer();
    look.backgroundColor = QColor::fromRgbF(0, 0, 0, 0.2f);
    veil->setViewLayer(look);
    auto* label = new PaddedLabel(text);
    label->setObjectName(QStringLiteral("toastLabel"));
    label->setFont(Fonts::customFont(kToastFont));
    label->setTextColor(Qt::white);
    label->setAlignment(Qt::AlignCenter);
    label->setBackgroundColor(QColor::fromRgbF(0, 0, 0, 0.6f));
    roundCorners(label, 24);
    label->setParent(veil);
    // Over the table it stands where it hides no seat, no card and none of the tournament's
    // figures; where there is none, a quarter of the way down, fitted to the window.
    QFont placedFont;
    const std::optional<QRectF> placed = freeToastPlace(text, QSizeF(root->size()), toastKeepClear(), &placedFont);
    if (placed) {
        label->setFont(placedFont);
        label->setMaximumNumberOfLines(0);
        label->setLineBreakMode(LineBreakMode::WordWrapping);
    }
    const std::optional<QSizeF> fitted = placed ? std::optional<QSizeF>(placed->size()) : fitToast(label, root->size());
    const auto toastSize = [fitted](ViewAnchors& a) {
        if (fitted) {
            a.width.equalTo(fitted->width());
            a.height.equalTo(fitted->height());
        }
    };
    // It waits beyond the right edge, at the height it will stand at.
    anchors(label).left.equalTo(anchors(veil).right);
    if (placed)
        anchors(label).top.equalTo(anchors(veil).top).offset(placed->top());
    else
        anchors(label).centerY.equalTo(anchors(veil).centerY).multipliedBy(0.5);
    if (fitted)
        anchors(label).size(fitted->width(), fitted->height());
    Animations::setOpacity(veil, 0);
    Animations::setOpacity(label, 0);
    veil->setParent(root);
    anchors(veil).pinEdgesToSuperview();
    veil->show();
    veil->raise();
    Anchors::layoutSubtree(veil);

    const QPointer<QWidget> guard(veil);
    Anchors::remakeConstraints(label, [&](ViewAnchors& a) {
        if (placed) {
            a.left.equalTo(anchors(veil).left).offset(placed->left());
            a.top.equalTo(anchors(veil).top).offset(placed->top());
        } else {
            a.centerX.equalTo(anchors(veil).centerX);
            // A quarter of the way down, unless that would put a tall toast's top out of the window.
            a.centerY.equalTo(anchors(veil).centerY).multipliedBy(0.5).priority(LayoutPriority::DefaultHigh);
            a.top.greaterThanOrEqualTo(anchors(veil).top).offset(kToastMargin);
        }
        toastSize(a);
    });
    Animations::group(
        Timing(kToastSlideSeconds),
        [&] {
            Anchors::layoutAnimated(veil, kToastSlideSeconds);
            Animations::fade(veil, 0, 1);
            Animations::fade(label, 0, 1);
        },
        [guard, label, seconds] {
            if (!guard)
                return;
            // It fades where it is: sliding out, it would be cut by the window's edge.
            QTimer::singleShot(int(seconds * 1000), guard, [guard, label] {
                Animations::group(
                    Timing(kToastSlideSeconds),
                    [&] {
                        Animations::fade(guard, std::nullopt, 0);
                        Animations::fade(label, std::nullopt, 0);
                    },
                    [guard] {
                        if (guard)
                            guard->deleteLater();
                    });
            });
        });
}

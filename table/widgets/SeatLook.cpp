/*
 * Works out what one seat shows from the table's model and the viewer, and tells how two such
 * looks differ. SeatViewer::current() gathers the account, the settings and the skin, seatPlayer()
 * finds the player at an index, and seatLookOf() makes a SeatLook of them. partsDifferentFrom()
 * compares two looks and gives one bit for each part that has to be drawn again. The clock is kept
 * as seconds left and a total, from which clockFraction() reckons the bar at a later moment
 * without a new look.
 */
#include "table/widgets/SeatLook.h"

#include "engine/account/User.h"
#include "engine/account/UserManager.h"
#include "engine/core/Strings.h"
#include "engine/core/UserDefaults.h"
#include "engine/table/LobbyTable.h"
#include "engine/skin/Skin.h"
#include "engine/table/GameStatusChange.h"
#include "engine/table/PlayerTurnChange.h"

#include <QRegularExpression>

#include <algorithm>

namespace {
// The hand phase of the table: the live one, else the lobby entry's.
std::optional<int> seatHandPhase(const ActiveTableModel& table)
{
    if (table.gameStatus)
        return table.gameStatus->status.rawValue;
    if (table.summary && table.summary->gameStatus)
        return table.summary->gameStatus->status.rawValue;
    // Without a phase there is no showdown, and the draw mark becomes -1.
    return std::nullopt;
}

bool sameSeatCard(const std::optional<Card>& a, const std::optional<Card>& b)
{
    // Two face-down cards are the same, a face-down and an open one are not. The order of the
    // tests matters: b is read only when both hold a card.
    return a.has_value() == b.has_value() && (!a || a->looksLike(*b));
}
} // namespace

// A snapshot: a change of settings or skin reaches the seats with the next one taken. Without a
// signed-in user the ID and the note colours keep their defaults.
SeatViewer SeatViewer::current(TableSizeClass size)
{
    SeatViewer v;
    if (const auto user = UserManager::shared()->currentUser) {
        v.playerID = user->id;
        v.noteColours = user->playerNotes.colors;
    }
    v.showsEmptySeats = UserDefaults::showEmptySeat();
    v.showsOthersShownHands = Skin::current().showsOthersShownHands;
    v.size = size;
    return v;
}

// No list and an empty list are different. Cards are compared place by place, so the same hand in
// another order counts as changed.
bool SeatCards::operator==(const SeatCards& o) const
{
    if (list.has_value() != o.list.has_value())
        return false;
    if (!list)
        return true;
    if (list->size() != o.list->size())
        return false;
    for (qsizetype i = 0; i < list->size(); ++i)
        if (!sameSeatCard((*list)[i], (*o.list)[i]))
            return false;
    return true;
}

// The player object is compared apart because no part bit stands for it: two looks can be unequal
// while partsDifferentFrom() gives 0.
bool SeatLook::operator==(const SeatLook& o) const { return player == o.player && partsDifferentFrom(o) == 0; }

// One field may mark several parts: empty touches the badges, the frame and the places. A field
// added to SeatLook needs a mark here, or a change in it alone goes unseen and the seat is not
// drawn again.
unsigned SeatLook::partsDifferentFrom(const SeatLook& o) const
{
    unsigned parts = 0;
    const auto mark = [&parts](bool differs, unsigned part) {
        if (differs)
            parts |= part;
    };
    mark(hidden != o.hidden || faded != o.faded, visibilityPart);
    mark(avatarKind != o.avatarKind || avatar != o.avatar, avatarPart);
    mark(toolTip != o.toolTip, toolTipPart);
    mark(name != o.name || detailKind != o.detailKind || detail != o.detail || textSize != o.textSize, textsPart);
    mark(empty != o.empty || dealer != o.dealer || pro != o.pro || note != o.note || noteColour != o.noteColour
             || bounty != o.bounty || !(currency == o.currency) || currency.multiplier != o.currency.multiplier,
         badgesPart);
    mark(draws != o.draws || drawMark != o.drawMark, drawsPart);
    mark(!(cards == o.cards) || cardsShown != o.cardsShown, cardsPart);
    mark(empty != o.empty || frame != o.frame, framePart);
    mark(acting != o.acting || clockSeconds != o.clockSeconds || clockTotal != o.clockTotal || timebank != o.timebank,
         clockPart);
    // Only what moves or resizes items counts here. Another name leaves the places alone, while a
    // name appearing or vanishing switches between the seated and the empty layout; likewise the
    // number of cards matters, not which they are.
    mark(size != o.size || empty != o.empty || name.isEmpty() != o.name.isEmpty() || draws != o.draws
             || cards.count() != o.cards.count() || ownCards != o.ownCards || textSize != o.textSize
             || holeCardHeight != o.holeCardHeight || cardScale != o.cardScale || cardLift != o.cardLift
             || noteSize != o.noteSize,
         placesPart);
    return parts;
}

// `later` is the time passed since the look was made, in seconds. With 15 of 30 seconds left the
// fraction is 0.5; 6 seconds later it is 9 / 30 = 0.3, and after 20 seconds the negative result is
// held at 0.
double SeatLook::clockFraction(double later) const
{
    const double f = clockTotal > 0 ? clockSeconds / clockTotal : 0;
    if (!(f >= 0 && f <= 1))
        return 0; // NaN and anything out of range: no bar
    // Written as a negation so that NaN, like 0 and negative times, gives the fraction at the
    // start.
    if (!(later > 0))
        return f;
    return std::clamp((clockSeconds - later) / clockTotal, 0.0, f);
}

// Phases other than the first two draws share mark 2. The caller handles an unknown phase itself,
// with -1.
int drawMarkFor(int gameStatus)
{
    switch (gameStatus) {
    case GameStatusType::firstDraw: return 0;
    case GameStatusType::secondDraw: return 1;
    default: return 2;
    }
}

// The player's own seat number comes first; if none matches, the list entry at that position is
// taken. That entry may be null, which seatLookOf() turns into Player::empty().
std::shared_ptr<Player> seatPlayer(const ActiveTableModel& table, int seatIndex)
{
    if (!table.info || seatIndex < 0 || seatIndex >= table.info->players.size())
        return nullptr;
    const auto& players = table.info->players;
    for (const auto& p : players)
        if (p && p->seatNumber == seatIndex)
            return p;
    return players[seatIndex];
}

// Fills the look in stages: what holds for any seat, then whether it shows, then the player. An
// empty seat returns before the last stage, so its cards, draws, badges and clock keep their
// defaults.
SeatLook seatLookOf(const ActiveTableModel& table, const std::shared_ptr<Player>& player, bool acting,
                    const SeatViewer& viewer)
{
    SeatLook look;
    look.size = viewer.size;
    look.textSize = bySize(SeatLook::kTextSizes, viewer.size);
    look.holeCardHeight = bySize(SeatLook::kHoleCardHeights, viewer.size);
    look.noteSize = bySize(SeatLook::kNoteSizes, viewer.size);
    look.cardLift = bySize(SeatLook::kCardLifts, viewer.size);
    look.currency = table.tourneyCurrency();
    look.acting = acting;
    // The look holds the player, so the reference below stays valid while it is filled.
    look.player = player ? player : Player::empty();
    const Player& p = *look.player;
    // This is about the viewer sitting anywhere at the table, not about the seat being described.
    const bool seated = table.info && table.info->player(viewer.playerID) != nullptr;
    const bool replay = table.isReplayerTable();
    const std::optional<int> phase = seatHandPhase(table);

    // The seat shows by the table's rules: a replay only its players, a tournament never an
    // empty seat, a cash table its empty seats unless the viewer sits (or wants them shown).
    look.empty = p.playerID == 0;
    if (replay)
        look.hidden = look.empty;
    else if (viewer.showsEmptySeats)
        look.hidden = look.empty && table.isTournament();
    else
        look.hidden = look.empty && (table.isTournament() || seated);
    look.faded = look.empty && replay;
    const auto turn = table.playerTurn;
    // Without a turn that has a total, the table's speed gives the full time the bar is measured
    // against.
    look.clockTotal = turn && turn->totalTime > 0 ? turn->totalTime : GameSpeedType(table.speed).getTimeToPlay();

    // Either sign is enough: no player ID, or a player whose status is empty.
    if (look.empty || p.status.ordinal == PlayerStatus::empty) {
        // An empty seat invites to take it, in the same frame whether the viewer sits or not.
        look.empty = true;
        look.frame = QStringLiteral("take_a_seat");
        if (seated)
            look.name = String::empty();
        else
            look.name = table.isTournament() ? QString() : String::takeASeat();
        // A viewer who already sits but wants empty seats shown gets the plain placeholder instead
        // of the invitation.
        look.avatarKind = seated && viewer.showsEmptySeats ? SeatLook::Avatar::placeholder : SeatLook::Avatar::takeASeat;
        return look;
    }

    look.name = p.playerName;
    look.toolTip = p.realName;
    look.avatarKind = p.avatar.size() < 2 ? SeatLook::Avatar::placeholder : SeatLook::Avatar::player;
    if (look.avatarKind == SeatLook::Avatar::player)
        look.avatar = p.avatar;
    look.frame = Player::backgroundImageNameFor(p, acting);
    look.dealer = p.isDealer;
    look.pro = p.isPro;
    look.note = p.hasNote;
    look.noteColour = viewer.noteColours.value(p.playerID, -1);
    look.bounty = p.bounty;
    // ID 0 stands for nobody, so a viewer without an account owns no cards.
    look.ownCards = viewer.playerID != 0 && p.playerID == viewer.playerID;
    look.cardScale = look.ownCards ? bySize(SeatLook::kOwnCardScales, viewer.size) : 1.0;
    // The player's own cards end on the seat's top, in front of it; others' reach the lift above it.
    look.cardLift = look.ownCards ? 0.0 : look.cardLift;

    if (p.cards) {
        QList<std::optional<Card>> list;
        // A face-down card stays in the list as an entry without a value, so the row keeps its
        // full count: two backs give two empty entries.
        for (const Card& c : *p.cards)
            list.append(c.isBack() ? std::nullopt : std::optional<Card>(c));
        look.cards.list = list;
    }
    // A folded hand goes to the table; a replay shows every hand still held.
    look.cardsShown = !p.isFolded && (replay || p.hasCards());

    if (table.tripleDrawValues.contains(p.playerID)) {
        look.draws = table.tripleDrawValues.value(p.playerID);
        look.drawMark = phase ? drawMarkFor(*phase) : -1;
    }

    const bool showdown = phase && *phase == GameStatusType::showdown;
    // The order sets what wins when several hold: a shown hand comes before sitting out, then
    // disconnected, then all-in, and the stack is what remains. A player who is all-in and
    // disconnected is thus shown as disconnected.
    if (viewer.showsOthersShownHands && showdown && !p.isFolded && p.handStrength && !look.ownCards) {
        look.detailKind = SeatLook::Detail::shownHand;
        look.detail = p.handStrength->name();
    } else if (p.status.ordinal == PlayerStatus::sitOut) {
        // On one line: a word the language splits over the button's two lines with a hyphen
        // ("Aus-" over "setzen") is joined whole, not written "AUS-SETZEN".
        QString text = String::sitout();
        // Carriage returns go first, so that a hyphen before a Windows line end also matches the
        // pattern below.
        text.remove(QLatin1Char('\r'));
        // Only a small letter after the break marks a split word, so a hyphen before a capital
        // stays. The capitals must therefore come after this step, or nothing would match.
        static const QRegularExpression hyphenBreak(QStringLiteral("-\\n(?=\\p{Ll})"));
        text.replace(hyphenBreak, QString());
        text.remove(QLatin1Char('\n'));
        look.detailKind = SeatLook::Detail::status;
        look.detail = text.toUpper();
    } else if (p.status.ordinal == PlayerStatus::disconnected) {
        look.detailKind = SeatLook::Detail::status;
        look.detail = String::disconnect();
    } else if (p.isAllIn) {
        look.detailKind = SeatLook::Detail::allIn;
        look.detail = String::allIn();
    } else {
        look.detailKind = SeatLook::Detail::stack;
        look.detail = table.chipsText(p.chips, true);
    }

    // The clock runs at the acting seat while the table's turn names its player, until the showdown.
    if (acting && !showdown) {
        // The turn is asked first, and the turn for returning cards only when the first names
        // someone else or is missing. The time bank is taken from the first alone.
        if (turn && turn->playerID == p.playerID) {
            look.clockSeconds = turn->secondsToPlay;
            look.timebank = turn->isTimebank;
        } else if (const auto draw = table.playerReturnCardsTurn; draw && draw->playerID == p.playerID) {
            look.clockSeconds = draw->secondsToPlay;
        }
    }
    return look;
}

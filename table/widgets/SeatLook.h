#pragma once

// What one seat of a table shows, as one value: the player or the empty seat's invitation, the
// stack or status line, the hole cards, the clock, the badges and the sizes of the size class.
// seatLookOf computes it from the table, the seat's player and the viewer alone (the logged-in
// player, his options and the skin's traits come in as a SeatViewer), so that the same inputs
// always draw the same seat and the look is checked without any widget. The seat view only shows
// it (PokerPlayerCell::showLook) and draws nothing again for the look it already shows.

#include "engine/core/Currency.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/Card.h"
#include "engine/table/Player.h"
#include "table/widgets/TableSizeClass.h"

#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <memory>
#include <optional>

// Who looks at the table, and how.
struct SeatViewer {
    int playerID = 0;                   // the logged-in player; 0 when nobody is
    bool showsEmptySeats = false;       // his option: empty seats stay shown while he sits
    bool showsOthersShownHands = true;  // the skin's trait: another's shown hand in place of his stack
    QHash<int, int> noteColours;        // the colour of his note on each player (by player id)
    TableSizeClass size = TableSizeClass::medium;

    // The logged-in player, his options and the current skin.
    static SeatViewer current(TableSizeClass size);
    bool operator==(const SeatViewer&) const = default;
};

// The hole cards a seat shows, face-down ones as nothing; compared by how they are drawn.
struct SeatCards {
    std::optional<QList<std::optional<Card>>> list; // nothing: no cards dealt to the seat
    bool operator==(const SeatCards& o) const;
    int count() const { return list ? int(list->size()) : 0; }
};

struct SeatLook {
    // Sizes by size class (verySmall, small, medium, big).
    static constexpr std::array<double, 4> kTextSizes {6.5, 9, 11, 13};
    static constexpr std::array<double, 4> kHoleCardHeights {30, 40, 50, 65};
    static constexpr std::array<double, 4> kCardLifts {3, 3.4, 6, 6};
    static constexpr std::array<double, 4> kNoteSizes {20, 30, 30, 30};
    // The player's own hole cards: this much larger than the others', whole above his seat and
    // in front of it, so he reads them at a glance.
    static constexpr std::array<double, 4> kOwnCardScales {1.6, 1.35, 1.35, 1.35};

    // The seat's place on the table is not drawn at all.
    bool hidden = false;
    // No player: the empty seat (while the viewer sits) or the invitation to take it.
    bool empty = true;
    // An empty seat of a replay keeps its place but is drawn transparent.
    bool faded = false;
    std::shared_ptr<Player> player; // the seat's player (an empty one for an empty seat)

    // The frame art's name; an empty seat under the pointer shows the hover frame instead.
    QString frame;
    enum class Avatar { player, placeholder, takeASeat };
    Avatar avatarKind = Avatar::takeASeat;
    QString avatar; // the player's avatar name, with Avatar::player

    QString name;
    // The line under the name: the stack, "All-in", a status, or another player's shown hand.
    enum class Detail { none, stack, allIn, status, shownHand };
    Detail detailKind = Detail::none;
    QString detail;
    QString toolTip;

    SeatCards cards;
    bool cardsShown = false;
    bool ownCards = false; // the viewer's: larger, in front of the seat

    bool dealer = false, pro = false, note = false;
    int noteColour = -1;
    int bounty = 0; // smallest units of `currency`; 0 shows none
    Currency currency;
    QList<int> draws; // the draw counts of a draw game
    int drawMark = -1; // which draw count is the current one (-1: none)

    // The clock while the seat acts and the turn is its player's: seconds left of `clockTotal`.
    bool acting = false;
    double clockSeconds = 0;
    double clockTotal = 13;
    bool timebank = false;

    TableSizeClass size = TableSizeClass::medium;
    double textSize = 11, holeCardHeight = 50, cardScale = 1, cardLift = 6, noteSize = 30;

    bool operator==(const SeatLook& o) const;

    // The parts of a look that a seat draws each on its own: a seat showing a new look draws
    // again only the parts in which it differs from the one shown. Every field of the look
    // belongs to at least one part (the player only to none: he is named by the texts).
    enum Part : unsigned {
        visibilityPart = 1 << 0, // hidden, faded
        avatarPart = 1 << 1,     // avatarKind, avatar
        toolTipPart = 1 << 2,    // toolTip
        textsPart = 1 << 3,      // name, detailKind, detail, text size
        badgesPart = 1 << 4,     // empty, dealer, pro, note, noteColour, bounty, currency
        drawsPart = 1 << 5,      // draws, drawMark
        cardsPart = 1 << 6,      // cards, cardsShown
        framePart = 1 << 7,      // empty, frame
        clockPart = 1 << 8,      // acting, clockSeconds, clockTotal, timebank
        placesPart = 1 << 9,     // what the items' places depend on: seated, sizes, draws, the cards' row
    };
    // The parts in which this look differs from `o` (0: the seat draws both alike).
    unsigned partsDifferentFrom(const SeatLook& o) const;
    // The room counts the clock down in ticks of this many seconds.
    static constexpr double kClockTickSeconds = 1;
    // The clock's fraction still to run, in [0, 1] (0 when no clock runs); `later` seconds on,
    // when no tick has come since (never more than now, never below 0).
    double clockFraction(double later = 0) const;
};

// The player a seat index shows: the one seated there, else the table's entry at that index.
std::shared_ptr<Player> seatPlayer(const ActiveTableModel& table, int seatIndex);

// The look of a seat holding `player` (null or empty for an empty seat); `acting` tells whether
// the table marks the seat as the one to act.
SeatLook seatLookOf(const ActiveTableModel& table, const std::shared_ptr<Player>& player, bool acting,
                    const SeatViewer& viewer);

// The hand phase that marks each draw: first draw, second draw, anything else the third.
int drawMarkFor(int gameStatus);

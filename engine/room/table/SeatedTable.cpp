/*
 * Takes a player's move, from the client or made by the table itself, checks it against seat,
 * turn, amount and kind, and hands it to the hand through the virtual take(). Both act() and the
 * public form of move() end in the private move(), which stops at the first fault, warns the
 * player with one text and returns false. The two refusal() overloads word the faults found before
 * the hand sees the move and the errors the hand returns. Seat and turn are read afresh from
 * state() and handEngine() at each call; nothing is kept here between moves.
 */
#include "engine/room/table/SeatedTable.h"

#include "engine/room/poker/HandEngine.h"
#include "engine/room/table/TableState.h"

namespace room::table {

using poker::ActionType;

namespace {

// The hand's move for a player's move on the wire; none for the forced bets, which only the
// dealer posts.
std::optional<ActionType> moveType(wire::Action action)
{
    // The forced bets are listed instead of being left to a default, so a compiler that checks
    // switches over enumerations can point out a new wire action with no case here.
    switch (action) {
    case wire::Action::fold: return ActionType::Fold;
    case wire::Action::check: return ActionType::Check;
    case wire::Action::call: return ActionType::Call;
    case wire::Action::bet: return ActionType::Bet;
    case wire::Action::raise: return ActionType::Raise;
    case wire::Action::allIn: return ActionType::AllIn;
    case wire::Action::smallBlind:
    case wire::Action::bigBlind:
    case wire::Action::ante:
    case wire::Action::straddle:
    case wire::Action::deadBlind: break;
    }
    // A value outside the enumeration lands here too; move() answers the empty result as
    // unknownAction.
    return std::nullopt;
}

} // namespace

SeatedTable::~SeatedTable() = default;

int SeatedTable::tableID() const { return state().def.id; }

int SeatedTable::seatOf(int playerID) const { return state().seatOf(playerID); }

int SeatedTable::seatToMove() const
{
    const poker::HandEngine& engine = handEngine();
    // The engine is asked for its actor only while a hand runs, so whatever it holds between hands
    // is not told as a turn.
    return engine.inProgress() ? engine.actor() : -1;
}

RoomText SeatedTable::refusal(Fault fault)
{
    switch (fault) {
    case Fault::notSeated: return RoomText("ROOM.NOT_SEATED");
    case Fault::notYourTurn: return RoomText("ROOM.NOT_YOUR_TURN");
    case Fault::invalidAmount: return RoomText("ROOM.INVALID_AMOUNT");
    case Fault::unknownAction: return RoomText("ROOM.UNKNOWN_ACTION");
    }
    return {};
}

RoomText SeatedTable::refusal(poker::ActionError error)
{
    using poker::ActionError;
    switch (error) {
    // None gives an empty text, which is never shown: move() compares the error with None before
    // it asks for a text.
    case ActionError::None: return {};
    case ActionError::NoHandInProgress: return RoomText("ROOM.ACTION_NOT_EXPECTED");
    case ActionError::NotYourTurn: return RoomText("ROOM.ACTION_NOT_YOUR_TURN");
    case ActionError::CannotCheck: return RoomText("ROOM.ACTION_CANNOT_CHECK");
    case ActionError::RaiseNotAllowed: return RoomText("ROOM.ACTION_NO_RAISE");
    case ActionError::BelowMinimum: return RoomText("ROOM.ACTION_BELOW_MINIMUM");
    case ActionError::AboveMaximum: return RoomText("ROOM.ACTION_ABOVE_MAXIMUM");
    case ActionError::InvalidAmount: return RoomText("ROOM.ACTION_INVALID_AMOUNT");
    case ActionError::InvalidDraw: return RoomText("ROOM.ACTION_INVALID_DRAW");
    }
    return {};
}

// An action without a move type still goes on to move(), so that a wrong seat, turn or amount is
// told before the unknown action.
bool SeatedTable::act(int playerID, wire::Action action, qint64 amount) { return move(playerID, moveType(action), amount); }

bool SeatedTable::move(int playerID, const poker::Action& action) { return move(playerID, action.type, action.amount); }

bool SeatedTable::move(int playerID, std::optional<ActionType> type, qint64 amount)
{
    const int seat = seatOf(playerID);
    const poker::HandEngine& engine = handEngine();
    std::optional<Fault> fault;
    // The order decides which fault is told when a move has several. The seat comes first also
    // because actor() may be -1, as it is during a draw: a player without a seat, -1 as well,
    // would otherwise pass the turn test.
    if (seat < 0)
        fault = Fault::notSeated;
    else if (!engine.inProgress() || engine.actor() != seat)
        fault = Fault::notYourTurn;
    else if (amount < 0 || amount > maxAmount)
        fault = Fault::invalidAmount;
    else if (!type)
        fault = Fault::unknownAction;
    if (fault) {
        warn(playerID, refusal(*fault));
        return false;
    }
    // The type can be read here only because an empty one was refused above. Amounts 0 and
    // maxAmount both pass the range test; whether the amount suits the betting is for the hand to
    // say.
    const poker::ActionError error = take(seat, poker::Action{*type, amount});
    if (error != poker::ActionError::None) {
        warn(playerID, refusal(error));
        return false;
    }
    return true;
}

} // namespace room::table

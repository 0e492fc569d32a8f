#pragma once

// Why money moved: the kind of a row of the room's ledger, as the room writes it and as a row
// of the player's cashier history carries it ("kind"). Plain C++ with no Qt, shared by the room
// and the engine like the other wire names. Every kind that moves a player's money is in
// playerKinds, and so in his history; a new kind is added there.

#include <array>
#include <string_view>

namespace wire::ledger {

// The cashier.
inline constexpr std::string_view deposit = "deposit";
inline constexpr std::string_view withdrawal = "withdrawal";                   // to a pending withdrawal
inline constexpr std::string_view withdrawalCancelled = "withdrawalCancelled"; // back from it
inline constexpr std::string_view withdrawalPaid = "withdrawalPaid";           // from it to the gateway
inline constexpr std::string_view transfer = "transfer";
// Gifts and codes.
inline constexpr std::string_view gift = "gift";
inline constexpr std::string_view rakeback = "rakeback";
inline constexpr std::string_view bonus = "bonus";
inline constexpr std::string_view promo = "promo";
// Cash tables.
inline constexpr std::string_view toTable = "toTable";
inline constexpr std::string_view fromTable = "fromTable";
inline constexpr std::string_view tableReturn = "tableReturn"; // chips left at tables when the room stopped
inline constexpr std::string_view bankroll = "bankroll";       // a computer player's money
// Tournaments.
inline constexpr std::string_view tournamentBuyIn = "tournamentBuyIn";
inline constexpr std::string_view tournamentFee = "tournamentFee";
inline constexpr std::string_view tournamentRebuy = "tournamentRebuy";
inline constexpr std::string_view tournamentRefund = "tournamentRefund";
inline constexpr std::string_view tournamentPrize = "tournamentPrize";
inline constexpr std::string_view tournamentBounty = "tournamentBounty";
inline constexpr std::string_view tournamentCalledOff = "tournamentCalledOff";
inline constexpr std::string_view tournamentReturn = "tournamentReturn"; // held money when the room stopped
// A new account's money, and an older version's balances taken over; a balance set by hand.
inline constexpr std::string_view opening = "opening";
inline constexpr std::string_view imported = "import";
inline constexpr std::string_view adjustment = "adjustment";

// The kinds that move money into or out of a player's wallet: his cashier history.
inline constexpr std::array playerKinds{deposit,          withdrawal,      withdrawalCancelled, transfer,
                                        gift,             rakeback,        bonus,               promo,
                                        toTable,          fromTable,       tableReturn,         bankroll,
                                        tournamentBuyIn,  tournamentFee,   tournamentRebuy,     tournamentRefund,
                                        tournamentPrize,  tournamentBounty, tournamentCalledOff, tournamentReturn,
                                        opening,          imported,        adjustment};

} // namespace wire::ledger

/*
 * Decides whether a computer player speaks, from which seat and with which words; nothing is sent
 * from here. Both entry points first rule out events or texts that call for no words, then roll
 * the chance, and only then draw a speaker and a phrase, returning nullopt when nothing is to be
 * said. All draws come from the caller's generator, so adding or reordering a draw changes
 * everything drawn from it afterwards.
 */
#include "engine/room/chat/ComputerChat.h"

#include <QRegularExpression>
#include <QStringList>

namespace room::chat {

using namespace poker;

namespace {

// A percent of 0 or less returns without drawing a number. Draws run from 0 to 99, so 25 passes on
// 0 to 24 and 100 passes on every draw.
bool chance(int percent, std::mt19937_64& random)
{
    return percent > 0 && int(std::uniform_int_distribution<int>(0, 99)(random)) < percent;
}

// The list must not be empty, since the range would then be 0 to -1.
QString pick(const QStringList& words, std::mt19937_64& random)
{
    return words.at(std::uniform_int_distribution<int>(0, int(words.size()) - 1)(random));
}

// A computer player seated at the table (dealt in this hand, when asked), other than `except`.
std::optional<int> anyComputer(const table::TableState& state, bool dealt, const QList<int>& except, std::mt19937_64& random)
{
    QList<int> seats;
    for (int i = 0; i < state.def.seats && i < int(state.seats.size()); ++i) {
        const auto& s = state.seats[std::size_t(i)];
        // state.hand is read only when dealt is asked for, so a caller that does not ask needs no
        // hand entry for the seat.
        if (s.playerID != 0 && s.computer && !except.contains(i) && (!dealt || state.hand[std::size_t(i)].dealt))
            seats << i;
    }
    if (seats.isEmpty())
        return std::nullopt;
    return seats.at(std::uniform_int_distribution<int>(0, int(seats.size()) - 1)(random));
}

} // namespace

std::optional<ComputerLine> computerLineAfter(const table::TableState& state, const HandEvent& event, int percent,
                                              std::mt19937_64& random)
{
    const auto* won = std::get_if<PotWonEvent>(&event);
    // The chance is rolled last, so other events and pots won without a showdown draw nothing from
    // random.
    if (!won || !won->showdown || won->winners.empty() || !chance(percent, random))
        return std::nullopt;
    QList<int> winners;
    for (const Payout& p : won->winners)
        winners << p.seat;
    // Half the time the winner thanks the table, otherwise one who lost the pot says so.
    const int winner = winners.first();
    // Only the first winner of a split pot may speak. The coin is tossed only for a computer
    // winner; a human one leaves the word to the losers.
    const bool winnerSpeaks = state.seats[std::size_t(winner)].computer && std::uniform_int_distribution<int>(0, 1)(random) == 0;
    if (winnerSpeaks)
        return ComputerLine{winner, pick({QStringLiteral("ty"), QStringLiteral("nice pot"), QStringLiteral("I'll take it"),
                                          QStringLiteral("finally!")}, random)};
    QList<int> loser;
    // A loser here reached the showdown without folding and has no share in this pot. If seats 1,
    // 3 and 5 are left, 3 wins and 5 is human, only seat 1 can speak.
    for (int i = 0; i < state.def.seats && i < int(state.hand.size()); ++i)
        if (state.hand[std::size_t(i)].dealt && !state.hand[std::size_t(i)].folded && !winners.contains(i)
            && state.seats[std::size_t(i)].computer)
            loser << i;
    if (loser.isEmpty())
        return std::nullopt;
    const int seat = loser.at(std::uniform_int_distribution<int>(0, int(loser.size()) - 1)(random));
    return ComputerLine{seat, pick({QStringLiteral("nh"), QStringLiteral("wp"), QStringLiteral("unlucky me"),
                                    QStringLiteral("gg, well played")}, random)};
}

std::optional<ComputerLine> computerReplyTo(const table::TableState& state, int fromPlayerID, const QString& text, int percent,
                                            std::mt19937_64& random)
{
    // The word boundaries keep "hi" from being found inside "this".
    static const QRegularExpression greeting(QStringLiteral(R"(\b(hi|hello|hey|gl|good luck)\b)"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression praise(QStringLiteral(R"(\b(nh|nice hand|wp|well played|gg)\b)"),
                                           QRegularExpression::CaseInsensitiveOption);
    const int from = state.seatOf(fromPlayerID);
    // A negative seat passes this check, so a writer without a seat can be answered too.
    if (from >= 0 && state.seats[std::size_t(from)].computer)
        return std::nullopt; // computer players do not talk among themselves
    QStringList words;
    // Greetings are tried before praise, so "gg, hello" is answered as a greeting.
    if (greeting.match(text).hasMatch())
        words = {QStringLiteral("hi"), QStringLiteral("gl"), QStringLiteral("hey, gl all"), QStringLiteral("hello")};
    else if (praise.match(text).hasMatch())
        words = {QStringLiteral("ty"), QStringLiteral("thx"), QStringLiteral(":)")};
    if (words.isEmpty() || !chance(percent, random))
        return std::nullopt;
    const auto seat = anyComputer(state, false, {from}, random);
    if (!seat)
        return std::nullopt;
    return ComputerLine{*seat, pick(words, random)};
}

} // namespace room::chat

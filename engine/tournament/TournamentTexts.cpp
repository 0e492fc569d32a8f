/*
 * Tells whether and how the user can register for a tournament in the lobby, writes its texts and
 * takes in the details the room sends. The lobby texts are HTML, and names and values are escaped
 * before they go between tags, since a name with < or & would break the markup. update stores the
 * details and prepareDetails then fills in missing ranks, so it has to run after update. The
 * closing functions work on an open table instead and give plain text with newlines.
 */
#include "engine/table/LobbyTable.h"

#include "engine/account/UserManager.h"
#include "engine/cashier/CurrencyManager.h"
#include "engine/cashier/Ticket.h"
#include "engine/core/Amount.h"
#include "engine/core/Strings.h"
#include "engine/skin/Skin.h"
#include "engine/tournament/TournamentInfo.h"
#include "engine/tournament/TournamentResult.h"
#include "engine/table/ActiveTableModel.h"

#include <QLocale>

// The tournament side of a lobby entry: its registration state, the texts the tournament screens
// show and the room's details.

namespace {
// Writes an amount in the tournament's own currency, not in chips: 1500 units at a multiplier of
// 100 are formatted as 15.
QString money(qint64 units, const std::optional<int>& currencyID)
{
    const Currency c = Skin::shared()->currency(currencyID);
    return CurrencyManager::manager()->formatAmount(c.multiplier > 0 ? double(units) / c.multiplier : double(units), true, false,
                                                    false, c);
}

QString htmlOfTournamentText(const QString& text) { return text.toHtmlEscaped(); }

// One "caption: value" line.
QString line(const QString& caption, const QString& value)
{
    // Both texts go into a single arg call; chained calls would also replace a %2 that happens to
    // stand in the caption.
    return QStringLiteral("%1: <b>%2</b>").arg(htmlOfTournamentText(caption), htmlOfTournamentText(value));
}

QString stateText(wire::TournamentStatus status)
{
    switch (status) {
    case wire::TournamentStatus::notOpen: return String::tournamentStateNotOpen();
    case wire::TournamentStatus::registering: return String::tournamentStateRegistering();
    case wire::TournamentStatus::lateRegistration: return String::tournamentStateLate();
    case wire::TournamentStatus::running: return String::tournamentStateRunning();
    case wire::TournamentStatus::finished: return String::tournamentStateFinished();
    default: return {};
    }
}

// Empty when no ticket is asked for or the user does not hold it, so callers need a text to fall
// back on.
QString ticketName(const std::optional<int>& ticketID)
{
    for (const auto& t : UserManager::shared()->tickets)
        if (t && ticketID && t->ticketID == *ticketID)
            return t->name;
    return {};
}
} // namespace

bool LobbyTable::canRegister() const
{
    // The balance must cover buy-in and fee together: 1000 plus 100 needs 1100. Tickets play no
    // part in this answer.
    return registrationOpen() && UserManager::shared()->balanceUnits(currencyID.value_or(-1)) >= buyIn + fee;
}

// The order of the tests decides: a registered player is answered with 3 or 4 before open
// registration is looked at, or he would be offered state 2 again. The others are 0 for a table
// that is no tournament, 1 for not open yet and 5 for whatever remains.
int LobbyTable::registrationState() const
{
    if (!isTournament())
        return 0;
    if (canUnregister())
        return 3;
    if (isRegistered)
        return 4;
    if (registrationOpen())
        return 2;
    if (status == wire::TournamentStatus::notOpen)
        return 1;
    return 5;
}

bool LobbyTable::registersWithTicket() const
{
    // Holding the ticket is not enough; registrationValue has to be 1 as well.
    return registrationValue() == 1 && UserManager::shared()->containsTicketWithID(ticketID);
}

QString LobbyTable::infoText() const
{
    QStringList lines;
    lines << QStringLiteral("<b>%1</b>").arg(htmlOfTournamentText(name));
    lines << htmlOfTournamentText(variant.getStringName() + QLatin1Char(' ') + LimitType(limitType).getString());
    lines << line(String::status(), stateText(status));
    lines << line(String::buyIn(), buyInText);
    // Three cases: a multiplier already drawn is shown with the pool, as in "(x10)"; a prize-draw
    // tournament still without one names 2400, the largest value on the reel; any other shows its
    // pool. That pool is marked guaranteed as long as it has not passed the guarantee, so 80000 or
    // 100000 against 100000 is marked and 100001 is not.
    if (vaziZaMultiplier > 0)
        lines << line(String::prizePool(), money(prizePool, currencyID) + QStringLiteral(" (x%1)").arg(vaziZaMultiplier));
    else if (kind() && kind()->prizeDraw)
        lines << htmlOfTournamentText(String::prizeMultiplier().arg(2400));
    else
        lines << line(String::prizePool(), guarantee > 0 && prizePool <= guarantee
                                               ? money(prizePool, currencyID) + QLatin1Char(' ') + String::guaranteed()
                                               : money(prizePool, currencyID));
    if (isBounty && bountyAmount > 0)
        lines << line(String::bounty(), money(bountyAmount, currencyID));
    // Without an entry limit the count stands alone, instead of "12 / 0".
    lines << line(String::entrants(), maxEntries > 0 ? QStringLiteral("%1 / %2").arg(totalPlayers).arg(maxEntries)
                                                     : QString::number(totalPlayers));
    // Compares the statuses by their numeric order, so this relies on late registration to running
    // being one unbroken range.
    if (status >= wire::TournamentStatus::lateRegistration && status <= wire::TournamentStatus::running)
        lines << line(String::players(), QString::number(playersCount));
    // Chips grouped as the table writes a stack ("10,000").
    lines << line(String::startingChips(), Amount::chips(startingChips));
    if (levelMinutes > 0)
        lines << line(String::levelLength(), String::minutesShort().arg(levelMinutes));
    // Level 0 means that no level is being played, so there are no blinds to show.
    if (level > 0)
        lines << line(String::blinds(), Amount::chips(smallBlind) + QLatin1Char('/') + Amount::chips(bigBlind)
                                           + (ante > 0 ? QStringLiteral(" (%1)").arg(Amount::chips(ante)) : QString()));
    // A set start time that is not valid gives no line at all; only tournaments without a set time
    // say that they start when full.
    if (startsAtSetTime() && startTime.isValid())
        lines << line(String::startsAt(), QLocale().toString(startTime.toLocalTime(), QLocale::ShortFormat));
    else if (!startsAtSetTime())
        lines << line(String::startsAt(), String::startsWhenFull());
    if (lateRegistrationMinutes > 0)
        lines << line(String::lateRegistration(), String::minutesShort().arg(lateRegistrationMinutes));
    if (reEntries > 0)
        lines << line(String::reEntries(), QString::number(reEntries));
    if (ticketID)
        lines << htmlOfTournamentText(String::ticketAccepted());
    return lines.join(QStringLiteral("<br>"));
}

QString LobbyTable::previewText() const
{
    QStringList lines;
    lines << htmlOfTournamentText(variant.getStringName() + QLatin1Char(' ') + LimitType(limitType).getString());
    lines << line(String::buyIn(), buyInText);
    // Shorter than infoText: a drawn multiplier shows just the pool, without the factor, and a
    // guarantee is not mentioned.
    if (kind() && kind()->prizeDraw && vaziZaMultiplier == 0)
        lines << htmlOfTournamentText(String::prizeMultiplier().arg(2400));
    else
        lines << line(String::prizePool(), money(prizePool, currencyID));
    lines << line(String::entrants(), maxEntries > 0 ? QStringLiteral("%1 / %2").arg(totalPlayers).arg(maxEntries)
                                                     : QString::number(totalPlayers));
    if (startsAtSetTime() && startTime.isValid())
        lines << line(String::startsAt(), QLocale().toString(startTime.toLocalTime(), QLocale::ShortFormat));
    lines << line(String::status(), stateText(status));
    // The side panel does not register for a private tournament: it says where that is done.
    if (isPasswordProtected && registerButtonEnabled())
        lines << htmlOfTournamentText(canUnregister() ? String::privateTournamentUnregisterInLobby()
                                                      : String::privateTournamentRegisterInLobby());
    return lines.join(QStringLiteral("<br>"));
}

QString LobbyTable::registerConfirmText() const
{
    // A usable ticket goes before money. If its name is not found, the tournament's name fills the
    // sentence.
    if (registersWithTicket()) {
        const QString ticket = ticketName(ticketID);
        return htmlOfTournamentText(String::registerWithTicket().arg(ticket.isEmpty() ? name : ticket));
    }
    const Currency c = Skin::shared()->currency(currencyID);
    const QString available = UserManager::shared()->getAvailable(c);
    // Called free only if both parts are zero; a buy-in of 0 with a fee still shows buyInText.
    return htmlOfTournamentText(String::registerWithMoney().arg(buyIn == 0 && fee == 0 ? String::free() : buyInText, available));
}

void LobbyTable::update(const TournamentInfo& info)
{
    // For a tournament entry tableID holds the tournament's ID, so details of another tournament
    // are ignored here.
    if (info.tournamentID != tableID)
        return;
    // A copy of its own, because prepareDetails writes ranks into it and the caller's object must
    // not change.
    details = std::make_shared<TournamentInfo>(info);
    // Zero leaves the pool and the level as they were, so details without these figures do not
    // erase them.
    if (info.prizePool > 0)
        prizePool = info.prizePool;
    if (info.level > 0)
        level = info.level;
    // Before late registration playersCount keeps its value, and playersLeft is not taken over.
    if (status >= wire::TournamentStatus::lateRegistration)
        playersCount = info.playersLeft;
    const int me = UserManager::shared()->currentUserID();
    // Cleared first, so that a player who is out or no longer listed does not keep his former
    // table.
    myTable.reset();
    for (const TournamentPlayer& p : info.players)
        if (me != 0 && p.playerID == me) {
            if (p.tableID != 0 && p.chips > 0)
                myTable = p.tableID;
            // Without chips the rank is a finishing place only once play has begun; before that,
            // zero chips do not mean he is out.
            if (p.chips <= 0 && status >= wire::TournamentStatus::lateRegistration)
                myPosition = p.rank;
        }
}

void LobbyTable::prepareDetails()
{
    if (!details)
        return;
    // A missing rank is taken from the list order, so the third entrant without one becomes 3;
    // ranks sent by the room stay.
    for (int i = 0; i < details->players.size(); ++i)
        if (details->players.at(i).rank <= 0)
            details->players[i].rank = i + 1;
}

// A first place counts as finished even while the status still says running.
bool tournamentIsOver(const ActiveTableModel& table)
{
    if (!table.summary)
        return true; // nothing heard of it but the word: as it was said
    // The winner's place is known only once nobody is left to play him.
    return table.summary->status == wire::TournamentStatus::finished || table.summary->myPosition == 1;
}

QString tournamentEndedText(const ActiveTableModel& table)
{
    QStringList lines{tournamentIsOver(table) ? String::tournamentEnded() : String::tournamentYouAreOut()};
    const std::optional<int> place = table.summary ? table.summary->myPosition : std::nullopt;
    // Without a place there is no prize to look up, so the first line is the whole text.
    if (!place || *place < 1)
        return lines.join(QLatin1Char('\n'));
    lines << String::tournamentYourPlace().arg(*place);
    const auto& prizes = table.tourneyInfo ? table.tourneyInfo->prizes : std::nullopt;
    if (prizes)
        for (const TournamentPrize& prize : *prizes)
            if (prize.place == *place && prize.amount > 0) {
                // The prize is money, so it takes the tournament's currency; tableCurrency would
                // write it as chips. An amount of 5000 at a multiplier of 100 is formatted as 50.
                const Currency currency = table.tourneyCurrency();
                const double multiplier = currency.multiplier > 0 ? currency.multiplier : 1;
                lines << String::tournamentYourPrize().arg(
                    CurrencyManager::manager()->format(double(prize.amount) / multiplier, currency));
            }
    return lines.join(QLatin1Char('\n'));
}

// The tournament window's panels and their rows: the blind schedule's rows, the players and
// prizes rows (bounty or not), the active tables grouped from the players, the selection that
// follows its table, and what choosing a table does in each state of the tournament. Also the
// table window's tournament strip and break veil, drawn from a table's model, and the seconds
// the engine counts down between the room's words.

#include "engine/account/User.h"
#include "engine/account/UserManager.h"
#include "engine/core/Currency.h"
#include "engine/core/Socket.h"
#include "engine/core/Strings.h"
#include "support/RecordingTransport.h"
#include "engine/table/LobbyTable.h"
#include "engine/skin/Skin.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/tournament/TournamentInfo.h"
#include "engine/tournament/TournamentTableClock.h"
#include "table/widgets/PauseView.h"
#include "table/widgets/TableExtraDetailView.h"
#include "support/EngineTestState.h"
#include "tournament/BountyInfoHeaderView.h"
#include "tournament/CellWithFiveLabels.h"
#include "tournament/PlayersAndPrizesTableHeader.h"
#include "tournament/PlayersPrizesCell.h"
#include "tournament/TournamentActiveTablesListCell.h"
#include "tournament/TournamentBlindScheduleView.h"
#include "tournament/TournamentFirstContainer.h"
#include "tournament/TournamentSecondContainer.h"
#include "tournament/TournamentThirdContainer.h"
#include "widgets/Buttons.h"
#include "widgets/FiveLabelView.h"
#include "widgets/Labels.h"
#include "widgets/ThreeLabelView.h"
#include "widgets/VirtualTableView.h"
#include "widgets/platform/Animations.h"
#include "widgets/popups/QivMessagePopup.h"

#include <QLabel>
#include <QLocale>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <limits>

namespace {
// The arguments run id, table, name, chips, rank. Bounty fields stay at their defaults, so a test
// that needs them sets them on the result, and rank may be left at 0 where a test looks at stacks
// alone.
TournamentPlayer player(int id, int table, const QString& name, qint64 chips, int rank = 0)
{
    TournamentPlayer p;
    p.playerID = id;
    p.tableID = table;
    p.name = name;
    p.chips = chips;
    p.rank = rank;
    return p;
}

// Builds the tournament the panel tests share. The details are held by pointer and the tournament
// is handed to the panels as a shared pointer, so a test can later change players, status or
// prizes in place and ask the panel to rebuild. Passing nullopt for prizes means there is no prize
// list, which is not the same value as an empty one. The default status 4 is the running state.
std::shared_ptr<LobbyTable> tournamentWith(QList<TournamentPlayer> players, std::optional<QList<TournamentPrize>> prizes,
                                           int status = 4)
{
    auto t = std::make_shared<LobbyTable>();
    t->tableID = 3001;
    t->name = QStringLiteral("Sunday");
    t->gameType = wire::LobbyMode::tournaments;
    t->status = wire::TournamentStatus(status);
    // Currency 16 is the dollar that init() registers, with multiplier 100, so a prize of 650
    // reads as $6.50.
    t->currencyID = 16;
    t->details = std::make_shared<TournamentInfo>();
    t->details->tournamentID = 3001;
    t->details->players = std::move(players);
    t->details->prizes = std::move(prizes);
    return t;
}

// Keeps the order of the labels, so comparing the result with a list checks the column order as
// well as the words.
QStringList labelTexts(const QList<LabelText*>& labels)
{
    QStringList out;
    for (const LabelText* l : labels)
        out << l->text();
    return out;
}

// Two tables: table 12 with 500 and 300, table 7 with 900, 100 and 0.
QList<TournamentPlayer> twoTables()
{
    // The position in this list matters as well as the content: activeTablesSelection() edits
    // players by index, where 0 is "a" at table 12, and 1 and 3 are "b" and "d" at table 7. Player
    // "e" sits at table 7 with no chips and must not count as being there.
    return {player(1, 12, "a", 500), player(2, 7, "b", 100), player(3, 12, "c", 300), player(4, 7, "d", 900),
            player(5, 7, "e", 0)};
}
} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data fills the table of cases for the
// slot of the same name. Shared engine state is set up again by init() before each case, so a test
// may change currency, language or user, though language and default locale are put back by the
// tests themselves.
class TestTournamentPanels : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    // Makes a parentless panel, gives it a real size and shows it, so that its lists have room to
    // lay out rows. The caller owns the result and deletes it at the end of the test.
    template <class T>
    static T* shown()
    {
        auto* v = BaseView::make<T>();
        v->resize(600, 400);
        v->show();
        return v;
    }

private slots:
    void initTestCase()
    {
        testsupport::EngineTestState::initTestCase();
        // Set once for the whole run. The tests read states such as the veil directly after the
        // call that changes them, without waiting for an animation to end.
        Animations::setSpeedFactor(0);
    }
    // Runs before each test function and again before each data row, so a case starts with these
    // two currencies registered and the dollar selected, whatever the case before it chose.
    void init()
    {
        // The factory makes a RecordingTransport, which choosingATable() relies on twice: it casts
        // the socket's transport to that type, and it counts the joinTable messages sent during
        // its own row.
        testsupport::EngineTestState::resetWithTransport(dir_.filePath(QStringLiteral("settings.ini")),
                                                         [] { return std::make_unique<RecordingTransport>(); });
        Currency dollar;
        dollar.currencyID = 16;
        dollar.displayName = QStringLiteral("Dollar");
        dollar.symbol = QStringLiteral("$");
        // Dollar amounts are held in hundredths: 500 is $5 and 50 is $0.50.
        dollar.multiplier = 100;
        Currency chips;
        chips.currencyID = 18;
        chips.displayName = QStringLiteral("Play Chips");
        // With this flag an amount is written as a grouped whole number without a symbol, as
        // rowTexts() shows with a currency of the same kind: 12500 becomes "12,500".
        chips.chipFormatFlag = true;
        Skin::shared()->setCurrencies({dollar, chips});
        // The same currency as tournamentWith() uses. playersAndPrizesLists() switches to 18 to
        // tell the tournament's currency from the chosen one.
        Skin::shared()->setSelectedCurrency(16);
    }

    // The row number doubles as the level number in the first column, because row 0 is the caption
    // row. The other texts are the small blind with its double, the ante, and the start.
    void scheduleRows_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<qint64>("smallBlind");
        QTest::addColumn<qint64>("ante");
        QTest::addColumn<double>("start");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("a level") << 1 << qint64(25) << qint64(5) << 30.0 << QStringList{"1", "25/50", "5", "30"};
        // A fraction is dropped and not rounded: 12.9 gives "12".
        QTest::newRow("start cut toward zero") << 3 << qint64(10) << qint64(0) << 12.9 << QStringList{"3", "10/20", "0", "12"};
        // Cutting -0.5 toward zero must give a plain "0", neither "-1" as rounding down would, nor
        // "-0".
        QTest::newRow("negative start cut toward zero") << 2 << qint64(10) << qint64(0) << -0.5 << QStringList{"2", "10/20", "0", "0"};
        // A value that is not a number has no whole part to show, so the column gets a dash in
        // place of the result of converting it to an integer.
        QTest::newRow("start that is not a number") << 4 << qint64(10) << qint64(0) << std::numeric_limits<double>::quiet_NaN()
                                                   << QStringList{"4", "10/20", "0", "-"};
        // The double is grouped too: 1500 gives "1,500/3,000".
        QTest::newRow("thousands grouped as at the table") << 9 << qint64(1500) << qint64(250) << 90.0
                                                          << QStringList{"9", "1,500/3,000", "250", "90"};
        // Doubling the largest qint64 would overflow, so the big blind is replaced by a dash while
        // the small blind is still written. The expected digits are made with QLocale to get the
        // same US English grouping.
        QTest::newRow("blind whose double does not fit") << 5 << std::numeric_limits<qint64>::max() << qint64(1) << 1.0
                                                        << QStringList{"5", QLocale(QLocale::English, QLocale::UnitedStates).toString(std::numeric_limits<qint64>::max()) + "/-", "1", "1"};
    }

    void scheduleRows()
    {
        QFETCH(int, row);
        QFETCH(qint64, smallBlind);
        QFETCH(qint64, ante);
        QFETCH(double, start);
        QFETCH(QStringList, texts);
        BlindInformation level;
        level.smallBlind = smallBlind;
        level.ante = ante;
        level.startsAfter = start;
        // The text builder is static and takes the level by pointer, so it can be checked without
        // a panel; scheduleAndTitles() passes a null level for the caption row.
        QCOMPARE(TournamentBlindScheduleView::rowTexts(row, &level), texts);
    }

    // The tournament's information groups its chips as the table writes a stack, in the
    // player's language ("10000" stood beside the table's "10,000").
    void infoGroupsChips_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("starting");
        QTest::addColumn<QString>("blinds");
        QTest::newRow("English") << "en" << "10,000" << "1,000/2,000 (100)";
        QTest::newRow("German") << "de" << "10.000" << "1.000/2.000 (100)";
    }
    void infoGroupsChips()
    {
        QFETCH(QString, language);
        QFETCH(QString, starting);
        QFETCH(QString, blinds);
        LobbyTable t;
        t.name = QStringLiteral("Sunday Major");
        t.gameType = wire::LobbyMode::tournaments;
        t.status = wire::TournamentStatus::running;
        t.startingChips = 10000;
        t.level = 3;
        t.smallBlind = 1000;
        t.bigBlind = 2000;
        t.ante = 100;
        // The default locale is the one thing that differs between the two rows, so it alone must
        // decide the separators. It belongs to the whole process.
        QLocale::setDefault(QLocale(language));
        const QString info = t.infoText();
        // Put back before the checks, because a failing QVERIFY2 returns from the function at once
        // and would leave German grouping in force for the tests that follow.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Including the bold tags on both sides pins the whole amount: "10,000" inside a longer
        // number would not match. The blinds are checked likewise as small/big with the ante in
        // brackets.
        QVERIFY2(info.contains(QStringLiteral("<b>") + starting + QStringLiteral("</b>")), qPrintable(info));
        QVERIFY2(info.contains(QStringLiteral("<b>") + blinds + QStringLiteral("</b>")), qPrintable(info));
    }

    // An empty schedule shows the caption row only; twenty levels make twenty-one rows that
    // scroll, the captions with them. Panels open during a change of language read in the new
    // one: titles, captions, the information's amounts.
    void scheduleAndTitles()
    {
        auto* schedule = shown<TournamentBlindScheduleView>();
        // Before any schedule is given, the single row is the caption row.
        QCOMPARE(schedule->table()->rowCount(), 1);
        QCOMPARE(TournamentBlindScheduleView::rowTexts(0, nullptr),
                 (QStringList{"#", String::blinds(), String::ante(), String::startsAfter()}));
        // Twenty default levels are enough, since the count is what matters here: 20 levels and
        // the caption make 21 rows.
        QList<BlindInformation> levels(20);
        schedule->setScheduleData(levels);
        QCOMPARE(schedule->table()->rowCount(), 21);
        QCOMPARE(schedule->table()->rowHeight(), 50);
        auto* info = shown<TournamentFirstContainer>();
        auto t = tournamentWith({}, std::nullopt);
        info->setTournament(t);
        QVERIFY(!info->mainLabel()->attributedText().isEmpty());
        // Giving the panel no tournament must clear the text of the one before, so stale
        // information does not stay on show.
        info->setTournament(nullptr);
        QVERIFY(info->mainLabel()->attributedText().isEmpty());
        QCOMPARE(info->nameLabel()->text(), QStringLiteral("Tournament info"));
        QCOMPARE(schedule->nameLabel()->text(), QStringLiteral("Structure"));
        // Made before the language changes below, so that their titles are checked on panels that
        // were already open.
        auto* players = shown<TournamentSecondContainer>();
        auto* tables = shown<TournamentThirdContainer>();
        QCOMPARE(tables->nameLabel()->text(), QStringLiteral("Active Tables"));
        // 500 and 50 at multiplier 100 read as "$5 + $0.50". The texts are refreshed after the
        // amounts change and before the panel is given the tournament again.
        t->buyIn = 500;
        t->fee = 50;
        t->refreshTexts();
        info->setTournament(t);
        QVERIFY2(info->mainLabel()->attributedText().contains(QStringLiteral("$5 + $0.50")),
                 qPrintable(info->mainLabel()->attributedText()));

        // Nothing is set on the panels after this call, so the checks below pass only if open
        // panels take up the new language by themselves. The amounts change form as well: "$5 +
        // $0.50" becomes "5 $ + 0,50 $".
        String::setLanguage(QStringLiteral("de"));
        // The guard puts English back however the function ends, including the early return of a
        // failed check; later tests compare English texts.
        const auto english = qScopeGuard([] { String::setLanguage(QStringLiteral("en")); });
        QCOMPARE(info->nameLabel()->text(), QStringLiteral("Turnierinfo"));
        QCOMPARE(players->nameLabel()->text(), String::playersAndPrizes());
        QCOMPARE(tables->nameLabel()->text(), QStringLiteral("Aktive Tische"));
        QCOMPARE(schedule->nameLabel()->text(), QStringLiteral("Struktur"));
        QVERIFY2(info->mainLabel()->attributedText().contains(QStringLiteral("5 $ + 0,50 $")),
                 qPrintable(info->mainLabel()->attributedText()));
        QStringList captions;
        // Collects what the caption row on screen really says, as opposed to what rowTexts() would
        // return if asked again.
        for (LabelText* l : schedule->table()->viewAtRow(0)->findChildren<LabelText*>())
            captions << l->text();
        // The second condition proves that the caption was translated at all. Without it, an
        // untranslated string would match itself and the check would pass in English.
        QVERIFY2(captions.contains(String::startsAfter()) && String::startsAfter() != QStringLiteral("Starts after"),
                 qPrintable(captions.join(" | ")));
        delete schedule;
        delete info;
        delete players;
        delete tables;
    }

    // The expected form is the fewest digits that read back as the same double, with ".0" kept on
    // a whole number: a third needs sixteen digits, 0.01 needs two decimals, and 1e16 is written
    // with an exponent.
    void shortestText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 25.0 << "25.0";
        QTest::newRow("half") << 0.5 << "0.5";
        QTest::newRow("a cent") << 0.01 << "0.01";
        QTest::newRow("a third") << 1.0 / 3 << "0.3333333333333333";
        QTest::newRow("large whole") << 123456789.0 << "123456789.0";
        QTest::newRow("past 2^53") << 1e16 << "1e+16";
    }
    void shortestText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(PlayersPrizesCell::shortestText(value), text);
    }

    void rowTexts()
    {
        // Chips grouped as the table writes a stack ("18,087" beside the table's "18,087").
        QCOMPARE(PlayersPrizesCell::playerTexts(player(1, 0, "abc", 15000, 7)), (QStringList{"7", "abc", "15,000"}));
        // Local currencies are handed straight to prizeTexts(), so this part does not depend on
        // those registered in init().
        Currency eur;
        eur.multiplier = 100;
        eur.displayName = QStringLiteral("Euro");
        eur.code = QStringLiteral("EUR");
        eur.symbol = QStringLiteral("€");
        Currency chips;
        chips.displayName = QStringLiteral("Play Chips");
        chips.chipFormatFlag = true;
        // A prize reads as every amount of the client does.
        QCOMPARE(PlayersPrizesCell::prizeTexts({1, 50, 8000}, eur), (QStringList{"1", "50", "€80"}));
        // 2550 over 100 gives "€25.50", while 8000 above gives "€80": the decimals are left out
        // when they are zero.
        QCOMPARE(PlayersPrizesCell::prizeTexts({2, 30, 2550}, eur), (QStringList{"2", "30", "€25.50"}));
        QCOMPARE(PlayersPrizesCell::prizeTexts({3, 20, 12500}, chips), (QStringList{"3", "20", "12,500"}));
        QCOMPARE(PlayersAndPrizesTableHeader::titles(PlayersAndPrizesHeaderType::Players),
                 (QStringList{String::rank(), String::name(), String::chips()}));
        QCOMPARE(PlayersAndPrizesTableHeader::titles(PlayersAndPrizesHeaderType::Prizes),
                 (QStringList{"#", "%Pool", String::amount()}));
        QStringList bounty;
        // The bounty header has five columns, tags 0 to 4, in the same order as the texts of
        // CellWithFiveLabels.
        for (int tag = 0; tag < 5; ++tag)
            bounty << BountyInfoHeaderView::title(tag);
        QCOMPARE(bounty, (QStringList{"No.", "Name", "Chips", "Bounty", "Bounty\nWon"}));
        // The first three columns match an ordinary players row. The bounty columns are checked
        // loosely, for the digits of 500 and 1000 over 100, and not for the exact form of the
        // amount.
        TournamentPlayer p = player(1, 0, "abc", 15000, 7);
        p.bounty = 500;
        p.bountyWon = 1000;
        const QStringList five = CellWithFiveLabels::texts(p, Skin::shared()->currency(16));
        QCOMPARE(five.mid(0, 3), (QStringList{"7", "abc", "15,000"}));
        QVERIFY2(five.at(3).contains(QStringLiteral("5")) && five.at(4).contains(QStringLiteral("10")), qPrintable(five.join('|')));
    }

    // Three players and two prizes make four and three rows; a bounty tournament's players
    // list has five columns; without details or prizes a list shows its caption only; a list
    // that shrank after its count was taken shows an empty row rather than failing.
    void playersAndPrizesLists()
    {
        auto* panel = shown<TournamentSecondContainer>();
        // With no tournament set yet, the count is the caption alone.
        QCOMPARE(panel->numberOfRows(panel->leftTable()), 1);
        auto t = tournamentWith({player(1, 1, "a", 300, 1), player(2, 1, "b", 200, 2), player(3, 1, "c", 100, 3)},
                                QList<TournamentPrize>{{1, 65, 650}, {2, 35, 350}});
        panel->updateTournament(t);
        QCOMPARE(panel->leftTable()->rowCount(), 4);
        QCOMPARE(panel->rightTable()->rowCount(), 3);
        // A row's view may not exist until events have been handled, so this waits for it, with a
        // time limit, before the cell is read.
        QTRY_VERIFY(panel->leftTable()->viewAtRow(1));
        auto* row = qobject_cast<PlayersPrizesCell*>(panel->leftTable()->viewAtRow(1));
        QVERIFY(row);
        QCOMPARE(labelTexts(row->baseView()->labels()), (QStringList{"1", "a", "300"}));
        auto* prize = qobject_cast<PlayersPrizesCell*>(panel->rightTable()->viewAtRow(1));
        QCOMPARE(labelTexts(prize->baseView()->labels()), (QStringList{"1", "65", "$6.50"}));
        // The prizes are in the tournament's currency, whatever currency the player chose.
        Skin::shared()->setSelectedCurrency(18);
        panel->updateTournament(t);
        // The cell is fetched again because updating the tournament may have replaced the view
        // held in the old pointer.
        prize = qobject_cast<PlayersPrizesCell*>(panel->rightTable()->viewAtRow(1));
        QCOMPARE(labelTexts(prize->baseView()->labels()).last(), QStringLiteral("$6.50"));

        // The bounty flag changes the header and the cells of the left list; the prizes on the
        // right keep their ordinary header.
        t->isBounty = true;
        panel->updateTournament(t);
        QVERIFY(qobject_cast<BountyInfoHeaderView*>(panel->leftTable()->viewAtRow(0)));
        QVERIFY(qobject_cast<CellWithFiveLabels*>(panel->leftTable()->viewAtRow(1)));
        QVERIFY(qobject_cast<PlayersAndPrizesTableHeader*>(panel->rightTable()->viewAtRow(0)));

        t->details->players.removeLast(); // the engine's list shrank; the list was not reloaded
        panel->leftTable()->reloadData(); // asks for the rows again with the old count taken anew
        t->details->prizes.reset();
        // Asks the panel directly and not the list, so the count is worked out from the tournament
        // as it now stands: prizes gone leaves the caption, and details gone does the same for the
        // players below.
        QCOMPARE(panel->numberOfRows(panel->rightTable()), 1);
        t->details.reset();
        QCOMPARE(panel->numberOfRows(panel->leftTable()), 1);
        panel->updateTournament(nullptr);
        QCOMPARE(panel->leftTable()->rowCount(), 1);
        delete panel;
    }

    // The spec's example and its orders: table 7 (stacks 900 and 100) before table 12 (500 and
    // 300), the player with no chips nowhere; equal largest stacks keep the list's order.
    void groupTables()
    {
        // Tables come in order of their largest stack, and so do the players within one. Table 7
        // is first because 900 beats 500, although a player of table 12 leads the list. "e" with 0
        // chips is left out, which is why the count is 2 and the low stack is 100 and not 0.
        const QList<TournamentTable> tables = TournamentThirdContainer::groupTables(twoTables());
        QCOMPARE(tables.size(), 2);
        QCOMPARE(tables.at(0).tableID, 7);
        QCOMPARE(tables.at(0).playerCount, 2);
        QCOMPARE(tables.at(0).lowStack, 100);
        QCOMPARE(tables.at(0).highStack, 900);
        QCOMPARE(tables.at(0).players.at(0).name, QStringLiteral("d"));
        QCOMPARE(tables.at(1).tableID, 12);
        QCOMPARE(tables.at(1).lowStack, 300);
        // Three tables with an equal largest stack of 400 must stay in the order 5, 3, 0 of the
        // list. This needs a stable sort; ordering by table id would give 0, 3, 5.
        const QList<TournamentTable> ties
            = TournamentThirdContainer::groupTables({player(1, 5, "a", 400), player(2, 3, "b", 400), player(3, 0, "c", 400)});
        QCOMPARE(ties.at(0).tableID, 5);
        QCOMPARE(ties.at(1).tableID, 3);
        QCOMPARE(ties.at(2).tableID, 0); // players at table 0 make a row of their own
    }

    // The veil while the tournament is not in play; the rows of the last rebuild stay under it.
    // The selection follows its table when the tables reorder, and goes when its table does.
    void activeTablesSelection()
    {
        auto* panel = shown<TournamentThirdContainer>();
        // The veil is already up before a tournament is given.
        QVERIFY(panel->isOverlayShown());
        auto t = tournamentWith(twoTables(), std::nullopt, 2);
        panel->setTournament(t);
        panel->rebuildTables();
        QVERIFY(panel->isOverlayShown());
        // The panel shares this object, so the change is there for the next rebuildTables(), which
        // is where the veil is taken away.
        t->status = wire::TournamentStatus::running;
        panel->rebuildTables();
        QVERIFY(!panel->isOverlayShown());
        // The caption and two tables.
        QCOMPARE(panel->leftTable()->rowCount(), 3);
        panel->selectRow(1); // table 7
        QCOMPARE(panel->selectedTableID(), 7);
        // The caption and the two players of table 7 who have chips; "e" is not listed.
        QCOMPARE(panel->rightTable()->rowCount(), 3);
        panel->selectRow(0); // the caption row is not chosen
        QCOMPARE(panel->selectedTableID(), 7);
        // The list's own highlight must stay where it was too, and not move to the caption.
        QCOMPARE(panel->leftTable()->selectedRow(), 1);
        // Table 12 now has the largest stack: table 7 moves to row 2 and stays selected.
        t->details->players[0].chips = 5000;
        // Table 12 now leads with 5000 against 900. A selection kept by row number would jump to
        // table 12 here; kept by table id, it moves from row 1 to row 2.
        panel->rebuildTables();
        QCOMPARE(panel->tables().at(0).tableID, 12);
        QCOMPARE(panel->leftTable()->selectedRow(), 2);
        QCOMPARE(panel->selectedTableID(), 7);
        // Table 7 breaks: nothing is selected and the right list shows its captions only.
        t->details->players[1].tableID = 12;
        // "b" and "d" are the two at table 7 with chips. "e" still names table 7 but has none, so
        // the table disappears from the groups and the selection goes with it.
        t->details->players[3].tableID = 12;
        panel->rebuildTables();
        QCOMPARE(panel->leftTable()->selectedRow(), -1);
        QCOMPARE(panel->rightTable()->rowCount(), 1);
        // Finished: the veil over the old rows.
        t->status = wire::TournamentStatus::finished;
        panel->rebuildTables();
        QVERIFY(panel->isOverlayShown());
        // The single group is table 12, kept from the rebuild before the finish.
        QCOMPARE(panel->tables().size(), 1);
        delete panel;
    }

    // An empty popup text means that no popup may appear. States 1 and 2 answer that play has not
    // started, 5 that it is over, 6 with nothing at all, and 3 and 4 join the table.
    void choosingATable_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("tableID");
        QTest::addColumn<QString>("popup");
        QTest::addColumn<bool>("joins");
        QTest::newRow("not started") << 2 << 7 << String::notStarted() << false;
        QTest::newRow("registration not open") << 1 << 7 << String::notStarted() << false;
        QTest::newRow("finished") << 5 << 7 << String::tournamentFinished() << false;
        QTest::newRow("state 6") << 6 << 7 << QString() << false;
        QTest::newRow("running") << 4 << 7 << QString() << true;
        QTest::newRow("late registration") << 3 << 7 << QString() << true;
        // Table 9 holds one player, so there is no game to watch: no popup and no join, even while
        // running.
        QTest::newRow("one player") << 4 << 9 << QString() << false;
        // Table 0 has two players with chips, so it is the id 0 that stops the join here and not
        // the number of players.
        QTest::newRow("table 0") << 4 << 0 << QString() << false;
    }

    // Double-clicking (or a row's open button) answers by the tournament's state as it is now;
    // a running tournament's table is watched: the room is asked to join it.
    void choosingATable()
    {
        QFETCH(int, status);
        QFETCH(int, tableID);
        QFETCH(QString, popup);
        QFETCH(bool, joins);
        // The panel is put in a host window so that a popup can be found among the host's
        // children. The host is on the stack and destroys the panel with it, also when a check
        // fails.
        QWidget host;
        host.resize(800, 600);
        auto* panel = BaseView::make<TournamentThirdContainer>();
        panel->setParent(&host);
        panel->resize(600, 400);
        host.show();
        auto t = tournamentWith({player(1, 7, "a", 500), player(2, 7, "b", 400), player(3, 9, "c", 300), player(4, 0, "d", 200),
                                 player(5, 0, "e", 100)},
                                std::nullopt, 4);
        panel->setTournament(t);
        panel->rebuildTables();
        int row = -1;
        // Finds the list row by table id instead of assuming an order; the one added is for the
        // caption row. With these stacks table 7 is row 1, table 9 row 2 and table 0 row 3.
        for (int i = 0; i < panel->tables().size(); ++i)
            if (panel->tables().at(i).tableID == tableID)
                row = i + 1;
        t->status = wire::TournamentStatus(status); // changed since the last rebuild: the rows are still shown
        panel->openTableWithSender(row);
        // The row is selected in all the cases, including those that open nothing.
        QCOMPARE(panel->selectedTableID(), tableID);
        const auto popups = host.findChildren<QivMessagePopup*>();
        QCOMPARE(popups.size(), popup.isEmpty() ? 0 : 1);
        if (!popup.isEmpty())
            QVERIFY(popups.first()->mainLabel()->text().contains(popup));
        // Joining has two effects that must agree: the tournament is noted as being watched, and
        // exactly one joinTable message goes to the room.
        QCOMPARE(UserManager::shared()->containsSpectatingForTournamentID(3001), joins);
        auto* transport = static_cast<RecordingTransport*>(Socket::shared()->transport());
        QCOMPARE(transport->sent(QStringLiteral("joinTable")).size(), joins ? 1 : 0);
        // The note is kept in the shared UserManager, so it is taken out before the next row asks
        // about the same tournament id.
        UserManager::shared()->removeSpectatingTournamentObject(3001);
    }

    // A table is the player's own when the current user's id is among its players: 101 is in the
    // first table and not in the second, though both give table id 4.
    void myTableButton()
    {
        auto user = std::make_shared<User>();
        user->id = 101;
        UserManager::shared()->currentUser = user;
        TournamentTable mine;
        mine.players = {player(101, 4, "me", 10)};
        TournamentTable other;
        other.players = {player(7, 4, "x", 10)};
        QVERIFY(TournamentActiveTablesListCell::isMyTable(mine));
        QVERIFY(!TournamentActiveTablesListCell::isMyTable(other));
        auto* cell = BaseTableCell::make<TournamentActiveTablesListCell>();
        cell->tourneyTable = mine;
        cell->showTable();
        QCOMPARE(cell->openTableButton()->attributedTitle().text, QStringLiteral("My Table"));
        // The same cell is used for a second table, as a list may reuse its cells, so the button
        // must go back to its usual title.
        cell->tourneyTable = other;
        cell->showTable();
        QCOMPARE(cell->openTableButton()->attributedTitle().text, String::openButton());
        delete cell;
    }

    // The strip's five lines from a table's clocks, field and prizes.
    void stripLines_data()
    {
        QTest::addColumn<int>("blindsIn");
        QTest::addColumn<QList<qint64>>("chips"); // empty: no tournament details yet
        QTest::addColumn<int>("position");        // 0: none
        QTest::addColumn<int>("breakIn");
        QTest::addColumn<int>("breakState");
        QTest::addColumn<qint64>("firstPrize"); // -1: no prize list
        QTest::addColumn<QStringList>("lines"); // position, players in, blinds, break, prize
        // Six players, four of them with chips (1500, 2200, 300 and 1), which gives "4/6". A
        // single chip still counts as being in.
        const QList<qint64> field{1500, 0, 2200, 300, 0, 1};
        // 125 seconds read as 02:05, and 3725 as 1:02:05, since hours appear once there is one.
        // The prize of 165000 hundredths is $1,650.
        QTest::newRow("running") << 125 << field << 2 << 3725 << 0 << qint64(165000)
                                 << QStringList{"My position: 2", "Players still in:4/6", "Blinds increase: 02:05",
                                                "Game Break: 1:02:05", "First Prize: $1,650"};
        // With no seconds left, break state -1 means the break comes with the next hand. The space
        // before "Blinds increase" is part of the expected text in this form.
        QTest::newRow("blinds due, break next hand") << 0 << field << 4 << 0 << -1 << qint64(165000)
                                                     << QStringList{"My position: 4", "Players still in:4/6",
                                                                    " Blinds increase: Next Hand",
                                                                    "Game Break: Next Hand", "First Prize: $1,650"};
        // State 5 stands for a break in progress, and no prize list gives "N/A".
        QTest::newRow("on a break, out") << 59 << field << 0 << 0 << 5 << qint64(-1)
                                         << QStringList{"My position: N/A", "Players still in:4/6", "Blinds increase: 00:59",
                                                        "Game Break: Currently", "First Prize: N/A"};
        // State 0 with no seconds to a break reads "N/A", which separates it from -1 above. The
        // total of 6 comes from the table's summary, so it is known even without the list of
        // players.
        QTest::newRow("no details, no breaks") << 1 << QList<qint64>{} << 0 << 0 << 0 << qint64(-1)
                                               << QStringList{"My position: N/A", "Players still in:0/6",
                                                              "Blinds increase: 00:01", "Game Break: N/A", "First Prize: N/A"};
    }
    void stripLines()
    {
        QFETCH(int, blindsIn);
        QFETCH(QList<qint64>, chips);
        QFETCH(int, position);
        QFETCH(int, breakIn);
        QFETCH(int, breakState);
        QFETCH(qint64, firstPrize);
        QFETCH(QStringList, lines);
        ActiveTableModel table(7001);
        table.tournamentID = 3001;
        table.currencyID = 16;
        table.summary = std::make_shared<LobbyTable>();
        table.summary->totalPlayers = 6;
        table.summary->secondsToBlindIncrease = blindsIn;
        table.summary->secondsToBreak = breakIn;
        table.summary->breakState = breakState;
        // Left unset for 0, so that the strip sees a missing position and not a position of zero.
        if (position > 0)
            table.summary->myPosition = position;
        // With neither players nor a prize the details pointer stays null, which is the case of a
        // table whose details have not come yet.
        if (!chips.isEmpty() || firstPrize >= 0) {
            table.tourneyInfo = std::make_shared<TournamentInfo>();
            for (qint64 c : chips)
                table.tourneyInfo->players.append(player(int(table.tourneyInfo->players.size()) + 1, 7001, "p", c));
            // The second prize is there to show that the strip takes the first place's amount and
            // not a sum or the last entry.
            if (firstPrize >= 0)
                table.tourneyInfo->prizes = QList<TournamentPrize>{{1, 50, firstPrize}, {2, 30, 99000}};
        }
        const TableExtraDetailView::Lines l = TableExtraDetailView::linesFor(table);
        QCOMPARE((QStringList{l.myPosition, l.playersIn, l.blindIncrease, l.gameBreak, l.firstPrize}), lines);
    }

    // The veil: shown while the pause has a second left, titled by what the pause waits for.
    void pauseVeil_data()
    {
        QTest::addColumn<int>("pause");
        QTest::addColumn<int>("startsIn");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("text");
        QTest::newRow("break") << 300 << 0 << true << "Tournament break\n05:00";
        QTest::newRow("before the start") << 75 << 75 << true << "Game starts in\n01:15";
        QTest::newRow("no pause") << 0 << 0 << false << "Tournament break\n00:00";
    }
    void pauseVeil()
    {
        QFETCH(int, pause);
        QFETCH(int, startsIn);
        QFETCH(bool, shown);
        QFETCH(QString, text);
        ActiveTableModel table(7001);
        table.tournamentID = 3001;
        table.pauseTime = pause;
        table.summary = std::make_shared<LobbyTable>();
        // The extra half second keeps 75 whole seconds ahead while the checks run; without it the
        // remaining time would fall just under 75 at once. With no start time set, the pause
        // counts as a break.
        if (startsIn > 0)
            table.summary->startTime = QDateTime::currentDateTimeUtc().addSecs(startsIn).addMSecs(500);
        QCOMPARE(PauseView::showsFor(table), shown);
        QCOMPARE(PauseView::textFor(table), text);
    }

    // A German player reads the strip's captions and words and the veil's title in German.
    void stripAndVeilInGerman()
    {
        ActiveTableModel table(7001);
        table.tournamentID = 3001;
        table.pauseTime = 75;
        table.summary = std::make_shared<LobbyTable>();
        table.summary->totalPlayers = 6;
        table.summary->breakState = -1;
        table.summary->startTime = QDateTime::currentDateTimeUtc().addSecs(75).addMSecs(500);
        // All German texts are collected first and the language is put back before the
        // comparisons, since a failed QCOMPARE returns at once and would leave German set.
        // Position, details and blind clock are left unset to bring out the words for missing
        // values and for the next hand.
        String::setLanguage(QStringLiteral("de"));
        const TableExtraDetailView::Lines l = TableExtraDetailView::linesFor(table);
        const QString veil = PauseView::textFor(table);
        // The same table is read a second time with a break in progress, to get the other wording
        // of the line.
        table.summary->breakState = 5;
        const QString now = TableExtraDetailView::linesFor(table).gameBreak;
        String::setLanguage(QStringLiteral("en"));
        QCOMPARE((QStringList{l.myPosition, l.playersIn, l.blindIncrease, l.gameBreak, l.firstPrize}),
                 (QStringList{"Meine Position: k. A.", "Noch im Spiel:0/6", " Blinds steigen: Nächste Hand",
                              "Spielpause: Nächste Hand", "Erster Preis: k. A."}));
        QCOMPARE(now, QStringLiteral("Spielpause: jetzt"));
        QCOMPARE(veil, QStringLiteral("Spiel beginnt in\n01:15"));
    }

    // Between the room's words the engine counts a table's seconds down; a break that was seconds
    // away is then due with the next hand, and nothing goes below zero.
    void clockCountsDown()
    {
        ActiveTableModel table(7001);
        table.summary = std::make_shared<LobbyTable>();
        table.summary->secondsToBlindIncrease = 1;
        table.summary->secondsToBreak = 2;
        table.pauseTime = 1;
        // One call takes one second off each clock: blinds 1 to 0, break 2 to 1, pause 1 to 0. The
        // break state stays 0 because a second is still left.
        TournamentTableClock::countDown(table);
        QCOMPARE(table.summary->secondsToBlindIncrease, 0);
        QCOMPARE(table.summary->secondsToBreak, 1);
        QCOMPARE(table.summary->breakState, 0);
        QCOMPARE(table.pauseTime, 0);
        // The break goes from 1 to 0, and that step turns its state to -1. The blinds and the
        // pause were at 0 already and must stay there.
        TournamentTableClock::countDown(table);
        QCOMPARE(table.summary->secondsToBlindIncrease, 0);
        QCOMPARE(table.summary->secondsToBreak, 0);
        QCOMPARE(table.summary->breakState, -1);
        QCOMPARE(table.pauseTime, 0);
        // Ties the clock to the strip: without the change to -1, state 0 with no seconds left
        // would read "N/A", as in the last row of stripLines_data().
        QCOMPARE(TableExtraDetailView::linesFor(table).gameBreak, QStringLiteral("Game Break: Next Hand"));
    }
};

// Supplies main(), which creates the application object and runs the test class. The moc output is
// included after it because a class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(TestTournamentPanels)
#include "tst_tournamentpanels.moc"

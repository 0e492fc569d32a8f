// The lobby's rows and header as the player reads them: what each column shows for an entry of
// each game type, the players badge, the header titles with their sort tags, and the column
// widths.

#include "support/EngineTestState.h"

#include "engine/core/Strings.h"
#include "engine/lobby/LobbyNameFilterSelectionDelegate.h"
#include "engine/table/LobbyTable.h"
#include "engine/skin/Skin.h"
#include "engine/skin/art/SkinImages.h"
#include "lobby/LobbyCellContentView.h"
#include "lobby/PlayersCircleImageView.h"
#include "lobby/TwoVerticalLabelView.h"
#include "widgets/CircleView.h"
#include "widgets/ContainerView.h"
#include "widgets/ImageViews.h"
#include "widgets/Labels.h"

#include <QtTest>

namespace {

// Variant, limit and speed keep the defaults of LobbyTable, which columnsPerGameType expects to
// read as "Texas Hold'em, No Limit" and "Regular". A test that needs other values changes the
// returned entry before handing it to a row.
std::shared_ptr<LobbyTable> ring(int seats, int seated, int waiting)
{
    auto t = std::make_shared<LobbyTable>();
    t->tableID = 7;
    t->name = QStringLiteral("Aurora");
    t->gameType = wire::LobbyMode::ring;
    t->maxPlayers = seats;
    t->playersCount = seated;
    t->waitingCount = waiting;
    // Must equal the currencyID that initTestCase gives the skin, or the average pot can't be
    // written with its dollar sign.
    t->currencyID = 18;
    // In the currency's smallest units: with the multiplier of 100 set in initTestCase, 1250 reads
    // as $12.50.
    t->averagePot = 1250;
    t->stakesText = QStringLiteral("$0.25/$0.50");
    return t;
}

// The game type is a plain number cast to LobbyMode: the tests pass 1 for a sit & go, 2 for a
// tournament and 3 for the third kind, which is laid out like a sit & go. No start time is set, so
// a test that wants a countdown has to add one.
std::shared_ptr<LobbyTable> tournament(int gameType, int entries, int seated, int capacity)
{
    auto t = std::make_shared<LobbyTable>();
    t->tableID = 9;
    t->name = QStringLiteral("Sunday Major");
    t->gameType = wire::LobbyMode(gameType);
    // Entries go into both registeredCount and totalPlayers, while the seated go into playersCount
    // alone. Tests can so make the two disagree and see which one the players column shows.
    t->registeredCount = entries;
    t->totalPlayers = entries;
    t->playersCount = seated;
    t->maxEntries = capacity;
    t->buyInText = QStringLiteral("$100 + $10");
    t->guaranteeText = QStringLiteral("$10,000");
    t->status = wire::TournamentStatus::registering;
    return t;
}

// What a column shows: the text of a label, "top|bottom" of a two-line view, "badge" or
// "image", or "-" when the column is empty.
QString shown(ContainerView* column)
{
    // The kind of view is found by trying casts in turn, so a column is described by what it
    // really holds and not by the game type that filled it.
    QWidget* v = column->view();
    if (!v)
        return QStringLiteral("-");
    if (auto* label = qobject_cast<LabelText*>(v))
        return label->text();
    if (auto* two = qobject_cast<TwoVerticalLabelView*>(v))
        return two->topLabel()->text() + QLatin1Char('|') + two->bottomLabel()->text();
    if (qobject_cast<PlayersCircleImageView*>(v))
        return QStringLiteral("badge");
    if (qobject_cast<AspectFitImage*>(v))
        return QStringLiteral("image");
    // A view of another kind gives a text that no expected list contains, so the comparison fails
    // visibly and isn't mistaken for an empty column.
    return QStringLiteral("?");
}

QStringList shownColumns(const LobbyCellContentView& row)
{
    // The order is that of row.all(), and the tests use the same positions as column numbers, 0 to
    // 6.
    QStringList out;
    for (ContainerView* c : row.all())
        out << shown(c);
    return out;
}

// Keeps the tags in the order they are reported, repeats included, so that a whole series of
// clicks can be compared with one list.
struct TagRecorder : LobbyNameFilterSelectionDelegate {
    QList<int> tags;
    void didSelectFilter(int tag) override { tags << tag; }
};

} // namespace

// Qt Test runs initTestCase once before the other slots. A slot with a partner ending in _data
// runs once for each row the partner adds, and QFETCH reads that row's values by column name, so
// names and types must agree in both.
class TestLobbyRows : public QObject {
    Q_OBJECT

    static LobbyCellContentView* makeRow()
    {
        // The caller owns the row, which has no parent here; the tests hold it in a unique_ptr.
        auto* row = BaseView::make<LobbyCellContentView>();
        // The size is set before any entry, because columns depend on the width: at 660 they have
        // the widths that columnWidthsFollowTheWidth lists, which also decide whether amounts fit
        // on one line.
        row->resize(660, 50);
        return row;
    }

private slots:
    void initTestCase()
    {
        testsupport::EngineTestState::initTestCase(); // settings (the language) in the test folders
        Currency dollars;
        // The same number as in ring(); the two must change together.
        dollars.currencyID = 18;
        dollars.multiplier = 100;
        dollars.symbol = QStringLiteral("$");
        dollars.code = QStringLiteral("USD");
        // The shared skin serves the whole run, so this one currency stays in place for every test
        // that follows.
        Skin::shared()->setCurrencies({dollars});
    }

    void columnsPerGameType_data()
    {
        QTest::addColumn<std::shared_ptr<LobbyTable>>("entry");
        QTest::addColumn<QStringList>("columns");
        const QString pot = QStringLiteral("$12.50"); // with its currency's sign, as the stakes beside it

        // A ring game fills six columns: badge, name over game, speed, average pot, waiting count
        // and stakes. The "2" is the number waiting, not the four seated, and the last column
        // stays empty.
        QTest::newRow("ring") << ring(6, 4, 2)
                              << QStringList{"badge", "Aurora|Texas Hold'em, No Limit", "Regular", pot, "2", "$0.25/$0.50", "-"};
        auto mixed = ring(6, 1, 0);
        mixed->variant = Variant2::mixedHorse;
        // The limit type is set to mixed to show that nothing is added after the variant: the
        // lower line is "H.O.R.S.E." with no comma and no limit.
        mixed->limitType = LimitType::mixed;
        mixed->speed = GameSpeedType::turbo;
        QTest::newRow("mixed ring game: the variant alone")
            << mixed << QStringList{"badge", "Aurora|H.O.R.S.E.", "Turbo", pot, "0", "$0.25/$0.50", "-"};
        auto noCurrency = ring(9, 0, 0);
        // Without a currency the pot column still holds a label, but with empty text. That is why
        // the expected value is "" and not "-", which stands for a column with no view.
        noCurrency->currencyID.reset();
        noCurrency->limitType = LimitType::potLimit;
        QTest::newRow("ring without a currency: no average pot")
            << noCurrency << QStringList{"badge", "Aurora|Texas Hold'em, Pot Limit", "Regular", "", "0", "$0.25/$0.50", "-"};
        auto badLimit = ring(6, 0, 0);
        // 3 is a value the row has no limit text for. The comma and the space after the variant
        // remain, so the expected text ends in ", ".
        badLimit->limitType = 3;
        QTest::newRow("unknown limit: empty limit text")
            << badLimit << QStringList{"badge", "Aurora|Texas Hold'em, ", "Regular", pot, "0", "$0.25/$0.50", "-"};

        // In a sit & go the name stands alone, and variant and limit have columns of their own.
        // The first column holds an image although isRegistered is not set here, unlike in a
        // tournament.
        auto sng = tournament(1, 3, 3, 6);
        sng->name = QStringLiteral("Sit & Go 6-Max");
        sng->buyInText = QStringLiteral("$5 + $0.5");
        QTest::newRow("sit & go") << sng
                                  << QStringList{"image", "Sit & Go 6-Max", "Texas Hold'em", "3 / 6", "$5 + $0.5", "Open", "No Limit"};
        auto sngRunning = tournament(1, 6, 6, 6);
        sngRunning->name = QStringLiteral("Sit & Go 6-Max");
        sngRunning->buyInText = QStringLiteral("$5 + $0.5");
        sngRunning->status = wire::TournamentStatus::running;
        QTest::newRow("sit & go running: where it stands, not Open")
            << sngRunning << QStringList{"image", "Sit & Go 6-Max", "Texas Hold'em", "6 / 6", "$5 + $0.5", "Running", "No Limit"};
        // Nobody is seated any more but six had entered, so the players column must still read "6
        // / 6" and not "0 / 6".
        auto sngFinished = tournament(1, 6, 0, 6);
        sngFinished->name = QStringLiteral("Sit & Go 6-Max");
        sngFinished->buyInText = QStringLiteral("$5 + $0.5");
        sngFinished->status = wire::TournamentStatus::finished;
        QTest::newRow("sit & go finished")
            << sngFinished << QStringList{"image", "Sit & Go 6-Max", "Texas Hold'em", "6 / 6", "$5 + $0.5", "Finished", "No Limit"};
        auto spin = tournament(3, 1, 1, 3);
        spin->name = QStringLiteral("Vazi&Za 5");
        spin->variant = Variant2::omaha;
        QTest::newRow("Vazi&Za like sit & go")
            << spin << QStringList{"image", "Vazi&Za 5", "Omaha", "1 / 3", "$100 + $10", "Open", "No Limit"};

        // With 12 entries and 9 seated the column reads "12 / 100". The later row swaps the order,
        // 9 entries and 12 seated, and reads the same: the larger count is shown whichever field
        // holds it.
        auto more = tournament(2, 12, 9, 100);
        // 3600 + 300 + 9 seconds is 1:05:09. The expected "1:05:0*" accepts the countdown down to
        // 1:05:00, which gives the test some nine seconds between building the entry and reading
        // the row.
        more->startTime = QDateTime::currentDateTimeUtc().addSecs(3600 + 5 * 60 + 9);
        QTest::newRow("tournament: entries above the seated")
            << more << QStringList{"-", "Sunday Major|Texas Hold'em, No Limit", "12 / 100", "$100 + $10", "$10,000",
                                   "No Limit", "1:05:0*|Starts in"};
        auto seated = tournament(2, 9, 12, 100);
        // Registration is what puts an image in a tournament's first column; the row above, not
        // registered, expects "-" there.
        seated->isRegistered = true;
        // A finished tournament without a start time shows "00:00" above its status, so the
        // expected text needs no wildcard.
        seated->status = wire::TournamentStatus::finished;
        QTest::newRow("tournament: seated above the entries, registered")
            << seated << QStringList{"image", "Sunday Major|Texas Hold'em, No Limit", "12 / 100", "$100 + $10", "$10,000",
                                     "No Limit", "00:00|Finished"};
    }

    void columnsPerGameType()
    {
        QFETCH(std::shared_ptr<LobbyTable>, entry);
        QFETCH(QStringList, columns);
        std::unique_ptr<LobbyCellContentView> row(makeRow());
        row->setData(entry);
        const QStringList got = shownColumns(*row);
        // Compared first because a failed QCOMPARE leaves the function: the loop below can then
        // index both lists without running past the end.
        QCOMPARE(got.size(), columns.size());
        for (int i = 0; i < columns.size(); ++i) {
            // The wildcard expression is anchored at both ends, so the whole text has to match,
            // including the words after the bar. An expected text without a star is compared
            // exactly.
            if (columns[i].contains(QLatin1Char('*'))) // a countdown that may tick meanwhile
                QVERIFY2(QRegularExpression(QRegularExpression::wildcardToRegularExpression(columns[i])).match(got[i]).hasMatch(),
                         qPrintable(got[i]));
            else
                QCOMPARE(got[i], columns[i]);
        }
    }

    // In German: the speed as the speed filter names it; a sit & go open for registration reads
    // "Offen" (not the verb of the Open buttons, "Öffnen"); the words under a tournament's
    // countdown are German too.
    void germanWords_data()
    {
        QTest::addColumn<std::shared_ptr<LobbyTable>>("entry");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        // Column 2 is the speed of a ring game, 5 the status of a sit & go and 6 the countdown of
        // a tournament; the numbers follow the layouts in columnsPerGameType.
        QTest::newRow("ring speed") << ring(6, 4, 2) << 2 << QStringLiteral("Normal");
        QTest::newRow("sit & go status") << tournament(1, 3, 3, 6) << 5 << QStringLiteral("Offen");
        auto late = tournament(2, 12, 9, 100);
        late->status = wire::TournamentStatus::lateRegistration;
        QTest::newRow("tournament in late registration") << late << 6 << QStringLiteral("Späte Anmeldung");
        auto starting = tournament(2, 12, 9, 100);
        // Registering without a start time means there is nothing to count down to, so the words
        // say that play begins when the tournament is full.
        starting->status = wire::TournamentStatus::registering; // no start time
        QTest::newRow("tournament waiting to fill") << starting << 6 << QStringLiteral("Beginnt, wenn voll");
    }
    void germanWords()
    {
        QFETCH(std::shared_ptr<LobbyTable>, entry);
        QFETCH(int, column);
        QFETCH(QString, text);
        // The language is set for the whole program, so it has to be chosen before the row is
        // built and filled with its texts.
        String::setLanguage("de");
        std::unique_ptr<LobbyCellContentView> row(makeRow());
        row->setData(entry);
        // The last part after a bar is taken: of a two-line view that is the bottom line, and a
        // text without a bar comes back whole. A column number out of range would give an empty
        // string and fail the comparison.
        const QString shownText = shownColumns(*row).value(column).section(QLatin1Char('|'), -1); // under a countdown
        // English is restored before the comparison, because a failed QCOMPARE returns at once and
        // would leave German on for the tests that follow.
        String::setLanguage("en");
        QCOMPARE(shownText, text);
    }

    // Amounts stay on one line in their column, even with a long currency sign: a sign is never
    // left alone on a second line.
    void amountsStayOnOneLine_data()
    {
        QTest::addColumn<std::shared_ptr<LobbyTable>>("entry");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("amount");
        // The column must be the one that shows an amount for that game type: 5 for ring stakes, 3
        // for a tournament's buy-in, 4 for its guarantee, and 4 for a sit & go's buy-in.
        QTest::newRow("ring stakes") << ring(6, 2, 0) << 5 << QStringLiteral("$0.25/$0.50");
        QTest::newRow("dinar stakes") << ring(6, 2, 0) << 5 << QStringLiteral("KD 0.025/KD 0.050");
        QTest::newRow("dinar stakes in German") << ring(6, 2, 0) << 5 << QStringLiteral("0,025 KD/0,050 KD");
        QTest::newRow("large dinar stakes") << ring(6, 2, 0) << 5 << QStringLiteral("KD 1,250.125/KD 2,500.250");
        QTest::newRow("tournament buy-in in German") << tournament(2, 1, 1, 6) << 3 << QStringLiteral("3 $ + 0,30 $");
        QTest::newRow("tournament guarantee") << tournament(2, 1, 1, 6) << 4 << QStringLiteral("KD 10,000.500");
        QTest::newRow("sit & go buy-in") << tournament(1, 1, 1, 6) << 4 << QStringLiteral("KD 5.250 + KD 0.500");
    }
    void amountsStayOnOneLine()
    {
        QFETCH(std::shared_ptr<LobbyTable>, entry);
        QFETCH(int, column);
        QFETCH(QString, amount);
        // The amount goes into all three fields, so whichever of them the tested column reads, it
        // shows this text and the data needs no field name.
        entry->stakesText = amount;
        entry->buyInText = amount;
        entry->guaranteeText = amount;
        std::unique_ptr<LobbyCellContentView> row(makeRow());
        row->setData(entry);
        auto* label = qobject_cast<LabelText*>(row->column(column)->view());
        // The cast gives null if the column is empty or holds another kind of view; stopping here
        // keeps the lines below from using a null pointer.
        QVERIFY(label);
        QCOMPARE(label->text(), amount);
        QCOMPARE(label->maximumNumberOfLines(), 1);
        // At a width of 10000 the text surely needs a single line, so that height serves as the
        // measure. An equal height at the real column width means the amount didn't wrap.
        QCOMPARE(label->heightForWidth(row->column(column)->width()), label->heightForWidth(10000)); // one line's height
    }

    void registeredNamesAreBoldAndColoured_data()
    {
        QTest::addColumn<std::shared_ptr<LobbyTable>>("entry");
        QTest::addColumn<int>("nameColumn");
        // The name is in column 1 for each game type, but in a two-line view for ring games and
        // tournaments and in a plain label for a sit & go, so both forms are covered.
        QTest::newRow("ring") << ring(6, 2, 0) << 1;
        QTest::newRow("sit & go") << tournament(1, 1, 1, 6) << 1;
        QTest::newRow("tournament") << tournament(2, 1, 1, 6) << 1;
    }

    void registeredNamesAreBoldAndColoured()
    {
        QFETCH(std::shared_ptr<LobbyTable>, entry);
        QFETCH(int, nameColumn);
        std::unique_ptr<LobbyCellContentView> row(makeRow());
        // Looks the label up afresh at each call, so no pointer from before the second setData is
        // used after it. For a two-line view the name is the top label.
        auto nameLabel = [&]() -> LabelText* {
            QWidget* v = row->column(nameColumn)->view();
            if (auto* two = qobject_cast<TwoVerticalLabelView*>(v))
                return two->topLabel();
            return qobject_cast<LabelText*>(v);
        };
        entry->isRegistered = false;
        // Index 1 lies within the skin's name colours, so the label must take exactly that colour.
        entry->colorIndex = 1;
        row->setData(entry);
        QVERIFY(!nameLabel()->font().bold());
        QCOMPARE(nameLabel()->textColor(), Skin::current().nameColors.at(1));
        entry->isRegistered = true;
        entry->colorIndex = 99; // outside the skin's colours: the label's own colour
        // The same row gets the entry again, so bold and colour have to be changed on a row
        // already in use, not only set on a new one.
        row->setData(entry);
        QVERIFY(nameLabel()->font().bold());
        QCOMPARE(nameLabel()->textColor(), QColor(Qt::white));
    }

    void aReusedRowShowsOnlyTheNewEntry()
    {
        std::unique_ptr<LobbyCellContentView> row(makeRow());
        // This tournament fills column 6 with its countdown and leaves column 0 empty, the reverse
        // of a ring game. The second setData must therefore both clear a column and fill one.
        row->setData(tournament(2, 3, 3, 10));
        row->setData(ring(6, 4, 2));
        QCOMPARE(shown(row->column(6)), QStringLiteral("-"));
        QCOMPARE(shown(row->column(0)), QStringLiteral("badge"));
        // No entry leaves the columns as they were.
        row->setData(nullptr);
        QCOMPARE(shown(row->column(0)), QStringLiteral("badge"));
        // 2 is the waiting count of the ring game set before, so its texts have survived the null
        // entry too.
        QCOMPARE(shown(row->column(4)), QStringLiteral("2"));
    }

    void playersBadge_data()
    {
        QTest::addColumn<int>("seats");
        QTest::addColumn<int>("seated");
        QTest::addColumn<int>("waiting");
        QTest::addColumn<QString>("centre");
        QTest::addColumn<QString>("waitingText");
        QTest::addColumn<QString>("waitingRing"); // empty: hidden
        // The ring for the queue is named by waiting count and seats: 2 waiting at 6 seats is
        // "players_2_6", whatever the number seated.
        QTest::newRow("6 seats, 4 seated, 2 waiting") << 6 << 4 << 2 << "4/6" << "+2" << "players_2_6";
        QTest::newRow("fewer seated than waiting") << 9 << 2 << 5 << "2/9" << "+5" << "players_2_9";
        // With nobody waiting the count is an empty text, not "+0", and the ring is hidden.
        QTest::newRow("empty table") << 6 << 0 << 0 << "0/6" << "" << "";
        // "10/10" is the longest centre text in the table and so the hardest to fit within the 36
        // points the circle leaves.
        QTest::newRow("full with a queue") << 10 << 10 << 3 << "10/10" << "+3" << "players_3_10";
    }

    void playersBadge()
    {
        QFETCH(int, seats);
        QFETCH(int, seated);
        QFETCH(int, waiting);
        QFETCH(QString, centre);
        QFETCH(QString, waitingText);
        QFETCH(QString, waitingRing);
        std::unique_ptr<PlayersCircleImageView> badge(BaseView::make<PlayersCircleImageView>());
        badge->resize(46, 46);
        // The first argument selects the highlighted look, which is checked at the end of this
        // test; the others are seats, seated and waiting.
        badge->configure(false, seats, seated, waiting);
        QCOMPARE(badge->label()->text(), centre);
        // The count reads inside the circle (5 in from the badge's edges).
        QVERIFY2(QFontMetricsF(badge->label()->font()).horizontalAdvance(centre) <= 46 - 10,
                 qPrintable(QString::number(Fonts::sizeOf(badge->label()->font()))));
        // The badge of 46 less 5 on each side is a square of 36. Only the middle point of the
        // label has to lie in it, written as a rectangle of one by one.
        QVERIFY(QRect(5, 5, 36, 36).contains(QRect(badge->label()->geometry().center(), QSize(1, 1))));
        QCOMPARE(badge->waitingLabel()->text(), waitingText);
        // Equal cache keys mean both refer to the same image data, so no pixels need comparing.
        // For 4 of 6 seats the total is "players_0_6" and the active ring "players_4_6"; at an
        // empty table both names are the same.
        QCOMPARE(badge->playersTotalImageView()->image().cacheKey(),
                 SkinImages::named(QStringLiteral("players_0_%1").arg(seats)).cacheKey());
        QCOMPARE(badge->playersActiveImageView()->image().cacheKey(),
                 SkinImages::named(QStringLiteral("players_%1_%2").arg(seated).arg(seats)).cacheKey());
        // isHidden tells whether the view itself was hidden, which works although the badge is
        // never shown on screen; isVisible would be false in every case.
        QCOMPARE(badge->waitingPlayersImageView()->isHidden(), waitingRing.isEmpty());
        if (!waitingRing.isEmpty()) {
            // The waiting ring is the seat ring painted red.
            const QImage ring = badge->waitingPlayersImageView()->image().toImage();
            QCOMPARE(ring.size(), SkinImages::named(waitingRing).size());
            // A repainted image can't be matched by its cache key, so the test compares its size
            // and then looks for one visible pixel of pure red, stopping at the first.
            bool red = false;
            for (int y = 0; y < ring.height() && !red; ++y)
                for (int x = 0; x < ring.width() && !red; ++x) {
                    const QColor c = ring.pixelColor(x, y);
                    red = c.alpha() > 0 && c.red() == 255 && c.green() == 0 && c.blue() == 0;
                }
            QVERIFY(red);
        }
        // The highlighted look: translucent navigation colour with a one-point border.
        badge->configure(true, seats, seated, waiting);
        QCOMPARE(badge->backgroundCircle()->layer().borderWidth, 1.0);
        // The alpha is compared with a small tolerance, since a colour stores it rounded.
        QVERIFY(qAbs(badge->backgroundCircle()->backgroundColor().alphaF() - 0.6) < 0.01);
        // Switching back must undo the highlight fully, so both the border and the background are
        // checked again on the same badge.
        badge->configure(false, seats, seated, waiting);
        QCOMPARE(badge->backgroundCircle()->layer().borderWidth, 0.0);
        QCOMPARE(badge->backgroundCircle()->backgroundColor(), Colors::accentGradientFrom());
    }

    void headerTitlesAndTags_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QList<int>>("tags");
        // A tag of -1 marks an empty column, which has no title and reports no click. The two
        // other lists stand in the same column order.
        QTest::newRow("ring games") << 0 << QStringList{"-", String::name(), String::speed(), String::avgPot(), String::wait(), String::stakes(), "-"}
                                    << QList<int>{-1, 1, 11, 5, 7, 9, -1};
        // Game and players share tag 3, so clicking both reports 3 twice, and only the first of
        // the two is highlighted when the sort has that tag.
        QTest::newRow("sit & go") << 1 << QStringList{"-", String::name(), String::game(), String::players(), String::buyIn(), String::status(), String::limit()}
                                  << QList<int>{-1, 1, 3, 3, 13, 15, 17};
        QTest::newRow("tournaments") << 2 << QStringList{"-", String::name(), String::players(), String::buyIn(), String::gtd(), String::limit(), String::scheduler()}
                                     << QList<int>{-1, 1, 3, 13, 21, 17, 19};
        QTest::newRow("Vazi&Za") << 3 << QStringList{"-", String::name(), String::game(), String::players(), String::buyIn(), String::status(), String::limit()}
                                 << QList<int>{-1, 1, 3, 3, 13, 15, 17};
    }

    void headerTitlesAndTags()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, titles);
        QFETCH(QList<int>, tags);
        QWidget window;
        window.resize(660, 32);
        auto* header = BaseView::make<LobbyCellContentView>();
        // The window becomes the owner and deletes the header when it goes out of scope, so the
        // raw pointer is not deleted here.
        header->setParent(&window);
        header->resize(660, 32);
        TagRecorder recorder;
        header->delegate = &recorder;
        header->isHeader = true;
        // Mode and isHeader are set before refresh, which puts the titles of that mode into the
        // columns.
        header->gameMode = wire::LobbyMode(mode);
        header->refresh();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(shownColumns(*header), titles);
        // Every word of a title fits its column: a title wraps between words, never inside one.
        // Also when the header gets its width only after its titles (as the list's header does).
        auto wordsFit = [](LobbyCellContentView* h) {
            // A failed QVERIFY2 leaves only the lambda, not the test, so the caller has to ask
            // currentTestFailed afterwards. Empty columns give a null label and are skipped.
            for (int i = 0; i < 7; ++i)
                if (auto* label = qobject_cast<LabelText*>(h->column(i)->view()))
                    for (const QString& word : label->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
                        QVERIFY2(QFontMetricsF(label->font()).horizontalAdvance(word) <= label->width() - 4, // its text insets
                                 qPrintable(QStringLiteral("\"%1\" in %2").arg(word).arg(label->width())));
        };
        wordsFit(header);
        if (QTest::currentTestFailed())
            return;
        auto* late = BaseView::make<LobbyCellContentView>();
        late->setParent(&window);
        late->isHeader = true;
        late->gameMode = wire::LobbyMode(mode);
        late->refresh();
        late->resize(646, 32); // the list's width less its scroll bar
        // A child added to a window that is already shown stays hidden until it is shown itself.
        late->show();
        wordsFit(late);
        // The clicks are sent straight to each column of the first header, so the second one lying
        // over it doesn't catch them. It also has no delegate, so the recorder holds the first
        // header's tags alone.
        for (int i = 0; i < 7; ++i)
            QTest::mouseClick(header->column(i), Qt::LeftButton);
        // For a sit & go this gives 1, 3, 3, 13, 15, 17: six reports from seven clicks, in column
        // order.
        QList<int> expected;
        for (int t : tags)
            if (t >= 0)
                expected << t;
        QCOMPARE(recorder.tags, expected); // the empty columns report nothing
        QVERIFY(header->separator()->isHidden());

        // The highlighted title: the first whose tag is the sort's.
        const QColor highlight = Skin::current().palette->highlightColor;
        header->activeLabelTag = 3;
        header->updateActiveLabel();
        for (int i = 0; i < 7; ++i) {
            auto* label = qobject_cast<LabelText*>(header->column(i)->view());
            if (!label)
                continue;
            // indexOf gives the first column with tag 3, which is 2 for a sit & go, so game is
            // highlighted and players is not. Ring games have no tag 3: indexOf gives -1, no
            // column equals it, and no title may be highlighted.
            QCOMPARE(label->textColor() == highlight, i == int(tags.indexOf(3)));
        }
        // Without an active tag, updateActiveLabel has to take the highlight off again, not merely
        // leave the titles as they are.
        header->activeLabelTag.reset();
        header->updateActiveLabel();
        for (int i = 0; i < 7; ++i)
            if (auto* label = qobject_cast<LabelText*>(header->column(i)->view()))
                QVERIFY(label->textColor() != highlight);
    }

    void columnWidthsFollowTheWidth()
    {
        const QList<double> widths = LobbyCellContentView::columnWidths(660);
        // The first column is fixed at 46. The other six add up to 596, which is 660 less 46 and
        // less 18 left free, and each takes a share of that: 0.255 of 596 is 151.98 and 0.17 is
        // 101.32.
        const QList<double> expected{46, 151.98, 101.32, 71.52, 101.32, 92.38, 77.48};
        for (int i = 0; i < expected.size(); ++i)
            QVERIFY2(qAbs(widths[i] - expected[i]) < 0.005, qPrintable(QString::number(widths[i])));

        QWidget window;
        window.resize(900, 50);
        auto* row = BaseView::make<LobbyCellContentView>();
        row->setParent(&window);
        // Starts without a width, so that the resize further down is what installs the columns.
        row->resize(0, 50);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!row->hasInstalledColumns()); // no width yet: no columns
        row->resize(660, 50);
        QVERIFY(row->hasInstalledColumns());
        // Widgets have whole-number widths, so the computed 151.98 is expected as 152.
        QCOMPARE(row->column(1)->width(), qRound(151.98));
        // The badge column is a square of 46 set 2 in from the left and the top, which fills a row
        // of 50 with 2 to spare below.
        QCOMPARE(row->column(0)->geometry(), QRect(2, 2, 46, 46));
        row->resize(900, 50); // a later width gives the columns their shares of it
        QCOMPARE(row->column(1)->width(), qRound(LobbyCellContentView::columnWidths(900).at(1)));
        QCOMPARE(row->column(6)->width(), qRound(LobbyCellContentView::columnWidths(900).at(6)));
    }
};

// Supplies a main with the widget application these views need. The moc output is included after
// it because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(TestLobbyRows)
#include "tst_lobbyrows.moc"

// The lobby list against the local room, driven by clicks and typing: each mode's entries, the
// sort cycle of every header column, the search, selection on the press with the live
// subscription, live updates of a sorted and searched list, and the countdown refresh.

#include "tst_lobbylist_fixture.h"

#include "engine/core/Socket.h"
#include "engine/core/Strings.h"
#include "engine/lobby/LiveLobby.h"
#include "engine/lobby/PokerFilters.h"
#include "engine/room/lobby/TableDirectory.h"
#include "engine/skin/Skin.h"
#include "lobby/LobbySectionContainerView.h"
#include "lobby/TwoVerticalLabelView.h"
#include "widgets/TextFields.h"

#include <QFontMetricsF>
#include <QScreen>
#include <QScopeGuard>
#include <QScrollBar>

#include <cmath>
#include <limits>

using namespace lobbytest;

namespace {

double units(qint64 amount, const LobbyTable& t)
{
    const double m = Skin::shared()->currency(t.currencyID).multiplier;
    return m > 0 ? double(amount) / m : double(amount);
}

// What a header column orders by, as the player reads the column.
double columnValue(const LobbyTable& t, int tag)
{
    const bool ring = t.gameType == wire::LobbyMode::ring;
    switch (tag) {
    case FilterType::players: return ring ? t.playersCount : t.registeredCount;
    case FilterType::averagePot: return units(t.averagePot, t);
    case FilterType::waiting: return t.waitingCount;
    case FilterType::stakes: return ring ? units(t.bigBlind, t) : units(t.buyIn + t.fee, t);
    case FilterType::speed: return t.speed.rawValue;
    case FilterType::buyIn: return ring ? units(t.minBuyIn, t) : units(t.buyIn + t.fee, t);
    case FilterType::status: return wire::toInt(t.status);
    case FilterType::limit: return t.limitType.rawValue;
    case FilterType::start:
        return t.startTime.isValid() ? double(t.startTime.toSecsSinceEpoch()) : std::numeric_limits<double>::max();
    case FilterType::guarantee: return units(t.guarantee, t);
    }
    return 0;
}

// -1 when a comes first in the column's ascending order, 1 when b does, 0 when tied.
int compareBy(const LobbyTable& a, const LobbyTable& b, int tag)
{
    if (tag == FilterType::name)
        return a.name.toLower().compare(b.name.toLower());
    const double x = columnValue(a, tag), y = columnValue(b, tag);
    return x < y ? -1 : x > y ? 1 : 0;
}

bool ordered(const LobbyTableList& rows, int tag, bool reversed)
{
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const int c = compareBy(*rows.at(i - 1), *rows.at(i), tag);
        if (reversed ? c < 0 : c > 0)
            return false;
    }
    return true;
}

QList<int> defaultOrderIDs()
{
    const LobbyTableList all = sortedByPoker(TableManager::shared()->lobbyTables);
    QList<int> out;
    for (qsizetype i = 0; i < all.size(); ++i)
        out << all.tableID(i);
    return out;
}

// The header column drawn in the highlight colour, or -1.
int highlightedColumn(LobbyCellContentView* header)
{
    for (int i = 0; i < 7; ++i)
        if (auto* label = qobject_cast<LabelText*>(header->column(i)->view()))
            if (label->textColor() == Skin::current().palette->highlightColor)
                return i;
    return -1;
}

// The names of the rows on screen, top down.
QStringList shownNames(const LobbyScreen& s)
{
    QStringList out;
    for (int row = 0; row < s.table()->rowCount(); ++row)
        if (LobbyTableCell* cell = s.cell(row))
            out << cell->data()->name;
    return out;
}

// The columns whose title does not stand over the first row's column (left edge and width within
// a point), as "column: title left+width, row left+width"; empty when all do.
QString columnsOff(const LobbyScreen& s)
{
    LobbyTableCell* first = s.cell(0);
    if (!first)
        return QStringLiteral("no first row");
    LobbyCellContentView* row = first->container();
    QStringList off;
    for (int i = 0; i < 7; ++i) {
        const QRect title(s.header()->column(i)->mapTo(s.list(), QPoint()), s.header()->column(i)->size());
        const QRect cell(row->column(i)->mapTo(s.list(), QPoint()), row->column(i)->size());
        if (qAbs(title.left() - cell.left()) > 1 || qAbs(title.width() - cell.width()) > 1)
            off << QStringLiteral("%1: title %2+%3, row %4+%5").arg(i).arg(title.left()).arg(title.width())
                       .arg(cell.left()).arg(cell.width());
    }
    return off.join(QStringLiteral("; "));
}

room::lobby::RingTable extraTable(int id, const QString& name)
{
    room::lobby::RingTable t;
    t.id = id;
    t.name = name;
    t.seats = 6;
    t.currencyID = 18;
    t.smallBlind = 10;
    t.bigBlind = 20;
    t.minBuyIn = 800;
    t.maxBuyIn = 4000;
    t.seated = QVector<room::lobby::SeatedPlayer>(6);
    return t;
}

} // namespace

class TestLobbyList : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qputenv("POKER_TEST", "1");
        roomtest::RoomFixture::pristineFolder();
    }

    void everyModeListsItsEntries_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("count");
        QTest::newRow("ring games") << 0 << 13;
        QTest::newRow("sit & go") << 1 << 3;
        QTest::newRow("tournaments") << 2 << 6;
        QTest::newRow("Vazi&Za") << 3 << 3;
    }

    void everyModeListsItsEntries()
    {
        QFETCH(int, mode);
        QFETCH(int, count);
        LobbyScreen s;
        QVERIFY(s.open(mode));
        QCOMPARE(s.table()->rowCount(), count);
        QVERIFY(s.list()->resultsLabel()->isHidden());
        QCOMPARE(s.rowIDs(), defaultOrderIDs());
        QCOMPARE(shownNames(s).size(), qMin(count, s.table()->rowsInRect(s.table()->visibleRect()).second));
        s.grab(QStringLiteral("lobby-mode-%1").arg(mode));
        // The header's columns stand over the rows' (it is given its widths in another order).
        LobbyCellContentView* row = s.cell(0)->container();
        for (int i = 0; i < 7; ++i) {
            const QRect title(s.header()->column(i)->mapTo(s.list(), QPoint()), s.header()->column(i)->size());
            const QRect cell(row->column(i)->mapTo(s.list(), QPoint()), row->column(i)->size());
            QVERIFY2(qAbs(title.left() - cell.left()) <= 1 && qAbs(title.width() - cell.width()) <= 1,
                     qPrintable(QStringLiteral("column %1: title %2+%3, row %4+%5").arg(i)
                                    .arg(title.left()).arg(title.width()).arg(cell.left()).arg(cell.width())));
        }

        // Another tab empties the list at once; the room's answer fills it again.
        const int other = (mode + 1) % 4;
        QTest::mouseClick(s.lobby->gameModeButtons().at(other), Qt::LeftButton);
        QCOMPARE(s.table()->rowCount(), 0);
        QVERIFY(!s.list()->resultsLabel()->isHidden());
        QCOMPARE(s.list()->resultsLabel()->text(), String::noTables());
        QTRY_VERIFY(s.table()->rowCount() > 0);
        QVERIFY(s.list()->resultsLabel()->isHidden());
        QCOMPARE(s.header()->gameMode, std::optional(wire::LobbyMode(other)));
        QVERIFY(s.lobby->gameModeButtons().at(other)->isSelected());
        QVERIFY(!s.lobby->gameModeButtons().at(mode)->isSelected());
    }

    // The titles stand over their columns whether the list's scroll bar narrows the rows or not,
    // in every tab and skin, and they follow when a change of height shows or hides the bar.
    void headerFollowsTheScrollBar_data()
    {
        QTest::addColumn<int>("skin");
        QTest::addColumn<int>("mode");
        const QList<std::pair<const char*, int>> skins{
            {"house", SkinIDs::house}, {"royal", SkinIDs::royalFlushClub}, {"blue", SkinIDs::blueFelt}};
        const QStringList modes{QStringLiteral("ring"), QStringLiteral("sit & go"), QStringLiteral("tournaments"),
                                QStringLiteral("Vazi&Za")};
        for (const auto& [name, skin] : skins)
            for (int mode = 0; mode < modes.size(); ++mode)
                QTest::addRow("%s, %s", name, qPrintable(modes.at(mode))) << skin << mode;
    }

    void headerFollowsTheScrollBar()
    {
        QFETCH(int, skin);
        QFETCH(int, mode);
        Skin::shared()->setSkinID(skin);
        const auto restore = qScopeGuard([] { Skin::shared()->setSkinID(SkinIDs::house); });
        LobbyScreen s;
        QVERIFY(s.open(mode));
        QWidget* lobby = s.lobby->view();
        // Every mode's rows overflow the short lobby and fit the tall one.
        for (const int height : {380, 1200, 380}) {
            lobby->resize(1024, height);
            const bool barShown = height == 380;
            QTRY_COMPARE(s.table()->verticalScrollBar()->isVisible(), barShown);
            QTRY_VERIFY(s.cell(0) && s.cell(0)->width() == s.table()->viewport()->width());
            QTRY_VERIFY2(columnsOff(s).isEmpty(), qPrintable(QStringLiteral("%1, scroll bar %2: %3")
                                                                 .arg(height).arg(barShown ? "shown" : "hidden", columnsOff(s))));
            // The header's band still spans the list: nothing of the window shows above the bar.
            const QImage band = s.list()->grab(QRect(0, 0, s.list()->width(), LobbyTableView::headerHeight)).toImage();
            const QRgb corner = band.pixel(band.width() - 7, LobbyTableView::headerHeight / 2);
            QCOMPARE(QColor(corner), QColor(band.pixel(band.width() / 2, 4)));
        }
        s.grab(QStringLiteral("lobby-header-%1-%2").arg(skin).arg(mode));
    }

    // A row's lower lines read whole, in English and German: a tournament's state under its
    // countdown ("Late registration", "Registration opens") and a table's game ("Texas Hold'em,
    // Fixed Limit") step down in size or take a second line instead of ending in an ellipsis.
    void lowerLinesReadWhole_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("mode");
        for (const char* language : {"en", "de"})
            for (int mode : {0, 2}) // the modes whose rows have lower lines
                QTest::addRow("%s, mode %d", language, mode) << QString::fromLatin1(language) << mode;
    }
    void lowerLinesReadWhole()
    {
        QFETCH(QString, language);
        QFETCH(int, mode);
        String::setLanguage(language);
        const auto english = qScopeGuard([] { String::setLanguage(QStringLiteral("en")); });
        LobbyScreen s;
        QVERIFY(s.open(mode));
        QStringList cut;
        int seen = 0;
        for (int row = 0; row < s.table()->rowCount(); ++row) {
            LobbyTableCell* cell = s.cell(row);
            if (!cell)
                continue;
            for (auto* two : cell->findChildren<TwoVerticalLabelView*>()) {
                LabelText* bottom = two->bottomLabel();
                if (bottom->text().isEmpty())
                    continue;
                ++seen;
                const QStringList lines = labelLines(bottom->text(), bottom->font(), bottom->width() - 4,
                                                     bottom->lineBreakMode(), bottom->maximumNumberOfLines());
                const QFontMetricsF fm(bottom->font());
                if (lines.join(QLatin1Char(' ')) != bottom->text() || fm.height() * lines.size() > bottom->height() + 1)
                    cut << QStringLiteral("%1 (%2 lines in %3x%4)").arg(bottom->text()).arg(lines.size())
                               .arg(bottom->width()).arg(bottom->height());
            }
        }
        QVERIFY(seen > 0);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(" | ")));
        s.grab(QStringLiteral("lobby-lower-lines-%1-%2").arg(language).arg(mode));
    }

    // The same in the columns' own widths, for the longest texts those lines take.
    void lowerLineInItsColumn_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        for (const char* t : {"Late registration", "Registration opens", "Starts when full", "Späte Anmeldung",
                              "Anmeldung öffnet", "Beginnt, wenn voll"})
            QTest::addRow("state: %s", t) << 6 << QString::fromUtf8(t);
        for (const char* t : {"Texas Hold'em, Fixed Limit", "5 Card Omaha Hi-Lo, Pot Limit", "2-7 Triple Draw, Fixed Limit"})
            QTest::addRow("game: %s", t) << 1 << QString::fromUtf8(t);
    }
    void lowerLineInItsColumn()
    {
        QFETCH(int, column);
        QFETCH(QString, text);
        auto* two = BaseView::make<TwoVerticalLabelView>();
        const auto gone = qScopeGuard([two] { delete two; });
        two->setTopText(QStringLiteral("38:32"));
        two->setBottomText(text);
        two->resize(int(LobbyCellContentView::columnWidths(660).value(column)), 50);
        two->show();
        LabelText* bottom = two->bottomLabel();
        const QStringList lines = labelLines(text, bottom->font(), bottom->width() - 4, bottom->lineBreakMode(),
                                             bottom->maximumNumberOfLines());
        QCOMPARE(lines.join(QLatin1Char(' ')), text);
        QVERIFY(std::ceil(QFontMetricsF(bottom->font()).height()) * lines.size() <= bottom->height());
        QVERIFY(Fonts::sizeOf(bottom->font()) >= TwoVerticalLabelView::smallestBottomSize);
        QVERIFY(two->topLabel()->geometry().bottom() < bottom->geometry().top());
    }

    // Every titled column: a first click sorts it, a second reverses it, a third brings back the
    // default order with no column highlighted.
    void sortCycles_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("ring games") << 0;
        QTest::newRow("sit & go") << 1;
        QTest::newRow("tournaments") << 2;
        QTest::newRow("Vazi&Za") << 3;
    }

    void sortCycles()
    {
        QFETCH(int, mode);
        LobbyScreen s;
        QVERIFY(s.open(mode));
        for (int column = 1; column < 7; ++column) {
            const int tag = ContainerView::tagOf(s.header()->column(column)->view());
            if (tag < 0)
                continue;
            // The first title with the tag carries the highlight (sit & go: game and players share 3).
            int highlighted = column;
            for (int c = 1; c < column; ++c)
                if (ContainerView::tagOf(s.header()->column(c)->view()) == tag)
                    highlighted = c;
            const QByteArray where = QByteArray("column ") + QByteArray::number(column);

            s.clickHeader(column);
            QVERIFY2(ordered(s.lobby->filteredTables(), tag, false), where);
            QCOMPARE(highlightedColumn(s.header()), highlighted);
            QCOMPARE(s.cell(0)->data()->tableID, s.rowIDs().first());

            s.clickHeader(column);
            QVERIFY2(ordered(s.lobby->filteredTables(), tag, true), where);
            QCOMPARE(highlightedColumn(s.header()), highlighted);
            QCOMPARE(s.cell(0)->data()->tableID, s.rowIDs().first());

            s.clickHeader(column);
            QCOMPARE(s.rowIDs(), defaultOrderIDs());
            QCOMPARE(highlightedColumn(s.header()), -1);
        }
    }

    void aReversedSortEndsOnAnyClick()
    {
        LobbyScreen s;
        QVERIFY(s.open(0));
        s.clickHeader(1); // name
        s.clickHeader(1); // name, reversed
        QVERIFY(ordered(s.lobby->filteredTables(), FilterType::name, true));
        s.clickHeader(4); // the wait column: back to the default order, not sorted by it
        QCOMPARE(s.rowIDs(), defaultOrderIDs());
        QCOMPARE(highlightedColumn(s.header()), -1);
        s.clickHeader(4); // now it sorts
        QCOMPARE(highlightedColumn(s.header()), 4);
        // Showing the lobby again drops the column sort.
        s.lobby->view()->hide();
        s.lobby->view()->show();
        QCOMPARE(highlightedColumn(s.header()), -1);
        QCOMPARE(s.rowIDs(), defaultOrderIDs());
    }

    // A new list of the room (a filter chosen, the list asked for again) comes in the order the
    // header shows: sorted by stakes, the list stays sorted by stakes, and the next click on the
    // title reverses it.
    void aNewListKeepsTheSortInForce()
    {
        LobbyScreen s;
        QVERIFY(s.open(0));
        const int stakes = 5;
        s.clickHeader(stakes);
        QVERIFY(ordered(s.lobby->filteredTables(), FilterType::stakes, false));
        auto& rec = *s.room.recorder;
        const int lists = rec.count(NotificationNames::lobbyTablesReceived);
        Socket::shared()->getLobbyTables(Filters::createFilterObject(), wire::LobbyMode::ring);
        QTRY_VERIFY(rec.count(NotificationNames::lobbyTablesReceived) > lists);
        QVERIFY(ordered(s.lobby->filteredTables(), FilterType::stakes, false));
        QCOMPARE(highlightedColumn(s.header()), stakes);
        QCOMPARE(s.cell(0)->data()->tableID, s.rowIDs().first());
        s.clickHeader(stakes);
        QVERIFY(ordered(s.lobby->filteredTables(), FilterType::stakes, true));
        QVERIFY(s.rowIDs() != defaultOrderIDs());
    }

    // The search narrows by name: case does not matter, accents do, any part of a word matches,
    // the text is taken as typed.
    void searchNarrowing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("part of a word") << "ab" << QStringList{"Table AB", "tablab"};
        QTest::newRow("upper case") << "AB" << QStringList{"Table AB", "tablab"};
        QTest::newRow("no word matching") << "a b" << QStringList{"A B"};
        QTest::newRow("leading blank kept") << " ab" << QStringList{"Table AB"};
        QTest::newRow("accented, either case") << "É" << QStringList{"Café Royal", "CAFÉ NOIR"};
        QTest::newRow("accent required") << "cafe" << QStringList{};
        QTest::newRow("start of a name") << "caf" << QStringList{"Café Royal", "CAFÉ NOIR"};
        QTest::newRow("seeded table") << "GLAC" << QStringList{"Glacier"};
    }

    void searchNarrowing()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, names);
        LobbyScreen s;
        auto& directory = s.room.room()->tableDirectory();
        const QStringList extra{"Table AB", "tablab", "A B", "Café Royal", "CAFÉ NOIR"};
        for (int i = 0; i < extra.size(); ++i)
            directory.addRing(extraTable(5001 + i, extra.at(i)));
        QVERIFY(s.open(0));
        const QList<int> all = s.rowIDs();
        QCOMPARE(all.size(), 13 + extra.size());
        s.clickRow(0);
        const auto selected = s.lobby->selectedLobbyID();

        QTest::keyClicks(s.lobby->searchTextField()->textField(), typed);
        QCOMPARE(PokerFilters::shared()->search, typed);
        QStringList shown = shownNames(s);
        shown.sort();
        names.sort();
        QCOMPARE(shown, names);
        // The narrowed rows keep the list's order.
        const QList<int> rows = s.rowIDs();
        qsizetype at = 0;
        for (int id : rows) {
            at = all.indexOf(id, at);
            QVERIFY(at >= 0);
        }
        QCOMPARE(s.list()->resultsLabel()->isHidden(), !names.isEmpty());
        // Searching keeps the selection; the side panel shows the selected table while the list
        // holds it, and none while the search leaves it out.
        QCOMPARE(s.lobby->selectedLobbyID(), selected);
        const auto shownInPanel = s.lobby->segmentContainerView()->table();
        if (rows.contains(*selected))
            QVERIFY(shownInPanel && shownInPanel->tableID == *selected);
        else
            QVERIFY(!shownInPanel);

        s.lobby->searchTextField()->textField()->selectAll();
        QTest::keyClick(s.lobby->searchTextField()->textField(), Qt::Key_Backspace);
        QCOMPARE(s.rowIDs(), all);
        QCOMPARE(s.lobby->segmentContainerView()->table()->tableID, *selected);
    }

    void selectionOnThePressAndTheLiveSubscription()
    {
        LobbyScreen s;
        QVERIFY(s.open(0));
        auto& rec = *s.room.recorder;
        // The press alone selects; the row takes the selected colour.
        QTest::mousePress(s.table()->viewport(), Qt::LeftButton, {}, s.rowCentre(2));
        const int first = s.rowIDs().at(2);
        QCOMPARE(s.lobby->selectedLobbyID(), std::optional<int>(first));
        QCOMPARE(s.cell(2)->container()->backgroundColor(), Colors::greyDarkBg());
        QCOMPARE(s.cell(1)->container()->backgroundColor(), Colors::greyBgLight());
        QTest::mouseRelease(s.table()->viewport(), Qt::LeftButton, {}, s.rowCentre(2));
        QCOMPARE(s.lobby->segmentContainerView()->table()->tableID, first);
        // A ring table selected is followed live (42 for it).
        QTRY_VERIFY(rec.count(NotificationNames::liveLobbyRingSelectedUpdate) > 0);
        QCOMPARE(rec.notes.at(rec.events.lastIndexOf(NotificationNames::liveLobbyRingSelectedUpdate)).model<LiveLobbyRingSelected>()->tableID, first);

        // The same row again sends nothing.
        rec.clear();
        s.clickRow(2);
        QTest::qWait(30);
        QCOMPARE(rec.count(NotificationNames::liveLobbyRingSelectedUpdate), 0);

        // Another ring table: followed in its turn.
        s.clickRow(4);
        const int second = s.rowIDs().at(4);
        QTRY_COMPARE(rec.count(NotificationNames::liveLobbyRingSelectedUpdate), 1);
        QCOMPARE(rec.notes.at(rec.events.indexOf(NotificationNames::liveLobbyRingSelectedUpdate)).model<LiveLobbyRingSelected>()->tableID, second);

        // A sit & go selected ends the ring subscription: seats changing at the last ring table
        // bring its ring update (43) but no more 42.
        QVERIFY(s.chooseMode(1));
        s.clickRow(0);
        QTest::qWait(30);
        rec.clear();
        QVERIFY(s.room.room()->tableDirectory().seatPlayer(second, s.room.room()->tableDirectory().ring(second)->firstEmptySeat(),
                                                             {777001, QStringLiteral("Quinn"), 4000, true}));
        QTRY_VERIFY(rec.count(NotificationNames::liveLobbyRingUpdate) > 0);
        QTest::qWait(30);
        QCOMPARE(rec.count(NotificationNames::liveLobbyRingSelectedUpdate), 0);
        QVERIFY(!s.lobby->shouldDeselectOldValue());
    }

    // Another mode and back: the selection went with the side panel's entry, so no row looks
    // selected while the panel shows none, and a click on the row selects it again.
    void aModeSwitchForgetsTheSelection()
    {
        LobbyScreen s;
        QVERIFY(s.open(0));
        auto& rec = *s.room.recorder;
        const int id = 1001; // a table with free seats
        s.clickRow(int(s.rowIDs().indexOf(id)));
        QCOMPARE(s.lobby->segmentContainerView()->table()->tableID, id);
        QTRY_VERIFY(rec.count(NotificationNames::liveLobbyRingSelectedUpdate) > 0);

        QVERIFY(s.chooseMode(1));
        QVERIFY(s.chooseMode(0));
        QCOMPARE(s.lobby->selectedLobbyID(), std::nullopt);
        QVERIFY(!s.lobby->segmentContainerView()->table());
        for (int row = 0; row < s.table()->rowCount(); ++row)
            if (LobbyTableCell* cell = s.cell(row))
                QCOMPARE(cell->container()->backgroundColor(), Colors::greyBgLight());
        // The table is no longer followed: its seats change, no update of the selected table.
        rec.clear();
        auto& directory = s.room.room()->tableDirectory();
        QVERIFY(directory.seatPlayer(id, directory.ring(id)->firstEmptySeat(), {777002, QStringLiteral("Rhea"), 4000, true}));
        QTRY_VERIFY(rec.count(NotificationNames::liveLobbyRingUpdate) > 0);
        QTest::qWait(30);
        QCOMPARE(rec.count(NotificationNames::liveLobbyRingSelectedUpdate), 0);

        s.clickRow(int(s.rowIDs().indexOf(id)));
        QCOMPARE(s.lobby->selectedLobbyID(), std::optional<int>(id));
        QCOMPARE(s.lobby->segmentContainerView()->table()->tableID, id);
        QCOMPARE(s.cell(int(s.rowIDs().indexOf(id)))->container()->backgroundColor(), Colors::greyDarkBg());
    }

    void aSearchedRowIsSelectedFromTheNarrowedList()
    {
        LobbyScreen s;
        QVERIFY(s.open(0));
        QTest::keyClicks(s.lobby->searchTextField()->textField(), QStringLiteral("r"));
        QVERIFY(s.rowIDs().size() >= 3);
        s.clickRow(2);
        QCOMPARE(s.lobby->selectedLobbyID(), std::optional<int>(s.rowIDs().at(2)));
        QVERIFY(s.lobby->filteredTables().at(2)->name.toLower().contains(QLatin1Char('r')));
    }

    // A list sorted by a column and narrowed by a search follows the room's live updates: a row
    // moves to its new place, a row that stops matching leaves, one that starts matching lands in
    // its sorted place, and the selection stays on its table.
    void liveUpdatesOfASortedSearchedList()
    {
        LobbyScreen s;
        QVERIFY(s.open(0));
        room::Room* room = s.room.room();
        auto& directory = room->tableDirectory();
        s.clickHeader(3); // average pot, ascending
        QTest::keyClicks(s.lobby->searchTextField()->textField(), QStringLiteral("o"));
        const QStringList matching = shownNames(s);
        QVERIFY(matching.contains(QStringLiteral("Aurora")));
        QVERIFY(!matching.contains(QStringLiteral("Kestrel High Stakes")));
        const int aurora = 1001, boreal = 1002, kestrel = 1011;
        s.clickRow(int(s.rowIDs().indexOf(boreal)));
        QCOMPARE(s.lobby->selectedLobbyID(), std::optional<int>(boreal));

        auto selectedRowLooksSelected = [&] {
            for (int row = 0; row < s.table()->rowCount(); ++row) {
                LobbyTableCell* cell = s.cell(row);
                if (!cell)
                    continue;
                const bool isBoreal = cell->data()->tableID == boreal;
                if ((cell->container()->backgroundColor() == Colors::greyDarkBg()) != isBoreal)
                    return false;
            }
            return true;
        };

        // Aurora's pot grows past every other: it moves to the end.
        QVERIFY(directory.setAveragePot(aurora, 99999999));
        QTRY_COMPARE(s.rowIDs().last(), aurora);
        QVERIFY(ordered(s.lobby->filteredTables(), FilterType::averagePot, false));
        QCOMPARE(s.lobby->selectedLobbyID(), std::optional<int>(boreal));
        QVERIFY(selectedRowLooksSelected());

        // Renamed so that it no longer matches: Boreal leaves the list.
        auto rename = [room](int id, const QString& name) {
            QJsonObject wire = room->tableDirectory().ringWire(id);
            wire.insert(QStringLiteral("name"), name);
            room->post({{"type", "liveLobbyRing"}, {"table", wire}});
        };
        rename(boreal, QStringLiteral("Brisk"));
        QTRY_VERIFY(!s.rowIDs().contains(boreal));
        // Renamed so that it matches: Kestrel lands in its sorted place.
        rename(kestrel, QStringLiteral("Kestrel Open"));
        QTRY_VERIFY(s.rowIDs().contains(kestrel));
        QVERIFY(ordered(s.lobby->filteredTables(), FilterType::averagePot, false));
        QVERIFY(shownNames(s).contains(QStringLiteral("Kestrel Open")));
        // Found again by the search, Boreal still carries the selection.
        rename(boreal, QStringLiteral("Boreal"));
        QTRY_VERIFY(s.rowIDs().contains(boreal));
        QCOMPARE(s.lobby->selectedLobbyID(), std::optional<int>(boreal));
        QVERIFY(selectedRowLooksSelected());

        // An update for a table the list does not hold changes nothing.
        const QList<int> before = s.rowIDs();
        auto stray = std::make_shared<LiveLobbyRing>();
        stray->tableID = 424242;
        stray->table = std::make_shared<LobbyTable>();
        stray->table->tableID = 424242;
        postNotification(NotificationNames::liveLobbyRingUpdate, stray);
        QCOMPARE(s.rowIDs(), before);
    }

    // A live update the engine has applied fills the changed table's row again and no other;
    // the row moves only when the order in force reads what changed, and then only the rows it
    // passes shift (their views go with them).
    void aLiveUpdateFillsOnlyItsRow_data()
    {
        QTest::addColumn<int>("sortColumn"); // header column clicked, -1 none
        QTest::addColumn<qint64>("pot");
        QTest::addColumn<bool>("moves");
        QTest::newRow("default order: a pot moves nothing") << -1 << qint64(99999999) << false;
        QTest::newRow("by name: a pot moves nothing") << 1 << qint64(99999999) << false;
        QTest::newRow("by average pot: the highest goes last") << 3 << qint64(99999999) << true;
        QTest::newRow("by average pot: the same pot again") << 3 << qint64(-1) << false;
    }

    void aLiveUpdateFillsOnlyItsRow()
    {
        QFETCH(int, sortColumn);
        QFETCH(qint64, pot);
        QFETCH(bool, moves);
        LobbyScreen s;
        QVERIFY(s.open(0));
        if (sortColumn >= 0)
            s.clickHeader(sortColumn);
        const int row = 1;
        const int id = s.rowIDs().at(row);
        const qint64 newPot = pot >= 0 ? pot : s.room.room()->tableDirectory().ring(id)->averagePot;
        QList<int> filled;
        VirtualTableView* table = s.table();
        const auto fill = table->viewForRow;
        table->viewForRow = [&filled, fill](int r, QWidget* reusable) {
            filled << r;
            return fill(r, reusable);
        };
        QList<QWidget*> views;
        for (int r = 0; r < table->rowCount(); ++r)
            views << table->viewAtRow(r);
        const QList<int> before = s.rowIDs();
        auto& rec = *s.room.recorder;
        rec.clear();
        QVERIFY(s.room.room()->tableDirectory().setAveragePot(id, newPot, 77)); // hands per hour change too
        QTRY_VERIFY(rec.count(NotificationNames::liveLobbyRingUpdate) > 0);
        table->viewForRow = fill;

        QList<int> expected = before;
        if (moves) {
            expected.removeAt(row);
            expected.append(id);
        }
        QCOMPARE(s.rowIDs(), expected);
        const int now = int(s.rowIDs().indexOf(id));
        if (now < table->rowCount() && table->viewAtRow(now))
            QCOMPARE(filled.first(), now);
        // Only its own row, and a row that came on screen when it moved away.
        QVERIFY2(filled.size() <= (moves ? 2 : 1), qPrintable(QStringLiteral("%1 rows filled").arg(filled.size())));
        for (int r = 0; r < table->rowCount(); ++r) {
            if (!table->viewAtRow(r) || r == now || filled.contains(r))
                continue;
            // The other rows show the tables they showed, in views that went with them.
            const int was = int(before.indexOf(s.rowIDs().at(r)));
            QCOMPARE(table->viewAtRow(r), views.value(was));
            QCOMPARE(s.cell(r)->data()->tableID, s.rowIDs().at(r));
        }
    }

    // Rows that shift together when a live update moves a table from one end of the list to the
    // other are copied on screen, not painted again: the screen must show what a fresh paint of
    // the list shows, the moved row and the row uncovered included.
    void shiftedRowsShowWhatAFreshPaintShows_data()
    {
        QTest::addColumn<bool>("scrolled"); // the list scrolled to its end first
        QTest::addColumn<bool>("toTop"); // sorted highest pot first, else lowest first
        QTest::newRow("the last row comes to the top") << false << true;
        QTest::newRow("the top row goes to the end") << false << false;
        QTest::newRow("scrolled: the top row, off screen, goes to the end") << true << false;
        QTest::newRow("scrolled: the last row goes to the top, off screen") << true << true;
    }

    void shiftedRowsShowWhatAFreshPaintShows()
    {
        QFETCH(bool, scrolled);
        QFETCH(bool, toTop);
        LobbyScreen s;
        QVERIFY(s.open(0));
        s.clickHeader(3); // average pot, ascending
        if (toTop)
            s.clickHeader(3); // descending
        VirtualTableView* table = s.table();
        QVERIFY(table->rowCount() * table->rowHeight() > table->viewport()->height()); // the list overflows
        if (scrolled)
            table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum());
        QWidget* viewport = table->viewport();
        // The viewport as the window's backing store holds it, and as a fresh paint draws it.
        auto onScreen = [viewport] {
            const QPoint at = viewport->mapTo(viewport->window(), QPoint());
            return viewport->screen()
                ->grabWindow(viewport->window()->winId(), at.x(), at.y(), viewport->width(), viewport->height())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        };
        auto painted = [viewport] { return viewport->grab().toImage().convertToFormat(QImage::Format_RGB32); };
        QTRY_VERIFY(onScreen() == painted());

        const QList<int> before = s.rowIDs();
        const int id = toTop ? before.last() : before.first();
        QVERIFY(s.room.room()->tableDirectory().setAveragePot(id, 99999999)); // the highest pot
        QTRY_COMPARE(s.rowIDs().indexOf(id), toTop ? 0 : before.size() - 1);
        QTRY_VERIFY(onScreen() == painted());
        QTest::qWait(0); // nothing painted later changes it
        QVERIFY(onScreen() == painted());
    }

    // Each skin's look of the screen: background, rounded list, where the filters go, the
    // highlighted title.
    void looksPerSkin_data()
    {
        QTest::addColumn<int>("skin");
        QTest::newRow("house") << SkinIDs::house;
        QTest::newRow("currency switch, square corners") << SkinIDs::royalFlushClub;
        QTest::newRow("alternate background") << SkinIDs::blueFelt;
    }

    void looksPerSkin()
    {
        QFETCH(int, skin);
        Skin::shared()->setSkinID(skin);
        const SkinConfig& config = Skin::current();
        LobbyScreen s;
        QVERIFY(s.open(0));
        s.clickHeader(1);
        s.clickRow(1);
        auto* root = qobject_cast<BaseView*>(s.lobby->view());
        QCOMPARE(root->backgroundColor(), config.usesAlternateBackground ? config.palette->screenBackgroundAlternate
                                                                        : config.palette->screenBackground);
        QCOMPARE(s.list()->layer().cornerRadius, config.roundsCorners() ? 12.0 : 0.0);
        QCOMPARE(s.list()->geometry(), QRect(12, 246, 660, 750 - 246 - 42));
        QWidget* currency = s.lobby->view()->findChild<QWidget*>(QStringLiteral("currencyView"));
        QWidget* options = s.lobby->view()->findChild<QWidget*>(QStringLiteral("tableOptions"));
        QWidget* speed = s.lobby->view()->findChild<QWidget*>(QStringLiteral("speedView"));
        if (config.usesCurrencySwitch()) {
            QCOMPARE(currency->geometry(), QRect(176, 22, 174, 50)); // beside the logo
            QCOMPARE(options->x(), 20);
            QVERIFY(speed->isHidden());
        } else {
            QCOMPARE(currency->geometry(), QRect(20, 186, 110, 50));
            QCOMPARE(options->x(), 140);
            QVERIFY(!speed->isHidden());
        }
        QCOMPARE(highlightedColumn(s.header()), 1);
        s.grab(QStringLiteral("lobby-skin-%1").arg(skin));
        Skin::shared()->setSkinID(SkinIDs::house);
    }

    void countdownsTickInTournamentsOnly()
    {
        LobbyScreen s;
        QVERIFY(s.open(2));
        const int views = s.table()->rowViewCount();
        auto* countdown = qobject_cast<TwoVerticalLabelView*>(s.cell(0)->container()->column(6)->view());
        QVERIFY(countdown);
        const QString before = countdown->topLabel()->text();
        QVERIFY(s.lobby->filteredTables().at(0)->countdown() > 0);
        QTRY_VERIFY_WITH_TIMEOUT(countdown->topLabel()->text() != before, 2500);
        QCOMPARE(countdown->bottomLabel()->text(), s.lobby->filteredTables().at(0)->countdownText().value_or(QString()));
        QCOMPARE(s.table()->rowViewCount(), views); // no row views made for it

        // In ring games the timer leaves the rows alone.
        QVERIFY(s.chooseMode(0));
        auto* line = qobject_cast<TwoVerticalLabelView*>(s.cell(0)->container()->column(1)->view());
        QVERIFY(line);
        line->setBottomText(QStringLiteral("untouched"));
        QTest::qWait(1200);
        QCOMPARE(line->bottomLabel()->text(), QStringLiteral("untouched"));
    }
    // A change of language writes the amounts the rows show again, in its number format and
    // words, and back again; no new list is needed.
    void aLanguageChangeRewritesTheAmounts_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("german");
        QTest::newRow("ring stakes") << 0 << "Aurora" << 5 << "$0.25/$0.50" << "0,25 $/0,50 $";
        QTest::newRow("dinar stakes") << 0 << "Mirage Dinar" << 5 << "KD 0.025/KD 0.050" << "0,025 KD/0,050 KD";
        QTest::newRow("tournament buy-in") << 2 << "Hourly Turbo" << 3 << "$3 + $0.30" << "3 $ + 0,30 $";
        QTest::newRow("freeroll") << 2 << "Morning Freeroll" << 3 << "Free" << "Gratis";
        QTest::newRow("guarantee in chips") << 2 << "Morning Freeroll" << 4 << "5,000" << "5.000";
    }

    void aLanguageChangeRewritesTheAmounts()
    {
        QFETCH(int, mode);
        QFETCH(QString, name);
        QFETCH(int, column);
        QFETCH(QString, english);
        QFETCH(QString, german);
        LobbyScreen s;
        QVERIFY(s.open(mode));
        const int row = int(s.lobby->filteredTables().indexOf(
            [&] { for (const auto& t : s.lobby->filteredTables()) if (t->name == name) return t->tableID; return 0; }()));
        QVERIFY(row >= 0);
        auto shownText = [&] {
            s.table()->scrollToRow(row);
            LobbyTableCell* cell = s.cell(row);
            auto* label = cell ? qobject_cast<LabelText*>(cell->container()->column(column)->view()) : nullptr;
            return label ? label->text() : QString();
        };
        QCOMPARE(shownText(), english);
        String::setLanguage("de");
        const QString inGerman = shownText();
        String::setLanguage("en");
        QCOMPARE(inGerman, german);
        QCOMPARE(shownText(), english);
    }
};

QTEST_MAIN(TestLobbyList)
#include "tst_lobbylist.moc"

// The selected entry's side panel against the local room: the waiting-list button in each state,
// the mixed-game rotation's number texts, and, through the widgets, a full table's waiting list
// joined and left and a mixed table's rotation shown. With POKER_GRAB_DIR set it saves the lobby
// with a selected ring table, mixed table and tournament for every skin.

#include "support/TableManagerTestAccess.h"
#include "tst_lobbylist_fixture.h"

#include "engine/account/User.h"
#include "engine/account/UserManager.h"
#include "engine/core/Strings.h"
#include "engine/lobby/LiveLobby.h"
#include "engine/room/lobby/TableDirectory.h"
#include "engine/skin/Skin.h"
#include "engine/table/ActiveTableModel.h"
#include "lobby/LobbyPreviewTableView.h"
#include "lobby/LobbyPreviewTournamentView.h"
#include "lobby/LobbySectionContainerView.h"
#include "lobby/LobbyWaitingView.h"
#include "lobby/MiniGameContainerView.h"
#include "lobby/MiniPlayerCell.h"
#include "lobby/MixTablePreviewView.h"
#include "widgets/Buttons.h"
#include "widgets/FiveLabelView.h"
#include "widgets/Labels.h"
#include "widgets/TextFields.h"
#include "widgets/platform/Anchors.h"
#include "widgets/platform/Animations.h"

#include <QFontMetricsF>
#include <QLocale>

using namespace lobbytest;

namespace {

constexpr int kFullTable = 1008;   // ten computer players at ten seats
constexpr int kMixedTable = 1005;  // rotates its games every 8 hands
constexpr int kOpenTable = 1001;   // players, free seats

int rowOf(const LobbyScreen& s, int tableID) { return int(s.rowIDs().indexOf(tableID)); }

LobbySectionContainerView* panel(const LobbyScreen& s) { return s.lobby->segmentContainerView(); }

// The widget a click at the centre of `target` reaches, as the panel's hit test finds it.
bool clickReaches(QWidget* host, QWidget* target)
{
    const QPoint at = target->mapTo(host, target->rect().center());
    QWidget* hit = host->childAt(at);
    return hit == target || (hit && target->isAncestorOf(hit));
}

// Selects a row and waits for the selected table's seats (the live subscription's first answer).
bool selectTable(LobbyScreen& s, int tableID)
{
    const int row = rowOf(s, tableID);
    if (row < 0)
        return false;
    s.clickRow(row);
    return QTest::qWaitFor([&] {
        const auto t = panel(s)->table();
        return t && t->tableID == tableID && (t->gameType != wire::LobbyMode::ring || t->selectedDetails);
    }, 5000);
}

QStringList shownNames(LobbyWaitingView* view)
{
    QStringList out;
    for (int row = 0; row < view->listArray().size(); ++row)
        if (QWidget* cell = view->tableView()->viewAtRow(row))
            if (auto* label = cell->findChild<LabelText*>(QStringLiteral("mainLabel")))
                out << label->text();
    return out;
}

} // namespace

class TestLobbySidePanel : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qputenv("POKER_TEST", "1");
        roomtest::RoomFixture::pristineFolder();
        Animations::setSpeedFactor(0);
    }

    void cleanup()
    {
        Skin::shared()->setSkinID(SkinIDs::house);
        String::setLanguage(QStringLiteral("en"));
    }

    // The waiting-list panel's button and the mini-table preview's Join title, from the entry.
    void waitingListButton_data()
    {
        QTest::addColumn<bool>("full");
        QTest::addColumn<bool>("onList");
        QTest::addColumn<bool>("tableOpen");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("previewTitle");
        QTest::newRow("full, off the list") << true << false << false << true << String::join()
                                            << String::join().toUpper() + " " + String::waitingList().toUpper();
        QTest::newRow("full, on the list") << true << true << false << true << String::leave()
                                           << String::leave().toUpper() + " " + String::waitingList().toUpper();
        QTest::newRow("not full") << false << false << false << false << String::join() << String::join().toUpper();
        QTest::newRow("full, already open") << true << false << true << false << String::join()
                                            << String::join().toUpper() + " " + String::waitingList().toUpper();
    }

    void waitingListButton()
    {
        QFETCH(bool, full);
        QFETCH(bool, onList);
        QFETCH(bool, tableOpen);
        QFETCH(bool, enabled);
        QFETCH(QString, title);
        QFETCH(QString, previewTitle);
        Skin::shared()->setSkinID(SkinIDs::royalFlushClub);
        roomtest::RoomFixture room;
        QVERIFY(room.login(QStringLiteral("alice"), QStringLiteral("river-alice-21")));

        auto entry = std::make_shared<LobbyTable>();
        entry->tableID = kFullTable;
        entry->maxPlayers = 6;
        entry->playersCount = full ? 6 : 5;
        entry->waitingList = {QStringLiteral("bob")};
        if (onList)
            entry->waitingList << QStringLiteral("alice");
        if (tableOpen) {
            auto model = std::make_shared<ActiveTableModel>(entry);
            model->tableID = entry->tableID;
            TableManagerTestAccess::add(model);
        }

        QWidget host; // panels live inside the lobby, never as windows of their own
        auto* waiting = BaseView::make<LobbyWaitingView>();
        waiting->setParent(&host);
        waiting->setTable(entry);
        waiting->refreshPanel();
        QCOMPARE(waiting->joinButton()->isEnabled(), enabled);
        QCOMPARE(waiting->joinButton()->attributedTitle().text, title);
        QCOMPARE(waiting->listArray(), entry->waitingList);

        auto* preview = BaseView::make<LobbyPreviewTableView>();
        preview->setParent(&host);
        QVERIFY(preview->showsMiniTable());
        preview->setTable(entry);
        preview->updatePreviewButtons();
        QCOMPARE(preview->joinButton()->attributedTitle().text, previewTitle);
        QVERIFY(preview->openButton()->isEnabled());

        // A click asks for the other state and shows it at once; the names wait for the room.
        if (enabled) {
            QTest::mouseClick(waiting->joinButton(), Qt::LeftButton);
            QCOMPARE(waiting->joinButton()->attributedTitle().text, onList ? String::join() : String::leave());
            QCOMPARE(waiting->listArray(), entry->waitingList);
        }
    }

    // The tabs follow the entry; a new entry picks its tab and fades, the same entry again keeps both.
    void tabsFollowTheEntry()
    {
        roomtest::RoomFixture room;
        QVERIFY(room.login(QStringLiteral("alice"), QStringLiteral("river-alice-21")));
        QWidget host;
        host.resize(400, 400);
        auto* side = BaseView::make<LobbySectionContainerView>();
        side->setParent(&host);
        side->setGeometry(0, 0, 330, 300);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        const auto titles = [side] {
            QStringList out;
            for (GameModeButton* b : side->segmentButtons())
                out << b->titleLabel()->text();
            return out;
        };
        QCOMPARE(titles(), QStringList{String::preview()});
        QCOMPARE(Animations::opacity(side->previewRing()), 1.0);

        auto mixed = std::make_shared<LobbyTable>();
        mixed->tableID = kMixedTable;
        mixed->variant = Variant2(21);
        mixed->maxPlayers = 6;
        mixed->playersCount = 6;
        side->setTable(mixed);
        QCOMPARE(titles(), (QStringList{String::preview(), String::waitingList(), QStringLiteral("Mix Table")}));
        QTRY_COMPARE(side->segmentButtons().at(2)->x(), 212);
        QCOMPARE(side->segmentButtons().at(1)->x(), 106);
        QCOMPARE(side->segmentButtons().at(0)->width(), 102);
        QCOMPARE(side->waitingList()->tag(), 1);
        QCOMPARE(side->mixTablePreview()->tag(), 2);
        QCOMPARE(side->selectedItem(), 2);
        QTRY_COMPARE(Animations::opacity(side->mixTablePreview()), 1.0);
        QCOMPARE(Animations::opacity(side->previewRing()), 0.0);
        QVERIFY(side->segmentButtons().at(2)->isSelected());

        // The same table, no longer full: the waiting-list tab goes, the tab index and the fade stay.
        auto update = std::make_shared<LobbyTable>(*mixed);
        update->playersCount = 5;
        side->setTable(update);
        QCOMPARE(titles(), (QStringList{String::preview(), QStringLiteral("Mix Table")}));
        QCOMPARE(side->mixTablePreview()->tag(), 1);
        QCOMPARE(side->waitingList()->tag(), -1);
        QCOMPARE(side->selectedItem(), 2);
        QCOMPARE(Animations::opacity(side->mixTablePreview()), 1.0);
        QVERIFY(side->waitingList()->testAttribute(Qt::WA_TransparentForMouseEvents));

        // A sit & go with every entry taken: no waiting list (the room keeps none for it), and no
        // registration.
        auto sitAndGo = std::make_shared<LobbyTable>();
        sitAndGo->tableID = 4001;
        sitAndGo->gameType = wire::LobbyMode::sitAndGo;
        sitAndGo->status = wire::TournamentStatus::registering;
        sitAndGo->maxEntries = 9;
        sitAndGo->registeredCount = 9;
        side->setTable(sitAndGo);
        QCOMPARE(titles(), QStringList{String::preview()});
        QVERIFY(!sitAndGo->registrationOpen());
        sitAndGo->registeredCount = 8;
        QVERIFY(sitAndGo->registrationOpen());

        // No entry: the preview alone, selected, faded in; the other pages hide.
        side->setTable(nullptr);
        QCOMPARE(titles(), QStringList{String::preview()});
        QCOMPARE(side->selectedItem(), 0);
        QTRY_COMPARE(Animations::opacity(side->previewRing()), 1.0);
        QVERIFY(side->mixTablePreview()->isHidden());
        QVERIFY(side->waitingList()->isHidden());
        QCOMPARE(side->previewRing()->centerLabel()->text(), String::noTableSelected());
    }

    void rotationTexts_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("row");
        QTest::addColumn<qint64>("smallBlind");
        QTest::addColumn<qint64>("ante");
        QTest::addColumn<qint64>("bringIn");
        QTest::addColumn<bool>("chips"); // play chips, else dollars
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("variant numbered") << 0 << 1 << qint64(50) << qint64(0) << qint64(0) << false << "en"
                                          << "2." + Variant2(1).getStringName();
        QTest::newRow("limit") << 1 << 0 << qint64(50) << qint64(0) << qint64(0) << false << "en" << LimitType(1).getString();
        QTest::newRow("blinds in cents") << 2 << 0 << qint64(25) << qint64(0) << qint64(0) << false << "en" << "$0.25/$0.50";
        QTest::newRow("blinds in German") << 2 << 0 << qint64(25) << qint64(0) << qint64(0) << false << "de" << "0,25 $/0,50 $";
        QTest::newRow("blinds in chips") << 2 << 0 << qint64(2500) << qint64(0) << qint64(0) << true << "en" << "2,500/5,000";
        QTest::newRow("no ante") << 3 << 0 << qint64(50) << qint64(0) << qint64(0) << false << "en" << "-";
        QTest::newRow("ante a quarter") << 3 << 0 << qint64(50) << qint64(25) << qint64(0) << false << "en" << "$0.25";
        QTest::newRow("whole ante") << 3 << 0 << qint64(50) << qint64(100) << qint64(0) << false << "en" << "$1";
        QTest::newRow("ante in chips") << 3 << 0 << qint64(50) << qint64(100) << qint64(0) << true << "en" << "100";
        QTest::newRow("no bring-in") << 4 << 0 << qint64(50) << qint64(0) << qint64(0) << false << "en" << "-";
        QTest::newRow("bring-in") << 4 << 0 << qint64(50) << qint64(0) << qint64(150) << false << "en" << "$1.50";
    }

    void rotationTexts()
    {
        QFETCH(int, tag);
        QFETCH(int, row);
        QFETCH(qint64, smallBlind);
        QFETCH(qint64, ante);
        QFETCH(qint64, bringIn);
        QFETCH(bool, chips);
        QFETCH(QString, language);
        QFETCH(QString, text);
        MixTableRotation game{Variant2(1), LimitType(1), smallBlind, ante, bringIn};
        const Currency currency = chips ? Currency{18, "Play Chips", "CHP", "", 1, true, false}
                                        : Currency{16, "Dollar", "USD", "$", 100, false, false};
        QLocale::setDefault(QLocale(language));
        const QString made = MixTablePreviewView::rotationColumnText(tag, row, game, currency);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(made, text);
    }

    // Through the widgets: the full table's waiting list joined and left; a mixed table's rotation.
    void waitingListAndRotationByClicks()
    {
        LobbyScreen s;
        QVERIFY(s.open(0));
        LobbySectionContainerView* side = panel(s);
        LobbyWaitingView* waiting = side->waitingList();

        QVERIFY(selectTable(s, kFullTable));
        QCOMPARE(side->segmentButtons().size(), 2);
        QCOMPARE(side->segmentButtons().at(1)->titleLabel()->text(), String::waitingList());
        QCOMPARE(side->selectedItem(), 0);
        QCOMPARE(waiting->tag(), 1);
        // The waiting list is faded out: its button takes no click meant for the preview.
        QVERIFY(!clickReaches(side, waiting->joinButton()));

        QTest::mouseClick(side->segmentButtons().at(1), Qt::LeftButton);
        QCOMPARE(side->selectedItem(), 1);
        QTRY_COMPARE(Animations::opacity(waiting), 1.0);
        QCOMPARE(Animations::opacity(side->previewRing()), 0.0);
        QVERIFY(waiting->joinButton()->isEnabled());
        QCOMPARE(waiting->centerLabel()->text(), String::empty());
        QVERIFY(clickReaches(side, waiting->joinButton()));

        QTest::mouseClick(waiting->joinButton(), Qt::LeftButton);
        QCOMPARE(waiting->joinButton()->attributedTitle().text, String::leave());
        QTRY_COMPARE(shownNames(waiting), QStringList{QStringLiteral("alice")});
        QCOMPARE(s.room.room()->tableDirectory().ring(kFullTable)->waitingList, QStringList{QStringLiteral("alice")});
        QCOMPARE(side->selectedItem(), 1); // a live update of the same table keeps the tab
        QCOMPARE(waiting->centerLabel()->text(), QString());
        QTest::qWait(100); // posted relayouts land before the picture
        s.grab(QStringLiteral("waiting-list-joined"));

        QTest::mouseClick(waiting->joinButton(), Qt::LeftButton);
        QTRY_VERIFY(waiting->listArray().isEmpty());
        QVERIFY(s.room.room()->tableDirectory().ring(kFullTable)->waitingList.isEmpty());
        QCOMPARE(waiting->joinButton()->attributedTitle().text, String::join());

        // A mixed table opens on its rotation.
        QVERIFY(selectTable(s, kMixedTable));
        MixTablePreviewView* mix = side->mixTablePreview();
        QCOMPARE(side->segmentButtons().size(), 2);
        QCOMPARE(side->segmentButtons().at(1)->titleLabel()->text(), QStringLiteral("Mix Table"));
        QCOMPARE(side->selectedItem(), mix->tag());
        QCOMPARE(waiting->tag(), -1);
        QTRY_COMPARE(mix->rotationLabel()->text(), QStringLiteral("Rotation every 8 hand(s)"));
        QTRY_COMPARE(Animations::opacity(mix), 1.0);
        const auto& rotation = s.room.room()->tableDirectory().ring(kMixedTable)->rotation;
        QCOMPARE(mix->tableView()->rowCount(), int(rotation.size()));
        for (int row = 0; row < rotation.size(); ++row) {
            auto* rowView = qobject_cast<FiveLabelView*>(mix->tableView()->viewAtRow(row));
            QVERIFY(rowView);
            QCOMPARE(rowView->labels().at(0)->text(), QString::number(row + 1) + "." + Variant2(rotation.at(row).variant).getStringName());
        }
        QVERIFY(!clickReaches(side, waiting->joinButton()));

        // Back to the preview tab.
        QTest::mouseClick(side->segmentButtons().at(0), Qt::LeftButton);
        QTRY_COMPARE(Animations::opacity(side->previewRing()), 1.0);
        QCOMPARE(Animations::opacity(mix), 0.0);
    }

    // Every text of a mixed table's rotation reads whole, header included ("No L…", "Pot …" and
    // the blinds were cut), in each skin and language.
    void rotationReadsWhole_data()
    {
        QTest::addColumn<int>("skin");
        QTest::addColumn<QString>("language");
        for (int skin : SkinConfig::knownIDs())
            for (const char* language : {"en", "de"})
                QTest::addRow("skin %d, %s", skin, language) << skin << QString::fromLatin1(language);
    }
    void rotationReadsWhole()
    {
        QFETCH(int, skin);
        QFETCH(QString, language);
        Skin::shared()->setSkinID(skin);
        LobbyScreen s;
        QVERIFY(s.open(0));
        String::setLanguage(language);
        LobbySectionContainerView* side = panel(s);
        QVERIFY(selectTable(s, kMixedTable));
        MixTablePreviewView* mix = side->mixTablePreview();
        QTRY_COMPARE(Animations::opacity(mix), 1.0);
        QTRY_VERIFY(mix->tableView()->rowCount() > 0);
        QTest::qWait(50); // posted relayouts
        QList<FiveLabelView*> rows{mix->headerRow()};
        for (int row = 0; row < mix->tableView()->rowCount(); ++row)
            rows << qobject_cast<FiveLabelView*>(mix->tableView()->viewAtRow(row));
        for (FiveLabelView* row : rows) {
            QVERIFY(row);
            Anchors::layoutSubtree(row);
            for (LabelText* label : row->labels()) {
                // A label draws its text 2 in from each side.
                QVERIFY2(QFontMetricsF(label->font()).horizontalAdvance(label->text()) <= label->width() - 4,
                         qPrintable(QStringLiteral("\"%1\" in %2").arg(label->text()).arg(label->width())));
                QVERIFY2(row->rect().contains(label->geometry()), qPrintable(label->text()));
            }
        }
        // The blinds read with their currency.
        QVERIFY(rows.at(1)->labels().at(2)->text().contains(QStringLiteral("$")));
        s.grab(QStringLiteral("mix-rotation-") + language);
        String::setLanguage(QStringLiteral("en"));
    }

    // The mini table shows each seat of the table at its place and hides the places it does not use.
    void miniTableSeats()
    {
        Skin::shared()->setSkinID(SkinIDs::royalFlushClub);
        LobbyScreen s;
        QVERIFY(s.open(0));
        QVERIFY(selectTable(s, kOpenTable));
        LobbyPreviewTableView* preview = panel(s)->previewRing();
        QVERIFY(preview->showsMiniTable());
        QTRY_VERIFY(preview->miniContainer()->isVisible());
        const auto details = panel(s)->table()->selectedDetails;
        int shown = 0;
        for (MiniPlayerCell* seat : preview->miniContainer()->playerCells()) {
            if (seat->isHidden())
                continue;
            ++shown;
            auto p = details->players.at(seat->tag());
            for (const auto& q : details->players)
                if (q->seatNumber == seat->tag())
                    p = q;
            const QString expected = p->playerID ? p->playerName : QStringLiteral("Empty");
            QVERIFY2(seat->mainLabel()->text().startsWith(expected), qPrintable(seat->mainLabel()->text()));
        }
        QCOMPARE(shown, details->maxPlayers);

        // Ten seats around the small picture: no seat's picture lies over another's, and each
        // lies inside the table picture.
        MiniGameContainerView* mini = preview->miniContainer();
        QCOMPARE(details->maxPlayers, 10);
        QList<QRect> pictures;
        for (MiniPlayerCell* seat : mini->playerCells()) {
            auto* picture = seat->findChild<QWidget*>(QStringLiteral("bgImageView"));
            QVERIFY(picture);
            const QRect r(picture->mapTo(mini, QPoint(0, 0)), picture->size());
            QVERIFY2(mini->rect().contains(r), qPrintable(QStringLiteral("seat %1 at %2,%3 %4x%5 in %6x%7")
                                                              .arg(seat->tag()).arg(r.x()).arg(r.y()).arg(r.width())
                                                              .arg(r.height()).arg(mini->width()).arg(mini->height())));
            for (const QRect& other : pictures)
                QVERIFY2(!other.intersects(r), qPrintable(QStringLiteral("seat %1 overlaps another").arg(seat->tag())));
            pictures << r;
        }
        // The name and the money still read in full.
        for (MiniPlayerCell* seat : mini->playerCells())
            QVERIFY(seat->mainLabel()->width() >= QFontMetrics(seat->mainLabel()->font()).horizontalAdvance(QStringLiteral("Empty")));
        s.grab(QStringLiteral("mini-table"));
        QVERIFY(preview->joinButton()->isEnabled());
        LabelText* range = preview->miniContainer()->centerLabel();
        QVERIFY(range->text().startsWith(QStringLiteral("Buy in range")));
        QVERIFY(range->text().endsWith(panel(s)->table()->buyInRange));
        QVERIFY2(range->width() > 60 && range->height() > 20, qPrintable(QStringLiteral("%1x%2").arg(range->width()).arg(range->height())));
    }

    // The panel shows only what the list shows selected: nothing before a row is chosen (no
    // empty details card with buttons), the chosen row, nothing while a search leaves that row
    // out of the list, and the row again, still selected, once the search is cleared.
    void panelShowsOnlyTheListsSelection_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("ring games") << 0;
        QTest::newRow("tournaments") << 2;
        QTest::newRow("Vazi&Za") << 3;
    }
    void panelShowsOnlyTheListsSelection()
    {
        QFETCH(int, mode);
        LobbyScreen s;
        QVERIFY(s.open(mode));
        LobbyPreviewTournamentView* tournament = panel(s)->previewTournament();
        LobbyPreviewTableView* ring = panel(s)->previewRing();
        auto showsNothing = [&] {
            QVERIFY(!panel(s)->table());
            if (mode == 0) {
                QVERIFY(ring->isVisible());
                QCOMPARE(ring->findChild<LabelText*>(QStringLiteral("centerLabel"))->text(), String::noTableSelected());
                return;
            }
            QVERIFY(tournament->isVisible());
            QTRY_COMPARE(Animations::opacity(tournament), 1.0); // on screen, not faded out
            QVERIFY(!tournament->openLobbyButton()->isVisible());
            QVERIFY(!tournament->registerButton()->isVisible());
            QVERIFY(!tournament->mainLabel()->isVisible());
            QVERIFY(tournament->centerLabel()->isVisible());
            QCOMPARE(tournament->centerLabel()->text(), String::noTableSelected());
        };
        showsNothing();
        s.grab(QStringLiteral("nothing-selected-%1").arg(mode));

        const int id = s.rowIDs().first();
        QVERIFY(selectTable(s, id));
        if (mode != 0) {
            QVERIFY(tournament->openLobbyButton()->isVisible() && tournament->registerButton()->isVisible());
            QVERIFY(tournament->mainLabel()->isVisible());
            QVERIFY(!tournament->centerLabel()->isVisible());
        }

        QTest::keyClicks(s.lobby->searchTextField()->textField(), QStringLiteral("no such table"));
        QCOMPARE(s.table()->rowCount(), 0);
        showsNothing();
        s.lobby->searchTextField()->textField()->selectAll();
        QTest::keyClick(s.lobby->searchTextField()->textField(), Qt::Key_Backspace);
        QVERIFY(s.rowIDs().contains(id));
        QVERIFY(panel(s)->table() && panel(s)->table()->tableID == id);
        QCOMPARE(s.lobby->selectedLobbyID(), std::optional<int>(id));
        if (mode != 0)
            QVERIFY(tournament->registerButton()->isVisible() && !tournament->centerLabel()->isVisible());
    }

    // A change of language re-titles the previews' Open buttons with the rest of the panel.
    void openButtonsFollowTheLanguage()
    {
        Skin::shared()->setSkinID(SkinIDs::royalFlushClub); // the ring preview with its buttons
        LobbyScreen s;
        QVERIFY(s.open(0));
        // With no table chosen yet, Join too.
        ZeltaButton* ringJoin = panel(s)->previewRing()->joinButton();
        String::setLanguage(QStringLiteral("de"));
        QCOMPARE(ringJoin->attributedTitle().text, QStringLiteral("Beitreten"));
        String::setLanguage(QStringLiteral("en"));
        QVERIFY(selectTable(s, kOpenTable));
        ZeltaButton* ringOpen = panel(s)->previewRing()->openButton();
        QVERIFY(s.chooseMode(2));
        QVERIFY(selectTable(s, s.rowIDs().first()));
        Button* tournamentOpen = panel(s)->previewTournament()->openLobbyButton();
        const QString english = String::openButton();
        const QString englishLobby = String::openLobby();
        QCOMPARE(ringOpen->attributedTitle().text, english);
        QCOMPARE(tournamentOpen->attributedTitle().text, englishLobby);
        String::setLanguage(QStringLiteral("de"));
        QVERIFY(String::openButton() != english);
        QCOMPARE(ringOpen->attributedTitle().text, String::openButton());
        QCOMPARE(tournamentOpen->attributedTitle().text, String::openLobby());
    }

    // The ring preview's Credit title and amounts read whole as soon as the lobby shows again after
    // a change of language, there and back ("Gutha", "19" stayed cut until some later layout).
    void previewCreditsReadWholeAfterALanguageChange()
    {
        Skin::shared()->setSkinID(SkinIDs::greenRoom); // the player list, not the mini table
        LobbyScreen s;
        QVERIFY(s.open(0));
        QVERIFY(selectTable(s, kOpenTable));
        LobbyPreviewTableView* preview = panel(s)->previewRing();
        QTRY_VERIFY(preview->tableView()->rowCount() > 0);
        auto checkWhole = [&](const char* language) {
            QTest::qWait(50); // the posted layouts of the change land
            auto* title = preview->findChild<LabelText*>(QStringLiteral("creditTitle"));
            QVERIFY2(title->width() >= title->sizeHint().width(),
                     qPrintable(QStringLiteral("%1: title %2 in %3").arg(QLatin1String(language), title->text()).arg(title->width())));
            for (int row = 0; row < preview->tableView()->rowCount(); ++row) {
                QWidget* cell = preview->tableView()->viewAtRow(row);
                if (!cell)
                    continue;
                auto* credit = cell->findChild<LabelText*>(QStringLiteral("creditLbl"));
                QVERIFY2(credit->width() >= credit->sizeHint().width(),
                         qPrintable(QStringLiteral("%1: %2 in %3").arg(QLatin1String(language), credit->text()).arg(credit->width())));
            }
        };
        checkWhole("en");
        // A player's credit names its currency (a dollar table's: "$98.75", never a bare "98.75").
        QWidget* first = preview->tableView()->viewAtRow(0);
        QVERIFY(first);
        QVERIFY2(first->findChild<LabelText*>(QStringLiteral("creditLbl"))->text().startsWith(QLatin1Char('$')),
                 qPrintable(first->findChild<LabelText*>(QStringLiteral("creditLbl"))->text()));
        // Changed on the settings tab, while the lobby is out of sight.
        s.lobby->view()->hide();
        String::setLanguage(QStringLiteral("de"));
        s.lobby->view()->show();
        checkWhole("de");
        s.grab(QStringLiteral("preview-de"));
        s.lobby->view()->hide();
        String::setLanguage(QStringLiteral("en"));
        s.lobby->view()->show();
        checkWhole("en again");
    }

    void grabs_data()
    {
        QTest::addColumn<int>("skin");
        QTest::newRow("113") << SkinIDs::royalFlushClub;
        QTest::newRow("120") << SkinIDs::greenRoom;
        QTest::newRow("142") << SkinIDs::blueFelt;
    }

    void grabs()
    {
        QFETCH(int, skin);
        Skin::shared()->setSkinID(skin);
        LobbyScreen s;
        QVERIFY(s.open(0));
        QVERIFY(selectTable(s, kOpenTable));
        QTRY_COMPARE(Animations::opacity(panel(s)->previewRing()), 1.0);
        QTest::qWait(100); // posted relayouts land before the picture
        s.grab(QStringLiteral("skin%1-ring").arg(skin));
        // A full table (listed unless the skin's currency hides it): the waiting-list tab beside
        // the preview, unselected, its title readable.
        if (rowOf(s, kFullTable) >= 0) {
            QVERIFY(selectTable(s, kFullTable));
            QCOMPARE(panel(s)->segmentButtons().size(), 2);
            GameModeButton* waitingTab = panel(s)->segmentButtons().at(1);
            QVERIFY(!waitingTab->isSelected());
            QVERIFY(GameModeButton::contrast(waitingTab->titleLabel()->textColor(), waitingTab->backgroundColor())
                    >= GameModeButton::minimumContrast);
            QTest::qWait(100); // posted relayouts land before the picture
            s.grab(QStringLiteral("skin%1-full").arg(skin));
        }
        QVERIFY(selectTable(s, kMixedTable));
        QTRY_COMPARE(panel(s)->mixTablePreview()->rotationLabel()->text(), QStringLiteral("Rotation every 8 hand(s)"));
        QTRY_COMPARE(Animations::opacity(panel(s)->mixTablePreview()), 1.0);
        QTest::qWait(100); // posted relayouts land before the picture
        s.grab(QStringLiteral("skin%1-mixed").arg(skin));
        QVERIFY(s.chooseMode(2));
        QVERIFY(!s.rowIDs().isEmpty());
        QVERIFY(selectTable(s, s.rowIDs().first()));
        QTRY_COMPARE(Animations::opacity(panel(s)->previewTournament()), 1.0);
        QVERIFY(panel(s)->previewTournament()->isVisible());
        QVERIFY(panel(s)->previewRing()->isHidden());
        QTest::qWait(100); // posted relayouts land before the picture
        s.grab(QStringLiteral("skin%1-tournament").arg(skin));
    }
};

QTEST_MAIN(TestLobbySidePanel)
#include "tst_lobbysidepanel.moc"

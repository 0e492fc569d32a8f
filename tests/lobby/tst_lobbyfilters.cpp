// The lobby's filters against the local room: each dropdown's items and what a choice stores,
// choices kept across a language change and across the modes, combinations of choices narrowing
// the ring list at once (and "All" restoring it), and the currency switch. A dropdown always
// shows the filter in force.

#include "tst_lobbylist_fixture.h"

#include "account/LobbyProfileView.h"
#include "engine/core/Strings.h"
#include "engine/lobby/PokerFilters.h"
#include "engine/room/lobby/TableDirectory.h"
#include "engine/skin/Skin.h"
#include "lobby/CurrencyButton.h"
#include "lobby/LobbyCurrencyView.h"
#include "lobby/LobbyGameSettingsView.h"
#include "widgets/ImageViews.h"
#include "widgets/Labels.h"
#include "widgets/PopupButton.h"

#include <QSet>

using namespace lobbytest;

namespace {

LobbyGameSettingsView* dropdown(const LobbyScreen& s, DropdownType type)
{
    for (LobbyGameSettingsView* d : s.lobby->filterDropdowns())
        if (d->type() == type)
            return d;
    return nullptr;
}

// Picks an item by its unlocalized text, as a player's choice in the open list does, and waits
// for the list the choice asks for at once.
bool choose(LobbyScreen& s, DropdownType type, const QString& item)
{
    LobbyGameSettingsView* d = dropdown(s, type);
    const int index = d ? int(LobbyGameSettingsView::dropdownItems(type).indexOf(item)) : -1;
    if (index < 0)
        return false;
    const int before = s.room.recorder->count(NotificationNames::lobbyTablesReceived);
    d->dropdownButton()->setCurrentIndex(index);
    emit d->dropdownButton()->activated(index);
    return QTest::qWaitFor([&] { return s.room.recorder->count(NotificationNames::lobbyTablesReceived) > before; }, 5000);
}

// The item a dropdown shows, unlocalized.
QString shownItem(const LobbyScreen& s, DropdownType type)
{
    return LobbyGameSettingsView::dropdownItems(type).value(dropdown(s, type)->dropdownButton()->currentIndex());
}

// The choice that filters nothing in the lists that have one.
const QString kAll = QStringLiteral("All");

QSet<int> shownIDs(const LobbyScreen& s)
{
    const QList<int> ids = s.rowIDs();
    return QSet<int>(ids.begin(), ids.end());
}

QSet<int> allRingIDs(const LobbyScreen& s)
{
    const QList<int> ids = s.room.room()->tableDirectory().ringIDs();
    return QSet<int>(ids.begin(), ids.end());
}

// What the profile panel shows as available.
QString available(const LobbyScreen& s)
{
    auto* panel = s.lobby->view()->findChild<LobbyProfileView*>();
    return panel && !panel->cells().isEmpty() ? panel->cells().first()->amountLabel()->text() : QString();
}

// The dropdowns' choices of one case: type -> item.
using Choices = QList<QPair<int, QString>>;

} // namespace

Q_DECLARE_METATYPE(Choices)

class TestLobbyFilters : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qputenv("POKER_TEST", "1");
        roomtest::RoomFixture::pristineFolder();
    }

    void cleanup()
    {
        PokerFilters::shared()->clear();
        Skin::shared()->setSkinID(SkinIDs::house);
        String::setLanguage(QStringLiteral("en"));
    }

    void itemsAndWhatAChoiceStores()
    {
        LobbyScreen s;
        QVERIFY(s.open(0));
        LobbyGameSettingsView* stakes = dropdown(s, DropdownType::stakes);
        const QStringList items = Filters::allFilters().value(QStringLiteral("LABEL.STAKES"));
        QCOMPARE(stakes->dropdownButton()->count(), items.size());
        QCOMPARE(stakes->dropdownButton()->currentIndex(), items.size() - 1);
        QVERIFY(stakes->dropdownButton()->hasArrow());
        stakes->dropdownButton()->addArrow();
        QCOMPARE(stakes->dropdownButton()->findChildren<BaseView*>(QStringLiteral("arrowBox")).size(), 1);
        // Until the player chooses, nothing narrows the list, and every dropdown says so.
        QVERIFY(Filters::createFilterObject().isEmpty());
        for (LobbyGameSettingsView* d : s.lobby->filterDropdowns())
            QCOMPARE(shownItem(s, d->type()), kAll);

        QVERIFY(choose(s, DropdownType::stakes, items.at(1)));
        QCOMPARE(PokerFilters::shared()->filter(String::forceEnglish(QStringLiteral("LABEL.STAKES"))), items.at(1));

        LobbyGameSettingsView* games = dropdown(s, DropdownType::gameTypes);
        QCOMPARE(games->dropdownButton()->count(), Variant2::allCases().size() + 1); // and "All"
        QVERIFY(choose(s, DropdownType::gameTypes, Variant2(1).getStringName()));
        QCOMPARE(PokerFilters::shared()->filter(QStringLiteral("Variants")), Variant2(1).getStringName());

        const Currency chips = Skin::shared()->currency(18);
        QVERIFY(choose(s, DropdownType::currency, chips.name()));
        QCOMPARE(PokerFilters::shared()->filter(QStringLiteral("Currency")), chips.filterValue());

        // Another mode and back: the same filters hold, and the dropdowns show them.
        const QJsonObject stored = Filters::createFilterObject();
        QVERIFY(s.chooseMode(1));
        QVERIFY(s.chooseMode(0));
        QCOMPARE(Filters::createFilterObject(), stored);
        QCOMPARE(shownItem(s, DropdownType::stakes), items.at(1));
        QCOMPARE(shownItem(s, DropdownType::gameTypes), Variant2(1).getStringName());
        QCOMPARE(shownItem(s, DropdownType::currency), chips.name());
        QCOMPARE(shownItem(s, DropdownType::limit), kAll);

        // "All" lifts a filter, the currency's and the game type's too.
        QVERIFY(choose(s, DropdownType::gameTypes, kAll));
        QVERIFY(choose(s, DropdownType::currency, kAll));
        QVERIFY(!Filters::createFilterObject().contains(QStringLiteral("variant")));
        QVERIFY(!Filters::createFilterObject().contains(QStringLiteral("currencyID")));
        QCOMPARE(shownItem(s, DropdownType::gameTypes), kAll);
    }

    // Each dropdown's title reads in full across its dropdown, stepping down in size where the
    // dropdown is narrow ("Table options" over 90 points), in English and German.
    void titlesReadInFull_data()
    {
        QTest::addColumn<int>("skin");
        QTest::addColumn<QString>("language");
        QTest::newRow("house, en") << SkinIDs::house << QStringLiteral("en");
        QTest::newRow("113, en") << SkinIDs::royalFlushClub << QStringLiteral("en");
        QTest::newRow("house, de") << SkinIDs::house << QStringLiteral("de");
        QTest::newRow("113, de") << SkinIDs::royalFlushClub << QStringLiteral("de");
    }

    void titlesReadInFull()
    {
        QFETCH(int, skin);
        QFETCH(QString, language);
        Skin::shared()->setSkinID(skin);
        LobbyScreen s;
        QVERIFY(s.open(0));
        String::setLanguage(language);
        for (LobbyGameSettingsView* d : s.lobby->filterDropdowns()) {
            LabelText* title = d->topLabel();
            QVERIFY(!title->text().isEmpty());
            // The label itself is as wide as its new text once the lobby has laid itself out
            // ("Variante" was cut to "Varia..." in the width of "Variant").
            QTRY_VERIFY2(QFontMetricsF(title->font()).horizontalAdvance(title->text()) <= title->width() - 4 + 0.5,
                         qPrintable(QStringLiteral("\"%1\" in a label %2 wide").arg(title->text()).arg(title->width())));
            QVERIFY2(QFontMetricsF(title->font()).horizontalAdvance(title->text()) <= d->width() - 4, // its text insets
                     qPrintable(QStringLiteral("\"%1\" in %2").arg(title->text()).arg(d->width())));
            QVERIFY(Fonts::sizeOf(title->font()) <= LobbyGameSettingsView::kTitleSize);
        }
        // A title that stepped down leaves its dropdown level with its neighbours'.
        const auto dropdownTop = [&s](DropdownType type) {
            PopupButton* b = dropdown(s, type)->dropdownButton();
            return b->mapTo(s.lobby->view(), QPoint(0, 0)).y();
        };
        QCOMPARE(dropdownTop(DropdownType::tableOptions), dropdownTop(DropdownType::stakes));
        QCOMPARE(dropdownTop(DropdownType::limit), dropdownTop(DropdownType::stakes));
    }

    void languageChangeKeepsEveryChoice()
    {
        LobbyScreen s;
        QVERIFY(s.open(0));
        QMap<DropdownType, int> chosen;
        QMap<DropdownType, QString> titles;
        for (LobbyGameSettingsView* d : s.lobby->filterDropdowns()) {
            d->dropdownButton()->setCurrentIndex(1);
            emit d->dropdownButton()->activated(1);
            chosen[d->type()] = 1;
            titles[d->type()] = d->topLabel()->text();
        }
        String::setLanguage(QStringLiteral("de"));
        int retitled = 0;
        for (LobbyGameSettingsView* d : s.lobby->filterDropdowns()) {
            QCOMPARE(d->dropdownButton()->currentIndex(), chosen.value(d->type()));
            QCOMPARE(d->dropdownButton()->count(), LobbyGameSettingsView::dropdownItems(d->type()).size());
            retitled += d->topLabel()->text() != titles.value(d->type());
        }
        QVERIFY(retitled > 0);

        // "All" reads in the player's language in every dropdown, the currency's too once the
        // room's currencies change (their names then read in English).
        QCOMPARE(String::clean(QStringLiteral("LABEL.ALL")), QStringLiteral("Alle"));
        postNotification(NotificationNames::currenciesUpdated);
        for (LobbyGameSettingsView* d : s.lobby->filterDropdowns()) {
            const PopupButton* b = d->dropdownButton();
            QTRY_COMPARE(b->itemText(b->count() - 1), QStringLiteral("Alle"));
        }
    }

    void combinationsNarrowTheRoomsList_data()
    {
        QTest::addColumn<Choices>("choices");
        QTest::addColumn<QList<int>>("ids");
        const int stakes = int(DropdownType::stakes), limit = int(DropdownType::limit), speed = int(DropdownType::speed),
                  options = int(DropdownType::tableOptions), currency = int(DropdownType::currency),
                  games = int(DropdownType::gameTypes);
        QTest::newRow("micro stakes") << Choices{{stakes, "Micro"}} << QList<int>{1009, 1013};
        QTest::newRow("low stakes") << Choices{{stakes, "Low"}} << QList<int>{1001, 1002, 1003, 1005, 1006, 1007};
        QTest::newRow("high stakes") << Choices{{stakes, "High"}} << QList<int>{1011};
        QTest::newRow("pot limit") << Choices{{limit, "Pot Limit"}} << QList<int>{1003, 1007, 1012};
        QTest::newRow("mixed limit") << Choices{{limit, "Mixed"}} << QList<int>{1005};
        QTest::newRow("turbo") << Choices{{speed, "Turbo"}} << QList<int>{1010};
        QTest::newRow("hide full") << Choices{{options, "Hide full"}}
                                   << QList<int>{1001, 1002, 1003, 1004, 1005, 1006, 1007, 1009, 1010, 1011, 1012, 1013};
        QTest::newRow("hide empty") << Choices{{options, "Hide empty"}}
                                    << QList<int>{1001, 1002, 1003, 1004, 1005, 1006, 1008, 1009, 1010, 1012, 1013};
        QTest::newRow("6 max") << Choices{{options, "6 max"}} << QList<int>{1002, 1003, 1005, 1006, 1007, 1009, 1010, 1011, 1013};
        QTest::newRow("private") << Choices{{options, "Private"}} << QList<int>{1009};
        QTest::newRow("play chips") << Choices{{currency, "Play Chips"}} << QList<int>{1008, 1010, 1012};
        QTest::newRow("omaha") << Choices{{games, "Omaha"}} << QList<int>{1003, 1012};
        QTest::newRow("no limit, 6 max, dollars")
            << Choices{{limit, "No Limit"}, {options, "6 max"}, {currency, "Dollar"}} << QList<int>{1002, 1009, 1011};
        QTest::newRow("mid stakes, full ring") << Choices{{stakes, "Medium"}, {options, "Full ring"}}
                                               << QList<int>{1004, 1008, 1012};
        QTest::newRow("low, pot limit, not empty")
            << Choices{{stakes, "Low"}, {limit, "Pot Limit"}, {options, "Hide empty"}} << QList<int>{1003};
        QTest::newRow("nothing left") << Choices{{stakes, "High"}, {limit, "Pot Limit"}} << QList<int>{};
    }

    void combinationsNarrowTheRoomsList()
    {
        QFETCH(Choices, choices);
        QFETCH(QList<int>, ids);
        LobbyScreen s;
        QVERIFY(s.open(0));
        const QSet<int> all = allRingIDs(s);
        QCOMPARE(shownIDs(s), all);

        QSet<int> previous = all;
        for (const auto& [type, item] : choices) {
            // Each choice narrows the list at once, and further what the last one left.
            QVERIFY2(choose(s, DropdownType(type), item), qPrintable(item));
            QVERIFY(shownIDs(s).subtract(previous).isEmpty());
            QCOMPARE(shownItem(s, DropdownType(type)), item);
            previous = shownIDs(s);
        }
        QCOMPARE(shownIDs(s), QSet<int>(ids.begin(), ids.end()));
        // A tab click keeps the filters and their dropdowns.
        QVERIFY(s.chooseMode(0));
        QCOMPARE(shownIDs(s), QSet<int>(ids.begin(), ids.end()));
        for (const auto& [type, item] : choices)
            QCOMPARE(shownItem(s, DropdownType(type)), item);

        // "All" in each dropdown touched gives back every table.
        for (const auto& [type, item] : choices)
            QVERIFY(choose(s, DropdownType(type), kAll));
        QCOMPARE(shownIDs(s), all);
    }

    void currencySwitchNarrowsByItsCurrency()
    {
        Skin::shared()->setSkinID(SkinIDs::royalFlushClub);
        LobbyScreen s;
        QVERIFY(s.open(0));
        QVERIFY(!dropdown(s, DropdownType::currency));
        auto* currencySwitch = s.lobby->view()->findChild<LobbyCurrencyView*>(QStringLiteral("currencyView"));
        QVERIFY(currencySwitch);
        // Built choosing the first currency.
        const Currency first = Skin::shared()->currency(LobbyCurrencyView::firstCurrencyID);
        const Currency second = Skin::shared()->currency(LobbyCurrencyView::secondCurrencyID);
        QCOMPARE(PokerFilters::shared()->filter(QStringLiteral("Currency")), first.filterValue());
        QCOMPARE(currencySwitch->firstButton()->width(), int(LobbyCurrencyView::buttonWidth));
        QCOMPARE(currencySwitch->firstButton()->image()->width(), currencySwitch->firstButton()->height());
        const auto ringsIn = [&s](int currencyID) {
            QSet<int> out;
            for (int id : s.room.room()->tableDirectory().ringIDs())
                if (s.room.room()->tableDirectory().ring(id)->currencyID == currencyID)
                    out << id;
            return out;
        };
        QCOMPARE(shownIDs(s), ringsIn(first.currencyID));

        // A click on the code changes nothing; a click on the icon chooses. The click lands where
        // the player clicks: on whatever the lobby shows on top at the icon's place (the banner
        // beside the logo covered the whole switch).
        QTest::mouseClick(currencySwitch->secondButton()->textLabel(), Qt::LeftButton);
        QCOMPARE(currencySwitch->selectedIndex(), 0);
        QWidget* window = s.lobby->view()->window();
        const QPoint iconCentre = currencySwitch->secondButton()->image()->mapTo(window, currencySwitch->secondButton()->image()->rect().center());
        QWidget* onTop = window->childAt(iconCentre);
        QCOMPARE(onTop, static_cast<QWidget*>(currencySwitch->secondButton()->image()));
        QTest::mouseClick(onTop, Qt::LeftButton, {}, onTop->mapFrom(window, iconCentre));
        QCOMPARE(currencySwitch->selectedIndex(), 1);
        QCOMPARE(PokerFilters::shared()->filter(QStringLiteral("Currency")), second.filterValue());
        QVERIFY(currencySwitch->secondButton()->isSelected && !currencySwitch->firstButton()->isSelected);
        // The list of the new currency comes at once, and the player's balance shows in it.
        QTRY_COMPARE(shownIDs(s), ringsIn(second.currencyID));
        QTRY_COMPARE(Skin::shared()->selectedCurrency().currencyID, second.currencyID);
        QTRY_COMPARE(available(s), QStringLiteral("50,000"));
        s.grab(QStringLiteral("filters-currency-switch"));
    }

    // A player holding dollars, chips and dinars sees the balance of the currency the lobby's
    // currency dropdown names; "All" keeps the one shown.
    void theLobbysCurrencyIsTheBalancesCurrency()
    {
        LobbyScreen s;
        QVERIFY(s.open(0));
        QCOMPARE(available(s), QStringLiteral("$2,500"));
        const Currency dinar = Skin::shared()->currency(22);
        QVERIFY(choose(s, DropdownType::currency, dinar.name()));
        QTRY_COMPARE(Skin::shared()->selectedCurrency().currencyID, dinar.currencyID);
        QTRY_COMPARE(available(s), QStringLiteral("KD 400"));
        QVERIFY(choose(s, DropdownType::currency, Skin::shared()->currency(18).name()));
        QTRY_COMPARE(available(s), QStringLiteral("50,000"));
        QVERIFY(choose(s, DropdownType::currency, kAll));
        QTest::qWait(100);
        QCOMPARE(available(s), QStringLiteral("50,000"));
        QCOMPARE(Skin::shared()->selectedCurrency().currencyID, 18);
    }
};

QTEST_MAIN(TestLobbyFilters)
#include "tst_lobbyfilters.moc"

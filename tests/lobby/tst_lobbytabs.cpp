// The lobby's tab controls: the game-mode tab's looks and clicks, the header tabs' titles and
// colours per skin.

#include "engine/core/Strings.h"
#include "engine/skin/Skin.h"
#include "engine/skin/art/SkinImages.h"
#include "lobby/LobbyOptionsAndSettingsDataSource.h"
#include "lobby/LobbyOptionsSettingsCell.h"
#include "lobby/LobbyTabColors.h"
#include "widgets/GameModeButton.h"
#include "widgets/Labels.h"

#include <QtTest>

// Sets a skin, builds the lobby's tab widgets and compares their colours, pictures, titles and
// click callbacks with what that skin implies. The skin is one shared setting that the widgets and
// the expected values both depend on, so the order is fixed: set the skin, then build, then
// compare. The data-driven cases come as a _data slot and a test slot of the same stem: Qt Test
// fills the table first, then runs the test slot once per row, which fetches its values by column
// name.
class TestLobbyTabs : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this after a failed row too, so a skin left behind by one case cannot change
    // the next.
    void cleanup() { Skin::shared()->setSkinID(SkinIDs::house); }

    void gameModeButtonLooks_data()
    {
        QTest::addColumn<int>("skin");
        // The row names are labels; the test reads the corner and background flags from the skin's
        // own config.
        QTest::newRow("house skin") << SkinIDs::house;
        QTest::newRow("square corners") << SkinIDs::royalFlushClub;
        QTest::newRow("alternate background") << SkinIDs::blueFelt;
    }

    void gameModeButtonLooks()
    {
        QFETCH(int, skin);
        Skin::shared()->setSkinID(skin);
        const SkinConfig& config = Skin::current();
        // The tab gets no parent widget, so the unique_ptr has to delete it.
        std::unique_ptr<GameModeButton> tab(BaseView::make<GameModeButton>());
        tab->resize(140, 46);
        tab->setSelected(false);
        QCOMPARE(tab->backgroundColor(), Colors::greyDarkBg());
        QCOMPARE(tab->layer().cornerRadius, config.roundsCorners() ? 8.0 : 0.0);
        QVERIFY(tab->backgroundImage().isNull());
        // The skin's screen colour on alternate-background skins, unless it is as dark as the tab:
        // then its text colour. Readable in every skin.
        const QColor title = tab->titleLabel()->textColor();
        if (!config.usesAlternateBackground)
            QCOMPARE(title, Colors::inactiveText());
        else if (GameModeButton::contrast(config.palette->screenBackground, Colors::greyDarkBg()) >= GameModeButton::minimumContrast)
            QCOMPARE(title, config.palette->screenBackground);
        else
            QCOMPARE(title, config.palette->textColor);
        QVERIFY2(GameModeButton::contrast(title, tab->backgroundColor()) >= GameModeButton::minimumContrast,
                 qPrintable(QStringLiteral("%1 on %2").arg(title.name(), tab->backgroundColor().name())));
        tab->setSelected(true);
        // Equal cache keys mean the tab holds the very picture ctaMain() hands out, not just a
        // similar one.
        QCOMPARE(tab->backgroundImage().cacheKey(), SkinImages::ctaMain().cacheKey());
        // The picture replaces the fill and the rounding: a skin with radius 8 while unselected
        // drops to 0 here.
        QCOMPARE(tab->backgroundColor().alpha(), 0);
        QCOMPARE(tab->layer().cornerRadius, 0.0);
        QCOMPARE(tab->titleLabel()->textColor(), QColor(Qt::white));
    }

    void everyPressCallsBack()
    {
        QWidget window;
        auto* tab = BaseView::make<GameModeButton>();
        // From here the window owns the tab and deletes it.
        tab->setParent(&window);
        tab->resize(140, 46);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(tab, Qt::LeftButton); // no callback: nothing happens
        int presses = 0;
        tab->onClick = [&presses] { ++presses; };
        tab->setSelected(true);
        // Press and release are sent apart to show which of them counts: the press makes 1, the
        // release adds nothing, the full click makes 2.
        QTest::mousePress(tab, Qt::LeftButton);
        QCOMPARE(presses, 1); // on the press, selected or not
        QTest::mouseRelease(tab, Qt::LeftButton);
        QTest::mouseClick(tab, Qt::LeftButton);
        QCOMPARE(presses, 2);
    }

    void headerTabs_data()
    {
        QTest::addColumn<int>("skin");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QColor>("selected");
        QTest::addColumn<QColor>("unselected");
        auto cap = [](const QString& s) { return LobbyOptionsAndSettingsDataSource::capitalized(s); };
        QTest::newRow("with a cashier")
            << SkinIDs::house << QStringList{cap(String::lobby()), cap(String::clean("LABEL.CASHIER")), cap(String::settings()), cap(String::skinSettings())}
            << Colors::accentGradientTo() << QColor(Qt::white);
        Skin::shared()->setSkinID(SkinIDs::royalFlushClub);
        QTest::newRow("white header tabs")
            << SkinIDs::royalFlushClub << QStringList{cap(String::lobby()), cap(String::clean("LABEL.CASHIER")), cap(String::settings()), cap(String::skinSettings())}
            << QColor(Qt::white) << QColor::fromRgbF(0.6, 0.6, 0.6);
        // The expected colour is read from the current palette, so this skin must be active while
        // its row is built.
        Skin::shared()->setSkinID(SkinIDs::blueFelt);
        const QColor text = Skin::current().palette->textColor;
        QTest::newRow("alternate background, no cashier")
            << SkinIDs::blueFelt << QStringList{cap(String::lobby()), cap(String::settings()), cap(String::skinSettings())} << text << text;
        // cleanup() does not run after a _data slot, so the skin is put back by hand.
        Skin::shared()->setSkinID(SkinIDs::house);
    }

    void headerTabs()
    {
        QFETCH(int, skin);
        QFETCH(QStringList, titles);
        QFETCH(QColor, selected);
        QFETCH(QColor, unselected);
        Skin::shared()->setSkinID(skin);
        LobbyOptionsAndSettingsDataSource source;
        QCOMPARE(source.numberOfItems(), titles.size());
        // Set before the cells are requested, so that they are built with tab 1 selected: the
        // cashier in the first two rows, the settings in the third.
        source.currentSelectedIndexPath = 1;
        for (int i = 0; i < titles.size(); ++i) {
            std::unique_ptr<BaseCollectionCell> item(source.itemForRepresentedObjectAt(i));
            auto* cell = static_cast<LobbyOptionsSettingsCell*>(item.get());
            QCOMPARE(cell->titleLabel()->text(), titles.at(i));
            QCOMPARE(cell->isSelected(), i == 1);
            // isHidden() reads the separator's own flag; isVisible() would be false for all cells,
            // as none is shown on screen.
            QCOMPARE(cell->bottomSeparator()->isHidden(), i != 1); // only the selected tab is underlined
            QCOMPARE(cell->titleLabel()->textColor(), i == 1 ? selected : unselected);
        }
    }

    void capitalizesEveryWord()
    {
        // Capitals inside a word are lowered as well: SKIN becomes Skin.
        QCOMPARE(LobbyOptionsAndSettingsDataSource::capitalized(QStringLiteral("SKIN settings")), QStringLiteral("Skin Settings"));
        QCOMPARE(LobbyOptionsAndSettingsDataSource::capitalized(QStringLiteral("lobby")), QStringLiteral("Lobby"));
    }
};

// Creates the QApplication the widgets need.
QTEST_MAIN(TestLobbyTabs)
#include "tst_lobbytabs.moc"

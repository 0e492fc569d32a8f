// The main window's header per skin (tabs, Casino, Help, rakeback or bonus and its hint), its tab
// clicks and hover, its tool buttons, the casino chooser, and the lobby banners with the links
// they may open.

#include "engine/account/UserManager.h"
#include "engine/cashier/Gift.h"
#include "engine/core/ObservableClass.h"
#include "engine/core/Strings.h"
#include "engine/lobby/BannerManager.h"
#include "engine/lobby/CasinoInfo.h"
#include "engine/skin/Skin.h"
#include "lobby/CasinoCell.h"
#include "lobby/CasinoChooserView.h"
#include "lobby/LobbyBanners.h"
#include "lobby/LobbyOptionsAndSettingsDataSource.h"
#include "lobby/LobbyOptionsSettingsCell.h"
#include "lobby/LobbySelectionDelegate.h"
#include "lobby/LobbyTabColors.h"
#include "lobby/LobbyTopHeader.h"
#include "support/ScreenGrab.h"
#include "widgets/Buttons.h"
#include "widgets/Cells.h"
#include "widgets/ExternalLink.h"
#include "widgets/ImageViews.h"
#include "widgets/Labels.h"
#include "widgets/LobbyFeatureButton.h"
#include "widgets/VirtualTableView.h"
#include "widgets/platform/Anchors.h"
#include "widgets/platform/Animations.h"

#include <QDesktopServices>
#include <QFontMetricsF>
#include <QImage>
#include <QLoggingCategory>
#include <QMenu>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include <tuple>

namespace {

// Receives every address the client hands to the default browser.
class BrowserSpy : public QObject {
    Q_OBJECT
public:
    // QDesktopServices looks up a handler by scheme before it turns to the system, so addresses
    // with these schemes end in the list below and no browser starts. Schemes that the client
    // should refuse are registered too: if one were opened, the test would see it. The slot is
    // found by its name as text, so renaming it means changing the string here.
    BrowserSpy()
    {
        for (const char* scheme : {"http", "https", "file", "javascript", "ftp", "smb"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "handle");
    }
    // The handler table belongs to the whole process. Removing the entries keeps it from pointing
    // at a spy that is gone, since the spies live on the stack of single tests. The list must
    // match the constructor's.
    ~BrowserSpy() override
    {
        for (const char* scheme : {"http", "https", "file", "javascript", "ftp", "smb"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    // Kept in the order of opening, so tests can compare the whole list or just the last address.
    QList<QUrl> opened;

public slots:
    void handle(const QUrl& url) { opened.append(url); }
};

// Stands in for the main window: it records what the header reports and does nothing else.
// Selecting a tab and switching to it are separate calls, so a test can tell a new index from a
// reported switch.
class Root : public LobbySelectionDelegate {
public:
    int selectedIndex() const override { return selected; }
    void setSelectedIndex(int index) override { selected = index; }
    void switchToSelectedTab() override { ++switches; }
    void launchCasinoItem(const std::shared_ptr<CasinoInfo>& casino) override { launched.append(casino); }
    int selected = 0;
    // Counts switchToSelectedTab() calls; a bare setSelectedIndex() leaves it alone.
    int switches = 0;
    QList<std::shared_ptr<CasinoInfo>> launched;
};

// The header across the top of a lobby-sized window.
struct HeaderHost {
    // Builds the header in a shown window, since isVisible() on a child is true only when its
    // window is shown too. The window owns the header as its child, hence the raw pointer.
    HeaderHost()
    {
        window.resize(1024, 560);
        header = BaseView::make<LobbyTopHeader>();
        header->setParent(&window);
        header->setGeometry(0, 0, 1024, LobbyTopHeader::height);
        header->delegate = &root;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Settles the anchors at once, so tests can read geometries right after making the host.
        Anchors::layoutIfNeeded(header);
    }
    QWidget window;
    LobbyTopHeader* header = nullptr;
    Root root;
};

// An empty or unusable imageUrl makes the chooser fall back to the name; the chooser test passes
// both kinds.
std::shared_ptr<CasinoInfo> casino(const QString& name, const QString& imageUrl)
{
    auto c = std::make_shared<CasinoInfo>();
    c->name = name;
    c->imageUrl = imageUrl;
    return c;
}

// Passing std::nullopt as the action gives a banner that takes no click, even if it has a link.
std::shared_ptr<Banner> banner(BannerPosition position, std::optional<BannerAction> action, const QString& link)
{
    auto b = std::make_shared<Banner>();
    b->position = position;
    b->action = action;
    b->link = link;
    return b;
}

} // namespace

class TestLobbyTopHeader : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first test. The tests check states such as isShowing() straight after
    // a click, so animations must not take time.
    void initTestCase()
    {
        Animations::setSpeedFactor(0);
        QCoreApplication::setApplicationVersion(QStringLiteral("0.1.0"));
    }
    // Undoes, after each row and also after a failure, the changes to the shared objects: skin,
    // casino list, gifts, banners and language. A test that alters other process-wide state has to
    // restore it itself, as the logging rules are below.
    void cleanup()
    {
        Skin::shared()->setSkinID(SkinIDs::house);
        UserManager::shared()->casinos.clear();
        UserManager::shared()->selectedCurrencyGifts.clear();
        BannerManager::shared()->clear();
        String::setLanguage(QStringLiteral("en"));
    }

    void headerPerSkin_data()
    {
        // These rows also serve toolButtonsKeepTheirLookThroughALanguageChange(), so a skin added
        // here is tested there as well.
        QTest::addColumn<int>("skin");
        QTest::newRow("royal flush club") << SkinIDs::royalFlushClub;
        QTest::newRow("green room") << SkinIDs::greenRoom;
        QTest::newRow("blue felt") << SkinIDs::blueFelt;
    }
    void headerPerSkin()
    {
        QFETCH(int, skin);
        Skin::shared()->setSkinID(skin);
        const SkinConfig& config = Skin::current();
        HeaderHost host;
        LobbyTopHeader* header = host.header;

        // The cashier is the one optional tab: 4 with it, 3 without.
        QCOMPARE(header->tabCount(), config.hasCashier() ? 4 : 3);
        QCOMPARE(header->optionsCollectionView()->geometry().left(), 32);
        QCOMPARE(header->casinoButton()->isVisible(), !config.casinoGames.isEmpty());
        // Casino 60 left of the centre and the shortcuts 60 right of it, unless the tabs need the
        // room: nothing lies over the last tab.
        const int tabsRight = header->tab(header->tabCount() - 1)->view()->geometry().right();
        // QRectF keeps the half pixels that the integer centre of a QRect would round away.
        const QRectF casino = header->casinoButton()->geometry();
        // The hand-history button can speak for both shortcuts, because the left edges are
        // compared further down.
        const QRectF shortcuts = header->replayerButtonView()->geometry();
        if (header->casinoButton()->isVisible()) {
            // Half of the 1024 wide window is 512, so the centre is at 452 or further right. The
            // check is a lower bound because long tabs may push the button along.
            QVERIFY(casino.center().x() >= 512.0 - 60);
            QVERIFY(casino.left() > tabsRight);
            QVERIFY(shortcuts.left() > casino.right());
        }
        // The same bound on the other side of the centre: 512 + 60 = 572.
        QVERIFY(shortcuts.center().x() >= 512.0 + 60);
        QVERIFY(shortcuts.left() > tabsRight);
        // Resize above hand history on one left edge.
        QCOMPARE(header->resizeButtonView()->geometry().left(), header->replayerButtonView()->geometry().left());
        QVERIFY(header->resizeButtonView()->geometry().bottom() <= header->replayerButtonView()->geometry().top());

        // Without help links the button does not exist at all, so its pointer is null and each
        // later use of it is guarded.
        QCOMPARE(header->helpActionButton() != nullptr, !config.helpLinks.isEmpty());
        if (header->helpActionButton()) {
            QCOMPARE(header->helpActionButton()->text(), QStringLiteral("Help"));
            QCOMPARE(header->helpMenu()->actions().size(), config.helpLinks.size());
            QCOMPARE(QRectF(header->versionNumLabel()->geometry()).center().y(), 25.0 + 10);
        }

        // The same button has two forms: the rakeback form with its own text colour and a wider
        // minimum of 100, and the plain bonus form on dark grey with a minimum of 66.
        const ButtonTitle bonus = header->rakebackButton()->attributedTitle();
        if (config.bonusIsRakeback()) {
            QCOMPARE(bonus.text, QStringLiteral("RAKEBACK"));
            QCOMPARE(bonus.color, Colors::accentText());
            QVERIFY(header->rakebackButton()->width() >= 100);
        } else {
            QCOMPARE(bonus.text, String::bonus());
            QVERIFY(header->rakebackButton()->width() >= 66);
            QCOMPARE(header->rakebackButton()->backgroundColor(), Colors::greyDarkBg());
        }
        QVERIFY(header->ticketsButton()->width() >= 66);
        QCOMPARE(header->ticketsButton()->height(), 40);
        // The tickets button keeps left of the version and of the Help pull-down over it (drawn to
        // reach 20 over the version, where the pull-down would cover its title).
        const QRect tickets = header->ticketsButton()->geometry();
        QVERIFY(!tickets.intersects(header->versionNumLabel()->geometry()));
        if (QWidget* help = header->helpActionButton()) {
            QVERIFY2(!tickets.intersects(help->geometry()), qPrintable(QStringLiteral("tickets %1..%2, help %3..%4")
                                                                            .arg(tickets.left()).arg(tickets.right())
                                                                            .arg(help->geometry().left()).arg(help->geometry().right())));
            QCOMPARE(help->geometry().top(), 6);
            // Whole-pixel geometry can put two centres half a pixel apart when one width is odd
            // and the other even, so a difference up to 1 passes.
            QVERIFY(qAbs(QRectF(help->geometry()).center().x() - QRectF(header->versionNumLabel()->geometry()).center().x()) <= 1);
            QVERIFY(help->geometry().right() < header->width());
        }
        // The bonus button still to the left of tickets.
        QVERIFY(header->rakebackButton()->geometry().left() < tickets.left());

        // The hint: hidden until a gifts event; then shown only with the rakeback button and gifts.
        QVERIFY(!header->rakebackAvailableLabel()->isVisible());
        UserManager::shared()->selectedCurrencyGifts.append(std::make_shared<Gift>());
        // The gift alone changes nothing on screen; the header looks at the list again when the
        // notification arrives. The label is checked on the next line, so the update has to happen
        // within this call.
        postNotification(NotificationNames::giftsUpdated);
        QCOMPARE(header->rakebackAvailableLabel()->isVisible(), config.bonusIsRakeback());
        if (config.bonusIsRakeback())
            QCOMPARE(header->rakebackAvailableLabel()->text(), QStringLiteral("Rakeback available!"));
        testsupport::grabWidget(header, QStringLiteral("header-%1").arg(skin));
        UserManager::shared()->selectedCurrencyGifts.clear();
        // A currency change makes the header look again as well. The list must be emptied before
        // posting, or the hint would find the gift still there.
        postNotification(NotificationNames::currencyChanged);
        QVERIFY(!header->rakebackAvailableLabel()->isVisible());
    }

    // The bonus and tickets buttons stand apart in one font size, and look the same after a trip
    // to German and back as before it.
    void toolButtonsKeepTheirLookThroughALanguageChange_data() { headerPerSkin_data(); }
    // Takes both buttons from English to German and back, checks their layout at each stop and
    // finally compares them with the look recorded at the start.
    void toolButtonsKeepTheirLookThroughALanguageChange()
    {
        QFETCH(int, skin);
        Skin::shared()->setSkinID(skin);
        HeaderHost host;
        Button* bonus = host.header->rakebackButton();
        Button* tickets = host.header->ticketsButton();
        // Gathers what makes up the look in one comparable value. The pictures are compared by
        // cache key, so a background drawn anew counts as a change even if it looks alike.
        auto look = [](Button* b) {
            return std::make_tuple(b->attributedTitle(), b->backgroundColor(), b->bgImage().cacheKey(),
                                   b->buttonImage().isNull(), b->width());
        };
        const auto bonusBefore = look(bonus);
        const auto ticketsBefore = look(tickets);
        // A failed check inside the lambda returns from the lambda only: the row is marked as
        // failed, but the test goes on with its next step.
        auto checkSideBySide = [&] {
            // A new language brings titles of other lengths, so the geometry has to be settled
            // before it is read.
            Anchors::layoutIfNeeded(host.header);
            QCOMPARE(bonus->attributedTitle().font.pointSizeF(), tickets->attributedTitle().font.pointSizeF());
            QCOMPARE(bonus->attributedTitle().font.family(), tickets->attributedTitle().font.family());
            QVERIFY2(bonus->geometry().right() < tickets->geometry().left(),
                     qPrintable(QStringLiteral("bonus ends at %1, tickets start at %2")
                                    .arg(bonus->geometry().right()).arg(tickets->geometry().left())));
            // Each title fits its button.
            for (Button* b : {bonus, tickets}) {
                const ButtonTitle t = b->attributedTitle();
                // Measured in the title's own font, so a longer German word that the button did
                // not grow for would show up here.
                QVERIFY(QFontMetricsF(t.font).horizontalAdvance(t.text) <= b->width());
            }
        };
        checkSideBySide();
        String::setLanguage(QStringLiteral("de"));
        checkSideBySide();
        testsupport::grabWidget(host.header, QStringLiteral("header-de"));
        String::setLanguage(QStringLiteral("en"));
        checkSideBySide();
        QVERIFY(look(bonus) == bonusBefore);
        QVERIFY(look(tickets) == ticketsBefore);
        // Skins without rakeback have no hint to place, so their rows end here.
        if (!Skin::current().bonusIsRakeback()) {
            QVERIFY(bonus->buttonImage().isNull()); // no green picture of the positive type
            QCOMPARE(bonus->backgroundColor(), Colors::greyDarkBg());
            return;
        }
        // The "Rakeback available!" hint stands clear of the button and of the shortcuts, in
        // English and in German, whole.
        UserManager::shared()->selectedCurrencyGifts.append(std::make_shared<Gift>());
        // The gift was added first, since the hint appears in answer to this event and only if the
        // list has an entry.
        postNotification(NotificationNames::giftsUpdated);
        LabelText* hint = host.header->rakebackAvailableLabel();
        QVERIFY(hint->isVisible());
        // Ends in German; cleanup() sets English again.
        for (const char* language : {"en", "de"}) {
            String::setLanguage(QString::fromLatin1(language));
            QTest::qWait(20); // the posted layouts
            Anchors::layoutIfNeeded(host.header);
            const QRect at = hint->geometry();
            // Together with the loop below this pins the hint between its neighbours: right of
            // both shortcuts and left of the bonus button.
            QVERIFY2(at.right() < bonus->geometry().left(),
                     qPrintable(QStringLiteral("%1: hint ends at %2, button starts at %3").arg(QLatin1String(language)).arg(at.right()).arg(bonus->geometry().left())));
            for (QWidget* shortcut : {static_cast<QWidget*>(host.header->replayerButtonView()), static_cast<QWidget*>(host.header->resizeButtonView())})
                QVERIFY2(at.left() > shortcut->geometry().right(),
                         qPrintable(QStringLiteral("%1: hint starts at %2, a shortcut ends at %3").arg(QLatin1String(language)).arg(at.left()).arg(shortcut->geometry().right())));
            // The height the text needs when wrapped at this width must not exceed the height the
            // label has, or the last line would be cut off.
            QVERIFY(hint->heightForWidth(at.width()) <= at.height());
            // Wrapping breaks between words, not inside them, so the label must be at least as
            // wide as this long German word. The same minimum is asked of the English layout.
            QVERIFY(at.width() >= QFontMetrics(hint->font()).horizontalAdvance(QStringLiteral("verfügbar!")));
        }
    }

    void tabsReportClicksAndFollowTheRoot()
    {
        HeaderHost host;
        LobbyTopHeader* header = host.header;
        QWidget* strip = header->optionsCollectionView();
        // The click goes to the strip, not to the tab's own view, so the tab's centre is given as
        // a position inside the strip.
        QTest::mouseClick(strip, Qt::LeftButton, {}, header->tab(2)->view()->geometry().center());
        QCOMPARE(host.root.selected, 2);
        QCOMPARE(host.root.switches, 1);
        // The header keeps an index of its own beside the root's, and a click has to move both.
        QCOMPARE(header->currentSelectedIndexPath(), 2);
        QVERIFY(header->tab(2)->isSelected());
        QVERIFY(!header->tab(0)->isSelected());

        // The root switching on its own moves the underline without a report.
        header->selectOption(1);
        QVERIFY(header->tab(1)->isSelected());
        QVERIFY(!header->tab(2)->isSelected());
        // Still 1 from the click above: selectOption() moves the selection without calling back,
        // so a root that calls it does not get its own change reported again.
        QCOMPARE(host.root.switches, 1);

        // Without a delegate a click still selects.
        header->delegate = nullptr;
        // The header has to check for a null delegate before reporting; its own index still moves
        // from 1 to 0.
        QTest::mouseClick(strip, Qt::LeftButton, {}, header->tab(0)->view()->geometry().center());
        QCOMPARE(header->currentSelectedIndexPath(), 0);
    }

    void hoverColoursTheTabUnderThePointer()
    {
        // A skin such as blue felt, with one text colour for both states, would hide a hover that
        // does not work.
        Skin::shared()->setSkinID(SkinIDs::royalFlushClub); // distinct selected and unselected colours
        HeaderHost host;
        LobbyTopHeader* header = host.header;
        // updateHover() takes a point in window coordinates, so the tab's centre is mapped up to
        // the window. Calling it directly keeps the test independent of where the real pointer is.
        auto inWindow = [&](int tab) {
            QWidget* v = header->tab(tab)->view();
            return v->mapTo(&host.window, v->rect().center());
        };
        auto colour = [&](int tab) { return header->tab(tab)->titleLabel()->textColor(); };
        header->updateHover(inWindow(1));
        QCOMPARE(colour(1), selectedTabTitleColor());
        QVERIFY(header->tab(1)->hovered);
        // Moving straight to a neighbour must also give the tab just left its plain colour back.
        header->updateHover(inWindow(2));
        QCOMPARE(colour(1), unselectedTabTitleColor());
        QCOMPARE(colour(2), selectedTabTitleColor());
        header->updateHover(QPoint(-1, -1)); // left the strip
        QCOMPARE(colour(2), unselectedTabTitleColor());
        QCOMPARE(colour(0), selectedTabTitleColor()); // the selected tab keeps its colour
        // The index keeps the last tab that was hovered, so 2 here does not mean that the pointer
        // is still over tab 2.
        QCOMPARE(header->hoveredIndex(), 2);
    }

    void toolButtonsAreReported()
    {
        HeaderHost host;
        LobbyTopHeader* header = host.header;
        // The spy must be connected before the clicks. It stores each signal's argument as a
        // QVariant, which is why the tool is read back with value<Tool>().
        QSignalSpy tools(header, &LobbyTopHeader::toolRequested);
        QTest::mouseClick(header->resizeButtonView(), Qt::LeftButton);
        QTest::mouseClick(header->replayerButtonView(), Qt::LeftButton);
        QTest::mouseClick(header->rakebackButton(), Qt::LeftButton);
        QTest::mouseClick(header->ticketsButton(), Qt::LeftButton);
        QCOMPARE(tools.size(), 4);
        using Tool = LobbyTopHeader::Tool;
        // Listed in the order of the clicks above, because the reports are compared by position.
        const QList<Tool> expected{Tool::resizeWindows, Tool::handHistory, Tool::rakeback, Tool::tickets};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(tools.at(i).at(0).value<Tool>(), expected.at(i));
    }

    // The resize and hand-history shortcuts are half the strip high each: their titles read in
    // full on one line, in English and German (whose resize title has two words).
    void shortcutTitlesReadInFull_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << QStringLiteral("en");
        QTest::newRow("de") << QStringLiteral("de");
    }

    void shortcutTitlesReadInFull()
    {
        QFETCH(QString, language);
        // Set before the host is made, so the header is already built in this language.
        String::setLanguage(language);
        HeaderHost host;
        host.header->localize();
        // The titles lie inside the buttons, so the whole subtree is laid out and not just the
        // header's direct children.
        Anchors::layoutSubtree(host.header);
        const QList<QPair<LobbyFeatureButton*, QString>> shortcuts{{host.header->resizeButtonView(), String::resize()},
                                                                   {host.header->replayerButtonView(), String::handHistory()}};
        for (const auto& [button, text] : shortcuts) {
            LabelText* title = button->label();
            // simplified() turns line breaks and runs of spaces into single spaces: a string
            // stored on two lines must appear here as one.
            QCOMPARE(title->text(), text.simplified());
            // Every word shows: the whole title lies inside the button.
            const QRect inButton(title->mapTo(button, QPoint(0, 0)), title->size());
            // The title's corner is mapped to the button, which also works if the label is nested
            // deeper than one level.
            QVERIFY2(button->rect().contains(inButton), qPrintable(QStringLiteral("%1: %2x%3 at %4,%5 in %6x%7")
                                                                       .arg(title->text()).arg(inButton.width())
                                                                       .arg(inButton.height()).arg(inButton.x())
                                                                       .arg(inButton.y()).arg(button->width())
                                                                       .arg(button->height())));
            // A label that lies inside its button can still be narrower than its text, so the text
            // is measured as well.
            QVERIFY(QFontMetricsF(title->font()).horizontalAdvance(title->text()) <= title->width());
        }
    }

    void helpMenuOpensTheSkinsLink()
    {
        // Made before the menu is used, since an address opened without the spy would go to the
        // real browser.
        BrowserSpy browser;
        HeaderHost host;
        QMenu* menu = host.header->helpMenu();
        QVERIFY(menu);
        // Triggering the action directly avoids popping up the menu, which would wait for input.
        menu->actions().first()->trigger();
        QCOMPARE(browser.opened, QList<QUrl>{QUrl(Skin::current().helpLinks.first().second)});
        // An index past the end of the list is ignored: the count stays at the 1 from the menu.
        host.header->openHelpLink(5); // outside the list
        QCOMPARE(browser.opened.size(), 1);
    }

    // The header comes with the login and the room's casino list after it: the chooser shows the
    // list there is when the Casino button is first clicked.
    void casinoChooserListsGamesThatCameAfterTheHeader()
    {
        // The list must be empty while the header is built, or the test could not tell an early
        // copy of it from a late one.
        UserManager::shared()->casinos.clear();
        HeaderHost host;
        UserManager::shared()->casinos = {casino(QStringLiteral("Roulette"), QString()),
                                          casino(QStringLiteral("Blackjack"), QString())};
        QTest::mouseClick(host.header->casinoButton(), Qt::LeftButton);
        // Fetched after the click, as the chooser need not exist before it; hence the null check
        // on the next line.
        CasinoChooserView* chooser = host.header->casinoView();
        QVERIFY(chooser && chooser->isShowing());
        QCOMPARE(chooser->gameArray().size(), 2);
        QCOMPARE(chooser->table()->rowCount(), 2);
        UserManager::shared()->casinos.clear();
    }

    // Three games, one per row; a double click reports the game once and closes; Close reports nothing.
    void casinoChooserReportsTheChosenGame()
    {
        // One game for each kind of logo address: none, text that is no web address, and an https
        // address. The .invalid domain is reserved and does not resolve, so the third logo cannot
        // arrive during the test.
        UserManager::shared()->casinos = {casino(QStringLiteral("Roulette"), QString()),
                                          casino(QStringLiteral("Blackjack"), QStringLiteral("not an address")),
                                          casino(QStringLiteral("Poker Live"), QStringLiteral("https://images.example.invalid/live.png"))};
        HeaderHost host;
        LobbyTopHeader* header = host.header;
        QTest::mouseClick(header->casinoButton(), Qt::LeftButton);
        CasinoChooserView* chooser = header->casinoView();
        QVERIFY(chooser->isShowing());
        QCOMPARE(chooser->gameArray().size(), 3);
        Anchors::layoutIfNeeded(chooser->containerView());
        VirtualTableView* list = chooser->table();
        QCOMPARE(list->rowHeight(), 110);
        // The cells appear once the event loop has run, so this keeps trying until the third row
        // has one.
        QTRY_VERIFY(chooser->cellAt(2));
        // No usable logo: the name, no logo.
        QCOMPARE(chooser->cellAt(0)->temporaryNameLabel()->text(), QStringLiteral("Roulette"));
        // Without a usable address no room is kept for a logo.
        QCOMPARE(chooser->cellAt(0)->logoWidth(), 0.0);
        QCOMPARE(chooser->cellAt(1)->temporaryNameLabel()->text(), QStringLiteral("Blackjack"));
        QVERIFY(chooser->cellAt(2)->temporaryNameLabel()->text().isEmpty());
        // A usable address reserves 50 for the logo and leaves the name empty, even though no
        // picture has loaded.
        QCOMPARE(chooser->cellAt(2)->logoWidth(), 50.0);
        // The panel fills 100 of the 110 high row, which leaves 10 between neighbouring games.
        QCOMPARE(chooser->cellAt(0)->panel()->height(), 100);

        // In viewport coordinates with the list at its top: row 1 is hit at 1 * 110 + 55 = 165,
        // the middle of 110 to 220.
        auto rowCentre = [&](int row) { return QPoint(list->viewport()->width() / 2, row * 110 + 55); };
        // A double click: its first press selects the row.
        auto doubleClick = [&](int row) {
            QTest::mousePress(list->viewport(), Qt::LeftButton, {}, rowCentre(row));
            QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, rowCentre(row));
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rowCentre(row));
        };
        doubleClick(1);
        // A double click brings several mouse events, yet the root hears of one game.
        QCOMPARE(host.root.launched.size(), 1);
        QCOMPARE(host.root.launched.first()->name, QStringLiteral("Blackjack"));
        QVERIFY(!chooser->isShowing());

        // Reopened: the selection is still there; the second choice is reported once.
        QTest::mouseClick(header->casinoButton(), Qt::LeftButton);
        QVERIFY(chooser->isShowing());
        // After reopening, the cells may again take a turn of the event loop.
        QTRY_VERIFY(chooser->cellAt(1));
        QVERIFY(chooser->cellAt(1)->isSelected());
        QCOMPARE(chooser->cellAt(1)->panel()->backgroundColor(), Colors::greyDarkBg());
        // A single click moves the selection from row 1 to row 0 and launches nothing: the total
        // is 2 after the double click that follows.
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, rowCentre(0));
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, rowCentre(0));
        QVERIFY(!chooser->cellAt(1)->isSelected());
        QCOMPARE(chooser->cellAt(1)->panel()->backgroundColor(), Colors::greyBgLight());
        testsupport::grabWidget(&host.window, QStringLiteral("casino-chooser"));
        // Row 0 is already selected at this point, so the report cannot depend on the selection
        // changing.
        doubleClick(0);
        QCOMPARE(host.root.launched.size(), 2);
        QCOMPARE(host.root.launched.last()->name, QStringLiteral("Roulette"));

        QTest::mouseClick(header->casinoButton(), Qt::LeftButton);
        // The chooser pointer from the first click is still in use: one view serves all three
        // openings.
        QTest::mouseClick(chooser->closeButton(), Qt::LeftButton);
        QVERIFY(!chooser->isShowing());
        QCOMPARE(host.root.launched.size(), 2);
    }

    void bannerLinks_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("opens");
        // The action travels as an int, so the enum needs no registration as a table type; the
        // test casts it back.
        const int url = int(BannerAction::url);
        QTest::newRow("https") << "https://promo.example.com/spring?x=1" << url << true;
        // Plain http and a numeric host are enough: the rule asks for a web scheme and a host, not
        // for https.
        QTest::newRow("http") << "http://127.0.0.1/promotions" << url << true;
        QTest::newRow("javascript") << "javascript:alert(1)" << url << false;
        QTest::newRow("file") << "file:///etc/passwd" << url << false;
        QTest::newRow("relative") << "/promotions" << url << false;
        // Without a scheme, QUrl reads the name as a relative path, so there is no host either.
        QTest::newRow("no scheme") << "promo.example.com" << url << false;
        QTest::newRow("empty") << "" << url << false;
        QTest::newRow("other scheme") << "smb://share/x" << url << false;
        // The scheme is right but the host is empty, so the scheme alone does not decide.
        QTest::newRow("https without a host") << "https://" << url << false;
        // The link would open under the url action; with another action it is left unused.
        QTest::newRow("web link, not a Url action") << "https://promo.example.com" << int(BannerAction::cashier) << false;
    }
    void bannerLinks()
    {
        QFETCH(QString, link);
        QFETCH(int, action);
        QFETCH(bool, opens);
        BrowserSpy browser;
        ClickableAspectImage top;
        ClickableAspectImage right;
        // The manager is filled before LobbyBanners is made, because its constructor reads the
        // banners and no update is posted here.
        BannerManager::shared()->setBanners({banner(BannerPosition::top, BannerAction(action), link)});
        BannerManager::shared()->showsTopBanner = true;
        LobbyBanners banners(&top, &right);
        // The click handler is set even for links that will not open: the decision falls when the
        // banner is clicked.
        QVERIFY(top.action);
        top.action();
        QCOMPARE(browser.opened.size(), opens ? 1 : 0);
        if (opens)
            QCOMPARE(browser.opened.first(), QUrl(link));
    }

    // The local room's banners are the skin's art: both show their picture in every skin, and a
    // click on them (cash games, tournaments) only leaves the debug line of their place.
    void roomBannersShowTheSkinsArt_data()
    {
        QTest::addColumn<int>("skin");
        QTest::newRow("royal flush club") << SkinIDs::royalFlushClub;
        QTest::newRow("green room") << SkinIDs::greenRoom;
        QTest::newRow("blue felt") << SkinIDs::blueFelt;
    }
    void roomBannersShowTheSkinsArt()
    {
        QFETCH(int, skin);
        Skin::shared()->setSkinID(skin);
        BrowserSpy browser;
        QWidget lobby;
        lobby.resize(1000, 400);
        // Both views start with an empty pixmap, so a picture found in them later must come from
        // the banner. The lobby widget owns and deletes them.
        auto* top = new ClickableAspectImage(QPixmap(), QRect(10, 10, 560, 90), &lobby);
        auto* right = new ClickableAspectImage(QPixmap(), QRect(640, 120, 330, 140), &lobby);
        auto cash = banner(BannerPosition::top, BannerAction::rings, QString());
        // The image field holds the name of a picture in the skin's art here, not an address.
        cash->imageURL = QStringLiteral("banner_cash_games");
        auto tournaments = banner(BannerPosition::right, BannerAction::tournaments, QString());
        tournaments->imageURL = QStringLiteral("banner_tournaments");
        BannerManager::shared()->setBanners({cash, tournaments});
        // The test sets neither flag itself: after setBanners() both are on, as each place has a
        // banner.
        QVERIFY(BannerManager::shared()->showsTopBanner && BannerManager::shared()->showsRightBanner);
        LobbyBanners banners(top, right);
        lobby.show();
        for (ClickableAspectImage* view : {top, right}) {
            // Converted to a format with an alpha channel, so that the opacity check on the pixel
            // means something.
            const QImage shot = view->grab().toImage().convertToFormat(QImage::Format_ARGB32);
            QVERIFY(qAlpha(shot.pixel(shot.width() / 2, shot.height() / 2)) == 255);
            // A second point, a quarter across and a third down, must differ from the centre, or a
            // view filled with one flat colour would pass.
            QVERIFY(shot.pixel(shot.width() / 2, shot.height() / 2) != shot.pixel(shot.width() / 4, shot.height() / 3));
        }
        testsupport::grabScreen(&lobby, QStringLiteral("lobby-banners-%1").arg(skin));
        // The category's debug output has to be on before the clicks. ignoreMessage() also works
        // as an expectation: the test fails if an announced line does not come.
        QLoggingCategory::setFilterRules(QStringLiteral("poker.lobby.banners.debug=true"));
        QTest::ignoreMessage(QtDebugMsg, qPrintable(LobbyBanners::topPrefix() + QStringLiteral("Rings")));
        QTest::ignoreMessage(QtDebugMsg, qPrintable(LobbyBanners::rightPrefix() + QStringLiteral("Tournaments")));
        // Positions are inside each view: (100, 40) lies in the 560 by 90 top banner, and (165,
        // 70) is the centre of the 330 by 140 right one.
        QTest::mouseClick(top, Qt::LeftButton, {}, QPoint(100, 40));
        QTest::mouseClick(right, Qt::LeftButton, {}, QPoint(165, 70));
        // An empty rule set takes the filter away again; cleanup() does not cover logging.
        QLoggingCategory::setFilterRules(QString());
        QVERIFY(browser.opened.isEmpty());
    }

    // The banner of each place by its index among that place's banners; a flag that is off or a
    // missing list keeps what the banner showed.
    void bannersFollowTheirPlaceAndIndex()
    {
        BrowserSpy browser;
        ClickableAspectImage top;
        ClickableAspectImage right;
        auto* manager = BannerManager::shared();
        // Counted per place, the top banners are a = 0, b = 1, c = 2 and the right one is r = 0.
        // The right banner sits second in the mixed list on purpose: a plain index 1 would pick r
        // where b is expected.
        manager->setBanners({banner(BannerPosition::top, BannerAction::url, QStringLiteral("https://a.example.com")),
                             banner(BannerPosition::right, BannerAction::url, QStringLiteral("https://r.example.com")),
                             banner(BannerPosition::top, BannerAction::url, QStringLiteral("https://b.example.com")),
                             banner(BannerPosition::top, std::nullopt, QStringLiteral("https://c.example.com"))});
        manager->showsTopBanner = true;
        manager->topBannerIndex = 1;
        manager->showsRightBanner = true;
        manager->rightBannerIndex = 0;
        LobbyBanners banners(&top, &right);
        top.action();
        right.action();
        QCOMPARE(browser.opened, (QList<QUrl>{QUrl("https://b.example.com"), QUrl("https://r.example.com")}));

        // Top flag off: the top banner keeps its action.
        manager->showsTopBanner = false;
        // Changed flags and indexes take effect when this is posted, not when they are assigned.
        postNotification(NotificationNames::bannersUpdated);
        top.action();
        QCOMPARE(browser.opened.last(), QUrl("https://b.example.com"));

        // A banner without an action takes the click away.
        manager->showsTopBanner = true;
        // Index 2 is c, which has a link but no action. The handler becomes empty, so the link
        // alone does not make it clickable.
        manager->topBannerIndex = 2;
        postNotification(NotificationNames::bannersUpdated);
        QVERIFY(!top.action);

        // An index outside the list, or no list at all: nothing changes.
        manager->rightBannerIndex = 3;
        postNotification(NotificationNames::bannersUpdated);
        QVERIFY(right.action);
        // Goes back to a first, because the steps after it need a top banner with an action to
        // keep.
        manager->topBannerIndex = 0;
        postNotification(NotificationNames::bannersUpdated);
        QVERIFY(top.action);
        manager->banners.reset();
        // With the list in place, index 2 would mean c and clear the handler. Still opening a
        // proves that the missing list stopped the update.
        manager->topBannerIndex = 2;
        postNotification(NotificationNames::bannersUpdated);
        QVERIFY(top.action);
        top.action();
        QCOMPARE(browser.opened.last(), QUrl("https://a.example.com"));
    }
};

// Provides main() with a QApplication. The moc include after it is needed because classes with
// Q_OBJECT are defined in this source file and not in a header.
QTEST_MAIN(TestLobbyTopHeader)
#include "tst_lobbytopheader.moc"

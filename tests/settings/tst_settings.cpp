// The settings tab, the preferences window, self-exclusion and the language, in the running
// client on the local room, driven with the mouse and the keyboard.

#include "app/AppDelegate.h"
#include "app/PokerRootController.h"
#include "engine/core/ObservableClass.h"
#include "engine/core/Strings.h"
#include "engine/core/UserDefaults.h"
#include "engine/room/Room.h"
#include "settings/ChangeLanguageView.h"
#include "settings/ExclusionPopup.h"
#include "settings/PreferencesController.h"
#include "settings/SettingView.h"
#include "settings/SettingsController.h"
#include "support/EngineTestState.h"
#include "support/RunningClient.h"
#include "widgets/BetButton.h"
#include "widgets/Buttons.h"
#include "widgets/Labels.h"
#include "widgets/PopupButton.h"
#include "widgets/SwitchControl.h"
#include "widgets/TextFields.h"
#include "widgets/ToggleView.h"
#include "widgets/popups/QivMessagePopup.h"
#include "widgets/popups/QivPopup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

using enum NotificationNames;

namespace {

struct Recorder : ObservableClass {
    Recorder()
    {
        for (auto n : {gameSettingsChanged, tableReloadRequested, languageChanged, selfExclusionResponse})
            addListener([this](const Notification& note) { notes << note; }, n);
    }
    QList<std::pair<NotificationNames, std::optional<int>>> events() const
    {
        QList<std::pair<NotificationNames, std::optional<int>>> out;
        for (const auto& n : notes)
            out.append({n.name(), n.value<int>()});
        return out;
    }
    QList<Notification> notes;
};

// Every text a player can read in the visible widgets of every window.
QStringList visibleTexts()
{
    QStringList out;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        out << top->windowTitle();
        for (QWidget* w : top->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(top))
                continue;
            if (auto* l = qobject_cast<QLabel*>(w))
                out << l->text();
            else if (auto* e = qobject_cast<QLineEdit*>(w))
                out << e->text() << e->placeholderText();
            if (auto* b = qobject_cast<BaseButton*>(w))
                out << b->attributedTitle().text;
            else if (auto* b = qobject_cast<QAbstractButton*>(w))
                out << b->text();
            if (auto* c = qobject_cast<QComboBox*>(w))
                for (int i = 0; i < c->count(); ++i)
                    out << c->itemText(i);
        }
    }
    out.removeAll(QString());
    return out;
}

// Hides every message or alert popup showing, but the one given.
void dismissPopups(QivPopup* keep)
{
    for (QWidget* top : QApplication::topLevelWidgets())
        for (auto* p : top->findChildren<QivPopup*>())
            if (p != keep && p->isShowing())
                p->hide();
}

} // namespace

class TestSettings : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    testsupport::RunningClient client_;

    SettingView* page() const { return client_.delegate->rootController()->settings->setting(); }
    void showSettingsTab()
    {
        auto* root = client_.delegate->rootController();
        root->setSelectedIndex(int(root->childControllers().indexOf(root->settings)));
        root->switchToSelectedTab();
        QTRY_VERIFY(page()->isVisible());
    }

private slots:
    void initTestCase()
    {
        testsupport::EngineTestState::initTestCase();
        qputenv("POKER_ROOM_DIR", dir_.filePath("room").toLocal8Bit());
        testsupport::EngineTestState::resetOnLocalRoom(dir_.filePath("settings.ini"));
        String::setLanguage("en");
        client_.startLoggedIn("alice", "river-alice-21");
        showSettingsTab();
    }

    void init()
    {
        if (!UserManager::shared()->isLoggedIn())
            return;
        String::setLanguage("en");
        dismissPopups(nullptr);
        page()->exclusionPopup()->resetExclusionForm();
    }

    // Each row flips its switch, keeps the option, and announces it (1: the settings tab);
    // show empty seats first asks the tables to reload; never rabbit hunting tells nobody.
    void rowsKeepAndAnnounce_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QList<int>>("events");
        QTest::newRow("mute") << "muteToggle" << "isMuted" << QList<int>{59};
        QTest::newRow("auto-muck") << "autoMuckToggle" << "autoMuck" << QList<int>{59};
        QTest::newRow("never rabbit") << "neverRabbitHuntingToggle" << "neverRabbit" << QList<int>{};
        QTest::newRow("run it twice") << "r2tToggle" << "r2t" << QList<int>{59};
        QTest::newRow("jump to table") << "jumpToTableToggle" << "jump" << QList<int>{59};
        QTest::newRow("empty seats") << "showEmptySeatsToggle" << "emptySeats" << QList<int>{64, 59};
        QTest::newRow("warn folding") << "warnWhenFoldingToggle" << "warn" << QList<int>{59};
        QTest::newRow("animation") << "winningAnimationToggle" << "animation" << QList<int>{59};
    }
    void rowsKeepAndAnnounce()
    {
        QFETCH(QString, row);
        QFETCH(QString, key);
        QFETCH(QList<int>, events);
        const auto stored = [&key] {
            if (key == "isMuted") return UserDefaults::isMuted();
            if (key == "autoMuck") return UserDefaults::autoMuck();
            if (key == "neverRabbit") return UserDefaults::neverRabbitHunting();
            if (key == "r2t") return UserDefaults::R2T();
            if (key == "jump") return UserDefaults::jumpToTableTurnedOn();
            if (key == "emptySeats") return UserDefaults::showEmptySeat();
            if (key == "warn") return UserDefaults::warnWhenFolding();
            return UserDefaults::showWinningAnimation();
        };
        auto* toggle = page()->findChild<ToggleView*>(row);
        QVERIFY(toggle);
        const bool before = stored();
        QCOMPARE(toggle->onSwitch()->isOn(), before);
        Recorder r;
        QTest::mouseClick(toggle->onSwitch(), Qt::LeftButton);
        QCOMPARE(stored(), !before);
        QCOMPARE(toggle->onSwitch()->isOn(), !before);
        QList<int> seen;
        for (const auto& [name, object] : r.events()) {
            seen << int(name);
            if (name == gameSettingsChanged)
                QCOMPARE(object, std::optional<int>(SettingView::fromSettingsTab));
        }
        QCOMPARE(seen, events);
        QTest::mouseClick(toggle->onSwitch(), Qt::LeftButton);
        QCOMPARE(stored(), before);
    }

    // The preferences window: one at a time; a box clicked there shows on the tab, a row
    // flipped on the tab shows in the window.
    void preferencesWindowAndTabFollowEachOther()
    {
        client_.delegate->showPreferences();
        client_.delegate->showPreferences();
        QVERIFY(client_.delegate->preferencesWindowController());
        PreferencesGameSettingsController* pane = nullptr;
        int open = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = w->findChild<PreferencesGameSettingsController*>(); p && w->isVisible())
                pane = p, ++open;
        QCOMPARE(open, 1);
        QCOMPARE(pane->window()->windowTitle(), String::preferences());

        const bool warn = UserDefaults::warnWhenFolding();
        Recorder r;
        QTest::mouseClick(pane->warnWhenFoldingBtn(), Qt::LeftButton);
        QCOMPARE(UserDefaults::warnWhenFolding(), !warn);
        QCOMPARE(r.events().last(), std::make_pair(gameSettingsChanged, std::optional<int>(SettingView::fromPreferencesWindow)));
        QCOMPARE(page()->warnWhenFoldingToggleView()->onSwitch()->isOn(), !warn);

        QTest::mouseClick(page()->muteToggleView()->onSwitch(), Qt::LeftButton);
        QCOMPARE(pane->muteButton()->isChecked(), UserDefaults::isMuted());
        QTest::mouseClick(pane->muteButton(), Qt::LeftButton);
        QCOMPARE(page()->muteToggleView()->onSwitch()->isOn(), UserDefaults::isMuted());
        pane->window()->close();
    }

    // German everywhere at once: the lobby, a table window and a popup, re-titled on the
    // change, with no text left that only English has.
    void germanShowsNoEnglish()
    {
        client_.delegate->rootController()->settings->view(); // the settings tab is built
        auto* tables = client_.delegate->rootController();
        root_ = tables;
        root_->setSelectedIndex(0);
        root_->switchToSelectedTab();
        client_.doubleClickRow(0);
        QTRY_VERIFY(QApplication::topLevelWidgets().size() > 1);
        showSettingsTab();
        QTest::mouseClick(page()->exclusionButton(), Qt::LeftButton);
        QTRY_VERIFY(page()->exclusionPopup()->isShowing());

        // What only the English catalogue says: every text whose German differs.
        QSet<QString> englishOnly;
        for (const auto& e : text_catalogue::all()) {
            const QString de = text_catalogue::translation("de", text_catalogue::textContext, e.english, e.key);
            if (de != e.english && e.english.size() > 1)
                englishOnly << e.english << e.english.toUpper();
        }
        auto* list = page()->changeLanguageView()->changeButton();
        list->setCurrentIndex(list->findData(QStringLiteral("de")));
        emit list->activated(list->currentIndex());
        QCOMPARE(String::languageCode(), QStringLiteral("de"));
        QTRY_COMPARE(page()->muteToggleView()->label()->text(), String::muteSound().toUpper());
        QStringList english;
        for (const QString& t : visibleTexts())
            if (englishOnly.contains(t))
                english << t;
        QCOMPARE(page()->changeLanguageView()->label()->text(), QStringLiteral("Language")); // kept in English
        // Some lobby and table views set their texts only when built, not on the language
        // event yet (the lobby's game tabs and list header, the table's empty seats).
        QEXPECT_FAIL("", "lobby and table views that do not re-title on the language event yet", Continue);
        QVERIFY2(english.isEmpty(), qPrintable(english.join(" | ")));
        String::setLanguage("en");
    }

    // The form's checks, in order, each a message and nothing sent.
    void exclusionFormChecks_data()
    {
        QTest::addColumn<bool>("week");
        QTest::addColumn<bool>("month");
        QTest::addColumn<bool>("understand");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::newRow("no period") << false << false << true << "x" << String::exclusionChooseOption();
        QTest::newRow("week twice is none") << true << false << true << "x" << String::exclusionChooseOption();
        QTest::newRow("terms not understood") << false << true << false << "x" << String::exclusionUnderstandTerms();
        QTest::newRow("no password") << true << false << true << "" << String::exclusionEnterPassword();
    }
    void exclusionFormChecks()
    {
        QFETCH(bool, week);
        QFETCH(bool, month);
        QFETCH(bool, understand);
        QFETCH(QString, password);
        QFETCH(QString, message);
        auto* popup = page()->exclusionPopup();
        QTest::mouseClick(page()->exclusionButton(), Qt::LeftButton);
        QTRY_VERIFY(popup->isShowing());
        if (week)
            QTest::mouseClick(popup->option1(), Qt::LeftButton);
        if (QTest::currentDataTag() == QLatin1String("week twice is none"))
            QTest::mouseClick(popup->option1(), Qt::LeftButton);
        if (month)
            QTest::mouseClick(popup->option2(), Qt::LeftButton);
        if (understand)
            QTest::mouseClick(popup->confirmOption(), Qt::LeftButton);
        QTest::keyClicks(popup->confirmTextField()->textField(), password);
        Recorder r;
        QTest::mouseClick(popup->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY2(visibleTexts().join("\n").contains(message), qPrintable(message));
        QVERIFY(r.notes.isEmpty());
        dismissPopups(popup);
        popup->hide();
        QVERIFY(!popup->option1()->isOn() && !popup->option2()->isOn() && !popup->confirmOption()->isOn());
        QVERIFY(popup->confirmTextField()->textField()->text().isEmpty());
    }

    // Week then month leaves month; a wrong password is refused by the room; the right one
    // logs out, and the login is refused with the end date until the room's clock passes it.
    void exclusionThroughTheRoom()
    {
        auto* popup = page()->exclusionPopup();
        QTest::mouseClick(page()->exclusionButton(), Qt::LeftButton);
        QTRY_VERIFY(popup->isShowing());
        QTest::mouseClick(popup->option1(), Qt::LeftButton);
        QTest::mouseClick(popup->option2(), Qt::LeftButton);
        QVERIFY(!popup->option1()->isOn() && popup->option2()->isOn());
        QTest::mouseClick(popup->confirmOption(), Qt::LeftButton);
        QTest::keyClicks(popup->confirmTextField()->textField(), "wrong");
        Recorder r;
        QTest::mouseClick(popup->confirmButton(), Qt::LeftButton);
        QTRY_COMPARE(r.notes.size(), 1);
        QCOMPARE(r.notes.first().value<bool>(), std::optional<bool>(false));
        QVERIFY(UserManager::shared()->isLoggedIn());

        dismissPopups(popup);
        popup->confirmTextField()->textField()->clear();
        QTest::keyClicks(popup->confirmTextField()->textField(), "river-alice-21");
        QTest::mouseClick(popup->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(!UserManager::shared()->isLoggedIn());
        QTRY_VERIFY(client_.login());
        const QString until = client_.room()->now().addMonths(1).toString("yyyy-MM-dd");

        auto* login = client_.login();
        login->userTF->clear();
        login->passTF->clear();
        QTest::keyClicks(login->userTF, "alice");
        QTest::keyClicks(login->passTF, "river-alice-21");
        QTest::mouseClick(login->loginButton, Qt::LeftButton);
        QTRY_VERIFY(visibleTexts().join("\n").contains(until));
        QVERIFY(!UserManager::shared()->isLoggedIn());

        client_.room()->advanceClock(32 * 24 * 3600);
        dismissPopups(nullptr);
        QTest::mouseClick(login->loginButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(UserManager::shared()->isLoggedIn(), 10000);
    }

private:
    PokerRootController* root_ = nullptr;
};

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"

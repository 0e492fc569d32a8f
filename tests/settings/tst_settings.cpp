// The settings tab, the preferences window, self-exclusion and the language, in the running
// client on the local room, driven with the mouse and the keyboard.

#include "account/LobbyProfileView.h"
#include "account/UploadAvatarView.h"
#include "app/AppDelegate.h"
#include "app/PokerRootController.h"
#include "cashier/CashierController.h"
#include "cashier/P2PTransferView.h"
#include "engine/account/User.h"
#include "engine/account/UserManager.h"
#include "engine/core/CredentialStore.h"
#include "engine/core/ObservableClass.h"
#include "engine/core/Socket.h"
#include "engine/core/Strings.h"
#include "engine/core/UserDefaults.h"
#include "engine/room/Room.h"
#include "engine/room/accounts/AccountStore.h"
#include "engine/room/store/Database.h"
#include "engine/skin/Skin.h"
#include "engine/skin/SkinControllerDataSource.h"
#include "engine/skin/art/SkinImages.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/LobbyTableList.h"
#include "engine/table/TableInfo.h"
#include "engine/table/TableManager.h"
#include "settings/ChangeLanguageView.h"
#include "settings/ChangePasswordView.h"
#include "settings/ExclusionPopup.h"
#include "settings/MobileVerificationView.h"
#include "settings/PreferencesController.h"
#include "settings/SettingView.h"
#include "settings/SettingsController.h"
#include "settings/SkinPreviewView.h"
#include "settings/SkinSettingGrid.h"
#include "settings/SkinSettingItem.h"
#include "settings/SkinSettingView.h"
#include "settings/SkinSettingsController.h"
#include "settings/VerificationView.h"
#include "support/EngineTestState.h"
#include "support/RunningClient.h"
#include "support/ScreenGrab.h"
#include "table/widgets/PokerPlayerCell.h"
#include "table/window/GameViewController.h"
#include "table/window/TableContainerView.h"
#include "widgets/BetButton.h"
#include "widgets/Buttons.h"
#include "widgets/GameModeButton.h"
#include "widgets/ImageLoader.h"
#include "widgets/ImageViews.h"
#include "widgets/Labels.h"
#include "widgets/PopupButton.h"
#include "widgets/SectionTitleView.h"
#include "widgets/SpendingControl.h"
#include "widgets/SwitchControl.h"
#include "widgets/TextFields.h"
#include "widgets/ToggleView.h"
#include "widgets/popups/QivMessagePopup.h"
#include "widgets/popups/QivPopup.h"

#include <algorithm>
#include <cmath>

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QBuffer>
#include <QSignalSpy>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QtEndian>
#include <QFileDialog>
#include <QImage>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPalette>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QScopeGuard>
#include <QtTest>

using enum NotificationNames;

namespace {

struct Recorder : ObservableClass {
    Recorder()
    {
        for (auto n : {gameSettingsChanged, tableReloadRequested, languageChanged, selfExclusionResponse, themeChanged})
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

// A PNG whose header announces a picture of w x h, with a few bytes of pixels.
QByteArray pngHeaderOnly(quint32 w, quint32 h)
{
    const auto be32 = [](quint32 v) {
        QByteArray b(4, Qt::Uninitialized);
        qToBigEndian(v, b.data());
        return b;
    };
    const auto chunk = [&be32](const QByteArray& type, const QByteArray& data) {
        quint32 crc = 0xFFFFFFFFu;
        for (const char ch : type + data) {
            crc ^= quint8(ch);
            for (int k = 0; k < 8; ++k)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        return be32(quint32(data.size())) + type + data + be32(~crc);
    };
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", be32(w) + be32(h) + QByteArray("\x08\x06\0\0\0", 5))
        + chunk("IDAT", qCompress(QByteArray(64, '\0')).mid(4)) + chunk("IEND", {});
}

int storedAvatars(room::Room* r) { return r->database().value("SELECT COUNT(*) FROM avatar_images", {}, 0).toInt(); }

} // namespace

class TestSettings : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    testsupport::RunningClient client_;

    SettingView* page() const { return client_.delegate->rootController()->settings->setting(); }
    SkinSettingView* skinPage() const { return client_.delegate->rootController()->skin->page(); }
    void showTab(BaseController* tab)
    {
        auto* root = client_.delegate->rootController();
        root->setSelectedIndex(int(root->childControllers().indexOf(tab)));
        root->switchToSelectedTab();
        QTRY_VERIFY(tab->view()->isVisible());
    }
    void showSettingsTab() { showTab(client_.delegate->rootController()->settings); }
    // Two table windows open from the lobby, their tables drawn.
    QList<GameViewController*> openTwoTables()
    {
        auto* root = client_.delegate->rootController();
        showTab(root->lobby);
        for (int row = 0; client_.delegate->pokerControllers().size() < 2 && row < 2; ++row)
            client_.doubleClickRow(row);
        [&] { QTRY_COMPARE(client_.delegate->pokerControllers().size(), 2); }();
        const auto windows = client_.delegate->pokerControllers();
        for (GameViewController* w : windows)
            [&] { QTRY_VERIFY(w->isViewLoaded() && w->gameContainerView() && w->view()->isVisible()); }();
        return windows;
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
        testsupport::grabScreen(client_.delegate->mainWindow(), QStringLiteral("settings-tab"));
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

    // The preferences window: the tab's button opens it, one at a time; a box clicked there
    // shows on the tab, a row flipped on the tab shows in the window.
    void preferencesWindowAndTabFollowEachOther()
    {
        QVERIFY(page()->preferencesButton()->isVisible());
        QTest::mouseClick(page()->preferencesButton(), Qt::LeftButton);
        QVERIFY(client_.delegate->preferencesWindowController());
        client_.delegate->showPreferences();
        QVERIFY(client_.delegate->preferencesWindowController());
        PreferencesGameSettingsController* pane = nullptr;
        int open = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = w->findChild<PreferencesGameSettingsController*>(); p && w->isVisible())
                pane = p, ++open;
        QCOMPARE(open, 1);
        QCOMPARE(pane->window()->windowTitle(), String::preferences());
        testsupport::grabScreen(pane, QStringLiteral("preferences"));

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

    // The skin tab: a thumbnail chosen in the catalogue is kept, marked, previewed and seen at
    // every open table window at once; the theme tab keeps a theme and turns themes on.
    // Table windows show the felt and the backdrop painted at their own size: the full-size
    // paintings (several megabytes each at the art's pixel ratio) are never made for them.
    void tableWindowsKeepNoFullSizeArt()
    {
        const auto fullBytes = [](const QString& art) {
            const QSizeF px = SkinImages::sizeOf(art) * 2.0; // at a double-density screen's ratio
            return qint64(px.width()) * qint64(px.height()) * 4;
        };
        const QString felt = SkinControllerDataSource::tableArt();
        const QString backdrop = SkinControllerDataSource::backgroundArt();
        QVERIFY(!felt.isEmpty() && !backdrop.isEmpty());
        const qint64 before = SkinImages::keptBytes();
        const auto windows = openTwoTables();
        for (GameViewController* w : windows) {
            QCOMPARE(w->gameContainerView()->backgroundImageView()->artName(), felt);
            [&] { QTRY_VERIFY(!w->gameContainerView()->backgroundImageView()->shown().isNull()); }();
        }
        const qint64 taken = SkinImages::keptBytes() - before;
        QVERIFY2(taken < std::min(fullBytes(felt), fullBytes(backdrop)),
                 qPrintable(QStringLiteral("%1 bytes of art kept for two windows").arg(taken)));
    }

    void themeChoiceReachesEveryTableWindow()
    {
        const auto windows = openTwoTables();
        showTab(client_.delegate->rootController()->skin);
        SkinSettingView* skin = skinPage();
        QVERIFY(skin);
        if (skin->selectedSegmentControlIndex() != SkinSettingView::configuration)
            QTest::mouseClick(skin->segmentButtons().first(), Qt::LeftButton);
        // A window shows its felt by the art's name, painted at its own size.
        const auto tableImageOf = [](GameViewController* w) {
            return w->gameContainerView()->backgroundImageView()->artName();
        };
        const auto shown = [](const QPixmap& p) { return p.cacheKey(); };

        // The grid: four titled sections; the card size takes no room.
        QCOMPARE(skin->collection()->header(SkinHeaderSection::table)->titleLabel()->text(), QStringLiteral("Table"));
        QVERIFY(!skin->collection()->header(SkinHeaderSection::cardSize)->isVisible());
        const SkinHeaderSection::IndexPath third{2, SkinHeaderSection::table};
        SkinSettingItem* item = skin->collection()->item(third);
        QVERIFY(item && item->isVisible() && !item->selectedSkinSetting());
        QCOMPARE(item->itemName(), QStringLiteral("table_3_preview"));

        const QString before = tableImageOf(windows.first());
        Recorder r;
        QTest::mouseClick(item, Qt::LeftButton);
        QCOMPARE(UserDefaults::value("table_setting").toInt(), 3);
        item = skin->collection()->item(third);
        QVERIFY(item->selectedSkinSetting());
        // The chosen frame fills its cell whole: nothing of its sides or its check is cut off.
        const auto* frame = item->findChild<AspectFillImage*>(QStringLiteral("frame"));
        QVERIFY(frame);
        const QSizeF art = frame->image().deviceIndependentSize();
        QCOMPARE(qRound(art.width() * item->height()), qRound(art.height() * item->width()));
        for (int i = 0; i < SkinHeaderSection::itemCountFor(SkinHeaderSection::table); ++i)
            QCOMPARE(skin->collection()->item({i, SkinHeaderSection::table})->selectedSkinSetting(), i == 2);
        QCOMPARE(shown(skin->preview()->tableImage()), shown(SkinControllerDataSource::tablePreviewImage()));
        testsupport::grabScreen(client_.delegate->mainWindow(), QStringLiteral("table-chosen"));
        testsupport::grabScreen(windows.first()->view(), QStringLiteral("table-window"));
        QCOMPARE(r.events(), (QList<std::pair<NotificationNames, std::optional<int>>>{{themeChanged, std::nullopt}}));
        for (GameViewController* w : windows) {
            QCOMPARE(tableImageOf(w), SkinImages::nameOf(SkinControllerDataSource::tableImage()));
            QVERIFY(tableImageOf(w) != before);
        }

        // A background: every window's backdrop follows.
        QTest::mouseClick(skin->collection()->item({1, SkinHeaderSection::background}), Qt::LeftButton);
        QCOMPARE(UserDefaults::value("background_setting").toInt(), 2);
        for (GameViewController* w : windows) {
            bool found = false;
            for (auto* image : w->view()->findChildren<AspectFillImage*>())
                found = found || image->artName() == SkinImages::nameOf(SkinControllerDataSource::backgroundImage());
            QVERIFY(found);
        }

        // Themes: the tab turns them on with the skin's first theme, a click keeps another;
        // the preview and every open table show the theme's table while it is on, and the
        // catalogue's choices again after it.
        const qint64 preview = shown(skin->preview()->tableImage());
        const qint64 configured = shown(SkinControllerDataSource::tableImage());
        const QString configuredArt = SkinControllerDataSource::tableArt();
        const auto showsTheme = [&](const QString& theme) {
            const auto look = SkinControllerDataSource::themeLook(theme);
            QVERIFY(look);
            const QString table = SkinHeaderSection::nameForItemAtIP({look->table, SkinHeaderSection::table});
            QCOMPARE(shown(skin->preview()->tableImage()), shown(SkinHeaderSection::image(table + QStringLiteral("_preview"))));
            QCOMPARE(shown(SkinControllerDataSource::tablePreviewImage()), shown(skin->preview()->tableImage()));
            for (GameViewController* w : windows)
                QCOMPARE(tableImageOf(w), SkinImages::nameOf(SkinControllerDataSource::tableImage()));
        };
        QTest::mouseClick(skin->segmentButtons().at(SkinSettingView::customTheme), Qt::LeftButton);
        QVERIFY(UserDefaults::isUsingTheme());
        QCOMPARE(UserDefaults::selectedTheme(), std::optional<QString>(Skin::current().themes.first()));
        showsTheme(Skin::current().themes.first());
        QVERIFY(shown(SkinControllerDataSource::tableImage()) != configured);
        QVERIFY(shown(skin->preview()->tableImage()) != preview);
        QCOMPARE(skin->collection()->items().size(), Skin::current().themes.size());
        QVERIFY(skin->collection()->item({0, 0})->selectedSkinSetting());
        QCOMPARE(skin->collection()->item({1, 0})->itemName(), QStringLiteral("theme_mockup_") + Skin::current().themes.at(1));
        QTest::mouseClick(skin->collection()->item({1, 0}), Qt::LeftButton);
        QCOMPARE(UserDefaults::selectedTheme(), std::optional<QString>(Skin::current().themes.at(1)));
        QVERIFY(!skin->collection()->item({0, 0})->selectedSkinSetting());
        QVERIFY(skin->collection()->item({1, 0})->selectedSkinSetting());
        showsTheme(Skin::current().themes.at(1));
        testsupport::grabScreen(client_.delegate->mainWindow(), QStringLiteral("themes"));
        QTest::mouseClick(skin->segmentButtons().at(SkinSettingView::configuration), Qt::LeftButton);
        QVERIFY(!UserDefaults::isUsingTheme());
        QCOMPARE(shown(skin->preview()->tableImage()), preview);
        for (GameViewController* w : windows)
            QCOMPARE(tableImageOf(w), configuredArt);
        QVERIFY(skin->collection()->item(third)->selectedSkinSetting());
        QCOMPARE(r.events().size(), 5); // table, background, theme tab, theme, configuration tab

        // What a new start reads: the same choices, from the settings file.
        QSettings file(UserDefaults::store().fileName(), QSettings::IniFormat);
        QCOMPARE(file.value("table_setting").toInt(), 3);
        QCOMPARE(file.value("background_setting").toInt(), 2);
        SkinControllerDataSource::shared().loadSelections();
        QVERIFY(SkinControllerDataSource::shared().selectedIndexPaths.contains(third));

        // German titles, and no announcement for a change of language.
        r.notes.clear();
        String::setLanguage("de");
        QCOMPARE(skin->collection()->header(SkinHeaderSection::table)->titleLabel()->text(), QStringLiteral("Tisch"));
        QCOMPARE(skin->segmentButtons().first()->titleLabel()->text(), String::themeConfiguration());
        for (const auto& [name, object] : r.events())
            QVERIFY(name != themeChanged);
        String::setLanguage("en");
        for (GameViewController* w : windows)
            w->view()->window()->close();
        QTRY_VERIFY(client_.delegate->pokerControllers().isEmpty());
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
        QVERIFY2(english.isEmpty(), qPrintable(english.join(" | ")));
        // Nor is a German button title cut: each fits its button (once the page is laid out
        // again for the new titles).
        const auto cutTitles = [this] {
            QStringList cut;
            for (auto* b : page()->findChildren<BaseButton*>()) {
                const ButtonTitle t = b->attributedTitle();
                for (const QString& line : t.text.split('\n'))
                    if (b->isVisibleTo(page()) && !line.isEmpty() && QFontMetricsF(t.font).horizontalAdvance(line) > b->width())
                        cut << t.text;
            }
            return cut;
        };
        QTRY_VERIFY2(cutTitles().isEmpty(), qPrintable(cutTitles().join(" | ")));
        String::setLanguage("en");
    }

    // Every sentence of the exclusion form reads whole: the three choices and the support line
    // wrap in their boxes (they were cut after "playing for" on one line).
    void exclusionPopupTextsReadWhole_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << "en";
        QTest::newRow("de") << "de";
    }
    void exclusionPopupTextsReadWhole()
    {
        QFETCH(QString, language);
        String::setLanguage(language);
        auto* popup = page()->exclusionPopup();
        QTest::mouseClick(page()->exclusionButton(), Qt::LeftButton);
        QTRY_VERIFY(popup->isShowing());
        const auto cut = [popup] {
            QStringList out;
            for (auto* label : popup->findChildren<LabelText*>()) {
                if (!label->isVisibleTo(popup) || label->text().isEmpty())
                    continue;
                const bool oneLine = QFontMetricsF(label->font()).horizontalAdvance(label->text()) <= label->width();
                const bool wraps = label->lineBreakMode() == LineBreakMode::WordWrapping
                    || label->lineBreakMode() == LineBreakMode::CharWrapping;
                if (!oneLine && (!wraps || label->heightForWidth(label->width()) > label->height()))
                    out << label->text();
            }
            return out;
        };
        QTRY_VERIFY2(cut().isEmpty(), qPrintable(cut().join(" | ")));
        // Under its title, and the contact line clear of the cancel button.
        QVERIFY(popup->titleLabel()->isVisibleTo(popup));
        QCOMPARE(popup->titleLabel()->text(), String::selfExclusion());
        QVERIFY(popup->titleLabel()->geometry().bottom() < popup->option1()->geometry().top());
        QVERIFY(popup->contactLabel()->geometry().bottom() < popup->cancelButton()->geometry().top());
        // Each sentence reads light on dark, ticked or not: its letters stand out from the band
        // behind them by a contrast of 4.5 at least, once the popup has faded in (on a loaded
        // machine that takes longer than its half second).
        const auto luminance = [](QRgb c) {
            const auto lin = [](int v) {
                const double x = v / 255.0;
                return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * lin(qRed(c)) + 0.7152 * lin(qGreen(c)) + 0.0722 * lin(qBlue(c));
        };
        const auto lowContrast = [&] {
            const QImage shot = popup->window()->grab().toImage();
            if (qEnvironmentVariableIsSet("POKER_GRAB_DIR"))
                shot.save(qEnvironmentVariable("POKER_GRAB_DIR") + QStringLiteral("/exclusion-shot-") + language + QStringLiteral(".png"));
            const double scale = shot.devicePixelRatio();
            QStringList out;
            for (ExclusionOptionView* row : {popup->option1(), popup->option2(), popup->confirmOption()}) {
                LabelText* text = row->textDescription();
                const QRect r(text->mapTo(popup->window(), QPoint(0, 0)) * scale, text->size() * scale);
                QList<double> lum;
                for (int y = r.top(); y <= r.bottom(); ++y)
                    for (int x = r.left(); x <= r.right(); ++x)
                        lum << luminance(shot.pixel(x, y));
                std::sort(lum.begin(), lum.end());
                const double back = lum.at(lum.size() / 2), letters = lum.at(lum.size() - 1 - lum.size() / 200);
                const double contrast = (letters + 0.05) / (back + 0.05);
                if (contrast < 4.5)
                    out << QStringLiteral("%1: contrast %2").arg(row->objectName()).arg(contrast);
            }
            return out;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(lowContrast().isEmpty(), qPrintable(lowContrast().join(" | ")), 10000);
        testsupport::grabScreen(client_.delegate->mainWindow(), QStringLiteral("exclusion-popup-") + language);
        popup->hide();
        String::setLanguage("en");
    }

    // The exclusion form's body hides what lies behind it: with a bright pattern put under the
    // popup, not one pixel of its panel changes (the second opening too).
    void exclusionPopupBodyIsOpaque()
    {
        auto* popup = page()->exclusionPopup();
        for (int opening = 0; opening < 2; ++opening) {
            QTest::mouseClick(page()->exclusionButton(), Qt::LeftButton);
            QTRY_VERIFY(popup->isShowing());
            QWidget* window = popup->window();
            QWidget* panel = popup->containerView();
            // The panel inside its rounded corners and border.
            const QRect body = QRect(panel->mapTo(window, QPoint(0, 0)), panel->size()).adjusted(12, 12, -12, -12);
            // How many of its pixels change when a pattern is put under the popup. While the popup
            // fades in it lets the pattern through, so this is asked until it has faded in (on a
            // loaded machine that takes longer than its half second).
            const auto showsThrough = [&] {
                const QImage before = window->grab(body).toImage();
                auto* pattern = new QWidget(popup->parentWidget());
                pattern->setAutoFillBackground(true);
                QPalette stripes = pattern->palette();
                QLinearGradient bands(0, 0, 8, 0);
                bands.setSpread(QGradient::RepeatSpread);
                bands.setColorAt(0, Qt::white);
                bands.setColorAt(0.5, Qt::magenta);
                stripes.setBrush(QPalette::Window, bands);
                pattern->setPalette(stripes);
                pattern->setGeometry(popup->parentWidget()->rect());
                pattern->show();
                pattern->stackUnder(popup);
                QCoreApplication::processEvents();
                const QImage after = window->grab(body).toImage();
                delete pattern;
                int seen = 0;
                for (int y = 0; y < before.height(); ++y)
                    for (int x = 0; x < before.width(); ++x)
                        seen += before.pixel(x, y) != after.pixel(x, y) ? 1 : 0;
                return seen;
            };
            QTRY_VERIFY2_WITH_TIMEOUT(showsThrough() == 0,
                                      qPrintable(QStringLiteral("opening %1: %2 pixels of the body show what lies behind")
                                                     .arg(opening + 1).arg(showsThrough())),
                                      10000);
            popup->hide();
            QTRY_VERIFY(!popup->isVisible());
        }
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

    // The page's checks, in order, each its message and nothing submitted; characters are
    // counted as the player sees them and passwords compared in one Unicode form.
    void changePasswordChecks_data()
    {
        const QString composed = QString::fromUtf8("caf\u00e9-22");
        const QString decomposed = QString::fromUtf8("cafe\u0301-22");
        const QString family = QString::fromUtf8("\U0001F468\u200D\U0001F469\u200D\U0001F467");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<bool>("sessionPassword"); // false: logged in with an e-mailed code
        QTest::addColumn<QString>("message");      // empty: submitted
        QTest::newRow("wrong current, good pair") << "river-alice-2" << "abcde" << "abcde" << true << String::currentPasswordWrong();
        QTest::newRow("no password this session") << "river-alice-21" << "abcde" << "abcde" << false << String::currentPasswordWrong();
        QTest::newRow("four characters") << "river-alice-21" << "abcd" << "abcd" << true << String::passwordTooShort();
        QTest::newRow("five characters") << "river-alice-21" << "abcde" << "abcde" << true << QString();
        QTest::newRow("both empty") << "river-alice-21" << "" << "" << true << String::passwordTooShort();
        QTest::newRow("four accented letters") << "river-alice-21" << QString::fromUtf8("e\u0301e\u0301e\u0301e\u0301") << QString::fromUtf8("e\u0301e\u0301e\u0301e\u0301") << true << String::passwordTooShort();
        QTest::newRow("joined emoji is one") << "river-alice-21" << "abc" + family << "abc" + family << true << String::passwordTooShort();
        QTest::newRow("differ in case") << "river-alice-21" << "Abcdef" << "abcdef" << true << String::passwordsDoNotMatch();
        QTest::newRow("composed and decomposed alike") << "river-alice-21" << composed << decomposed << true << QString();
    }
    void changePasswordChecks()
    {
        QFETCH(QString, current);
        QFETCH(QString, next);
        QFETCH(QString, confirm);
        QFETCH(bool, sessionPassword);
        QFETCH(QString, message);
        auto& store = CredentialStore::shared();
        const auto session = store.sessionCredentials();
        const auto remembered = store.credentials();
        QVERIFY(session && session->second == "river-alice-21");
        if (!sessionPassword) {
            store.setSessionCredentials(std::nullopt);
            store.removeCredentials();
        }
        ChangePasswordView* form = page()->changePassView();
        const auto hostSubmit = form->onSubmit;
        int submitted = 0;
        form->onSubmit = [&] { ++submitted; };
        QTest::keyClicks(form->currentPass(), current);
        form->newPass()->setText(next); // pasted: the keyboard has no emoji
        form->confirmPass()->setText(confirm);
        QTest::mouseClick(form->submitButton(), Qt::LeftButton);
        form->onSubmit = hostSubmit;
        SpendingControl::of(form->submitButton())->answered(); // the stand-in sent nothing to answer
        store.setSessionCredentials(session);
        if (remembered)
            store.saveCredentials(*remembered);
        QCOMPARE(submitted, message.isEmpty() ? 1 : 0);
        if (!message.isEmpty()) {
            QTRY_VERIFY2(visibleTexts().join("\n").contains(message), qPrintable(message));
            QCOMPARE(form->newPass()->text(), next); // the fields keep what was typed
        }
        // A change of language starts the form again.
        String::setLanguage("de");
        QVERIFY(form->currentPass()->text().isEmpty() && form->newPass()->text().isEmpty() && form->confirmPass()->text().isEmpty());
        QCOMPARE(form->newPass()->placeholderText(), String::newPassword());
    }

    // Through the room: the new password replaces the old one for the next login, the
    // remembered login follows, and nothing waits in the secret store afterwards. A change
    // sent without the right current password (a client that skips its own check) is refused.
    void changePasswordThroughTheRoom()
    {
        auto& store = CredentialStore::shared();
        store.saveCredentials({"alice", "river-alice-21"}); // a remembered login
        ChangePasswordView* form = page()->changePassView();
        QTest::keyClicks(form->currentPass(), "river-alice-21");
        QTest::keyClicks(form->newPass(), "river-alice-22");
        QTest::keyClicks(form->confirmPass(), "river-alice-22");
        testsupport::grabScreen(client_.delegate->mainWindow(), QStringLiteral("change-password"));
        // A double click sends the change once: Apply waits for the room's answer.
        QList<bool> answers;
        auto hears = std::make_unique<QObject>();
        connect(client_.room(), &room::Room::message, hears.get(), [&answers](const QJsonObject& m) {
            if (m.value("type").toString() == QLatin1String("passwordChanged"))
                answers << m.value("ok").toBool();
        });
        // A warning about something else (a refused promo code, asked for just before) comes
        // first: it leaves Apply waiting for the change's own answer.
        QList<bool> waitingAtWarnings;
        auto listening = std::make_shared<int>(0);
        EventBus::shared().addListener(listening, warningMessage, [&waitingAtWarnings, form](const Notification&) {
            waitingAtWarnings << SpendingControl::of(form->submitButton())->isPending();
        });
        Socket::shared()->checkPromoCode(QStringLiteral("NO-SUCH-CODE"), 2);
        QTest::mouseClick(form->submitButton(), Qt::LeftButton);
        QTest::mouseClick(form->submitButton(), Qt::LeftButton);
        QVERIFY(!form->submitButton()->isEnabled());
        QTRY_COMPARE(store.sessionCredentials()->second, QStringLiteral("river-alice-22"));
        QTRY_VERIFY(form->submitButton()->isEnabled());
        listening.reset();
        QCOMPARE(waitingAtWarnings, (QList<bool>{true, true})); // the promo code's, then "Your password was changed."
        QCOMPARE(store.credentials()->second, QStringLiteral("river-alice-22"));
        QVERIFY(!store.read("temp_password"));

        // Sent past the page with a wrong current password: refused, nothing kept.
        store.setPendingPassword("stolen-pass");
        Socket::shared()->resetPasswordTo("stolen-pass", "river-alice-21");
        QTRY_VERIFY(!store.read("temp_password"));
        QCOMPARE(store.sessionCredentials()->second, QStringLiteral("river-alice-22"));
        // The room answers in order: once the history asked for last is in, every answer is.
        bool historyIn = false;
        connect(client_.room(), &room::Room::message, hears.get(), [&historyIn](const QJsonObject& m) {
            historyIn = historyIn || m.value("type").toString() == QLatin1String("transactionHistory");
        });
        Socket::shared()->getTransactionHistory();
        QTRY_VERIFY(historyIn);
        QCOMPARE(answers, (QList<bool>{true, false})); // the change, then the one sent past the page
        hears.reset();

        const auto logIn = [this](const QString& password) {
            auto* login = client_.login();
            login->userTF->clear();
            login->passTF->clear();
            QTest::keyClicks(login->userTF, "alice");
            QTest::keyClicks(login->passTF, password);
            QTest::mouseClick(login->loginButton, Qt::LeftButton);
        };
        Socket::shared()->logout();
        UserManager::shared()->logout();
        postNotification(returnToLogin);
        QTRY_VERIFY(client_.login());
        QVERIFY(!store.sessionCredentials());
        int refusals = 0;
        auto alive = std::make_shared<int>(0);
        EventBus::shared().addListener(alive, wrongPassword, [&](const Notification&) { ++refusals; });
        for (const char* refused : {"river-alice-21", "stolen-pass"}) {
            dismissPopups(nullptr);
            const int before = refusals;
            logIn(refused);
            QTRY_COMPARE(refusals, before + 1);
            QVERIFY(!UserManager::shared()->isLoggedIn());
        }
        dismissPopups(nullptr);
        logIn("river-alice-22");
        QTRY_VERIFY_WITH_TIMEOUT(UserManager::shared()->isLoggedIn(), 10000);

        // And back, for the tests that log in with the demo password.
        QTRY_VERIFY(qobject_cast<PokerRootController*>(client_.delegate->mainWindow()->contentViewController()));
        showSettingsTab();
        form = page()->changePassView();
        for (QLineEdit* f : {form->currentPass(), form->newPass(), form->confirmPass()})
            f->clear(); // the page keeps what was typed after a change it passed on
        QTest::keyClicks(form->currentPass(), "river-alice-22");
        QTest::keyClicks(form->newPass(), "river-alice-21");
        QTest::keyClicks(form->confirmPass(), "river-alice-21");
        QTest::mouseClick(form->submitButton(), Qt::LeftButton);
        QTRY_VERIFY2(store.sessionCredentials()->second == QStringLiteral("river-alice-21"), qPrintable(visibleTexts().join(" | ")));
    }

    // A warning from the room shows once, where the player sees it, whichever tab is in front,
    // and once dismissed leaves the header taking clicks (a copy on the hidden lobby held the
    // header dimmed: the player could not leave the settings tab any more).
    void roomWarningShowsOverTheTabInFront_data()
    {
        QTest::addColumn<int>("tab");
        auto* root = client_.delegate->rootController();
        const auto tabs = root->childControllers();
        QTest::newRow("lobby") << int(tabs.indexOf(root->lobby));
        QTest::newRow("settings") << int(tabs.indexOf(root->settings));
        QTest::newRow("table themes") << int(tabs.indexOf(root->skin));
    }
    void roomWarningShowsOverTheTabInFront()
    {
        QFETCH(int, tab);
        auto* root = client_.delegate->rootController();
        showTab(root->childControllers().at(tab));
        QWidget* window = client_.delegate->mainWindow();
        const auto showing = [window] {
            QList<QivPopup*> out;
            for (auto* p : window->findChildren<QivPopup*>())
                if (p->isShowing())
                    out << p;
            return out;
        };
        // The lobby's first showing loads its lists: on a slow run (sanitizers) the room's
        // answers and the popup's animations take longer than the usual five seconds.
        constexpr int slowRunMs = 20000;
        // The earlier steps' secret-store work ends first: without a keyring, its word that the
        // password was not remembered comes late on a slow run and is not this step's popup.
        QTRY_VERIFY_WITH_TIMEOUT(!CredentialStore::shared().isBusy(), slowRunMs);
        dismissPopups(nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(showing().isEmpty(), slowRunMs);
        Socket::shared()->checkPromoCode(QStringLiteral("NO-SUCH-CODE"), 2); // refused with a warning
        QTRY_COMPARE_WITH_TIMEOUT(showing().size(), 1, slowRunMs);
        QVERIFY(showing().first()->isVisible()); // every listener has had the warning by now
        QTest::keyClick(showing().first(), Qt::Key_Escape);
        const auto covered = [window] { // a popup or the dimming around one still on screen
            for (auto* w : window->findChildren<QWidget*>())
                if (w->isVisible() && (qobject_cast<QivPopup*>(w) || w->objectName() == QLatin1String("popupWindowShade")))
                    return true;
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(!covered(), slowRunMs);
        QWidget* header = root->topHeaderView;
        QWidget* hit = root->view()->childAt(header->geometry().center());
        QVERIFY2(hit == header || header->isAncestorOf(hit),
                 qPrintable(hit ? QStringLiteral("%1 \"%2\" in %3").arg(QLatin1String(hit->metaObject()->className()), hit->objectName(),
                                                                    hit->parentWidget() ? hit->parentWidget()->objectName() : QString())
                                : QStringLiteral("nothing")));
        showSettingsTab();
    }

    // The phone page against the room: an empty code is refused on the page; the code texted
    // to the outbox verifies the phone once typed, and the status veil then covers the page.
    // The phone page's buttons and the code field's hint read whole at a readable size, in
    // English and German: a longer title ("Code anfordern") takes two lines instead of a tiny
    // size, the hint a somewhat smaller size instead of its end.
    void phonePageReadsWhole_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "en";
        QTest::newRow("German") << "de";
    }
    void phonePageReadsWhole()
    {
        QFETCH(QString, language);
        String::setLanguage(language);
        const auto english = qScopeGuard([] { String::setLanguage("en"); });
        MobileVerificationView* phone = page()->mobileVerificationView();
        QVERIFY(phone->isVisible());
        for (Button* button : {phone->getCodeBtn(), phone->submitBtn()}) {
            const ButtonTitle t = button->attributedTitle();
            const QStringList lines = t.text.split('\n');
            QVERIFY2(Fonts::sizeOf(t.font) >= 12 && lines.size() <= 2, qPrintable(t.text));
            for (const QString& line : lines)
                QVERIFY2(QFontMetricsF(t.font).horizontalAdvance(line) <= button->width() - 6,
                         qPrintable(QStringLiteral("%1 at %2").arg(line).arg(Fonts::sizeOf(t.font))));
            QVERIFY2(QFontMetricsF(t.font).lineSpacing() * lines.size() <= button->height(), qPrintable(t.text));
        }
        CoolEditableTextField* field = phone->verificationCodeTF();
        QCOMPARE(field->placeholderText(), String::enterAVerificationCode());
        QTRY_VERIFY2(QFontMetricsF(field->font()).horizontalAdvance(field->placeholderText()) <= phone->placeholderRoom(),
                     qPrintable(QStringLiteral("%1 in %2").arg(QFontMetricsF(field->font()).horizontalAdvance(field->placeholderText()))
                                    .arg(phone->placeholderRoom())));
        QVERIFY(Fonts::sizeOf(field->font()) >= 10);
        testsupport::grabScreen(client_.delegate->mainWindow(), QStringLiteral("phone-page-") + language);
    }

    void phoneVerifiedWithTheTextedCode()
    {
        MobileVerificationView* phone = page()->mobileVerificationView();
        QVERIFY(phone->isVisible());
        testsupport::grabScreen(client_.delegate->mainWindow(), QStringLiteral("phone-page"));
        QVERIFY(!phone->overlayLbl()->isVisible());
        QTest::mouseClick(phone->submitBtn(), Qt::LeftButton);
        QTRY_VERIFY(visibleTexts().join("\n").contains(String::inputCodeToSubmit()));
        dismissPopups(nullptr);

        const QDir outbox(client_.room()->accountStore().outboxFolder());
        const auto texts = [&] { return outbox.entryList({"*sms-alice*"}, QDir::Files, QDir::Name); };
        const int before = int(texts().size());
        QTest::mouseClick(phone->getCodeBtn(), Qt::LeftButton);
        QTRY_COMPARE(int(texts().size()), before + 1);
        QFile sms(outbox.filePath(texts().last()));
        QVERIFY(sms.open(QIODevice::ReadOnly));
        const auto match = QRegularExpression("code is (\\d{6})").match(QString::fromUtf8(sms.readAll()));
        QVERIFY(match.hasMatch());

        QTest::keyClicks(phone->verificationCodeTF(), match.captured(1) == "000000" ? "000001" : "000000");
        QTest::mouseClick(phone->submitBtn(), Qt::LeftButton);
        QTRY_VERIFY(visibleTexts().join("\n").contains("Wrong code."));
        QCOMPARE(UserManager::shared()->currentUser->phoneStatus, PhoneStatus::unverified);
        dismissPopups(nullptr);
        phone->verificationCodeTF()->clear();
        QTest::keyClicks(phone->verificationCodeTF(), " " + match.captured(1));
        QTest::mouseClick(phone->submitBtn(), Qt::LeftButton);
        QTRY_COMPARE(UserManager::shared()->currentUser->phoneStatus, PhoneStatus::verified);
        QTRY_VERIFY(phone->overlayLbl()->isVisible());
        testsupport::grabScreen(client_.delegate->mainWindow(), QStringLiteral("phone-verified"));
        QCOMPARE(phone->overlayLbl()->text(), String::phoneVerified());
        QCOMPARE(phone->childAt(phone->getCodeBtn()->geometry().center()), phone->overlayLbl()); // the veil takes the click
        // Nor does the keyboard reach the field under the veil.
        phone->verificationCodeTF()->clear();
        phone->verificationCodeTF()->setFocus();
        QTest::keyClicks(phone->verificationCodeTF(), "123456");
        QVERIFY(phone->verificationCodeTF()->text().isEmpty());
        QVERIFY(!phone->getCodeBtn()->isEnabled() && !phone->submitBtn()->isEnabled());
    }

    // A promo code from the room's list credits its bonus once, to the unit; the second try
    // and an unknown code are refused and change nothing.
    void promoCodeCreditsOnce()
    {
        VerificationView* docs = page()->verificationView();
        const qint64 before = UserManager::shared()->balanceUnits(16);
        QTest::keyClicks(docs->promoCodeLbl(), "welcome10");
        QTest::mouseClick(docs->promoBtn(), Qt::LeftButton);
        QTRY_COMPARE(UserManager::shared()->balanceUnits(16), before + 1000);
        testsupport::grabScreen(client_.delegate->mainWindow(), QStringLiteral("promo-redeemed"));
        for (const char* again : {"", "NOPE"}) {
            dismissPopups(nullptr);
            if (*again)
                docs->promoCodeLbl()->setText(again);
            QTest::mouseClick(docs->promoBtn(), Qt::LeftButton);
            QTRY_VERIFY(visibleTexts().join("\n").contains(*again ? "not valid" : "already used"));
        }
        QCOMPARE(UserManager::shared()->balanceUnits(16), before + 1000);
        QCOMPARE(client_.room()->wallet().balance(101, 16), before + 1000);
    }

    // Each picture chooser opens in the player's pictures folder (his home folder without one),
    // not where the client was started, with a first filter, chosen, that shows every type the
    // page takes (a PNG as well as a JPEG).
    void pictureChoosersStartAtHomeWithEveryType_data()
    {
        QTest::addColumn<QString>("chooser");
        QTest::addColumn<QStringList>("patterns");
        QTest::addColumn<QStringList>("notOffered");
        QTest::newRow("avatar") << "avatar" << QStringList{"*.png", "*.jpg", "*.jpeg", "*.bmp", "*.gif"} << QStringList();
        // The document page says "PNG, JPG": its chooser offers those and no other picture.
        QTest::newRow("document") << "document" << QStringList{"*.png", "*.jpg", "*.jpeg"}
                                  << QStringList{"*.gif", "*.bmp", "*.webp", "*.tif"};
    }
    void pictureChoosersStartAtHomeWithEveryType()
    {
        QFETCH(QString, chooser);
        QFETCH(QStringList, patterns);
        QFETCH(QStringList, notOffered);
        const QString startedIn = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir_.path())); // as a build folder would be
        const auto open = [&]() -> QFileDialog* {
            if (chooser == "avatar") {
                UploadAvatarView* avatar = page()->changeProfilePicView();
                QTest::mouseClick(avatar->changePhotoButton(), Qt::LeftButton);
                return avatar->fileDialog();
            }
            VerificationView* docs = page()->verificationView();
            QTest::mouseClick(docs->govermendIDBtn(), Qt::LeftButton);
            return docs->fileDialog();
        };
        QFileDialog* dialog = open();
        QDir::setCurrent(startedIn);
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->isVisible());
        const QString home = QDir::homePath();
        const QString folder = dialog->directory().absolutePath();
        QVERIFY2(folder == home || QFileInfo(folder).dir().absolutePath() == home, qPrintable(folder));
        const QString filter = dialog->selectedNameFilter();
        QCOMPARE(filter, dialog->nameFilters().first());
        for (const QString& pattern : patterns)
            QVERIFY2(filter.contains(pattern), qPrintable(pattern + " in " + filter));
        for (const QString& pattern : notOffered)
            for (const QString& offered : dialog->nameFilters())
                QVERIFY2(!offered.contains(pattern), qPrintable(pattern + " in " + offered));
        dialog->reject();
    }

    // The document page against the room: nothing chosen, a cancelled chooser, a file that is
    // not an image, a file gone before it is read: each a message and nothing taken. A picture
    // is taken, reviewed, and the status veil then covers the page with its buttons disabled.
    void documentUploadAndReview()
    {
        VerificationView* docs = page()->verificationView();
        QVERIFY(!docs->overlayLbl()->isVisible());
        testsupport::grabScreen(client_.delegate->mainWindow(), QStringLiteral("documents-page"));
        QTest::mouseClick(docs->uploadBtn(), Qt::LeftButton);
        QTRY_VERIFY(visibleTexts().join("\n").contains(String::pickImageFirst()));
        dismissPopups(nullptr);

        QTest::mouseClick(docs->govermendIDBtn(), Qt::LeftButton);
        QTRY_VERIFY(docs->fileDialog() && docs->fileDialog()->isVisible());
        docs->fileDialog()->reject();
        QCOMPARE(docs->govermendIDLbl()->text(), String::governmentId());
        QVERIFY(docs->imageData().isEmpty());

        QFile text(dir_.filePath("notes.png"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("MZ this is not a picture");
        text.close();
        docs->fileChosen(text.fileName());
        QCOMPARE(docs->govermendIDLbl()->text(), QStringLiteral("notes.png"));
        QTest::mouseClick(docs->uploadBtn(), Qt::LeftButton);
        QTRY_VERIFY(visibleTexts().join("\n").contains("must be a PNG or JPG picture"));
        QCOMPARE(UserManager::shared()->currentUser->governmentStatus, GovernmentStatus::open);
        dismissPopups(nullptr);

        docs->fileChosen(dir_.filePath("gone.png"));
        QTRY_VERIFY(visibleTexts().join("\n").contains("No such file"));
        QCOMPARE(docs->govermendIDLbl()->text(), QStringLiteral("notes.png")); // what is named is what is sent
        dismissPopups(nullptr);

        QImage id(64, 40, QImage::Format_RGB32);
        id.fill(Qt::darkBlue);
        QVERIFY(id.save(dir_.filePath("id-card.png")));
        docs->fileChosen(dir_.filePath("id-card.png"));
        QCOMPARE(docs->govermendIDLbl()->text(), QStringLiteral("id-card.png"));
        QList<GovernmentStatus> seen;
        QMetaObject::Connection watch = connect(UserManager::shared(), &UserManager::userChanged, this, [&] {
            if (seen.isEmpty() || seen.last() != UserManager::shared()->currentUser->governmentStatus)
                seen << UserManager::shared()->currentUser->governmentStatus;
        });
        QTest::mouseClick(docs->uploadBtn(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(seen.contains(GovernmentStatus::verified), 10000);
        disconnect(watch);
        QVERIFY(seen == (QList<GovernmentStatus>{GovernmentStatus::pending, GovernmentStatus::verified}));
        QVERIFY(docs->overlayLbl()->isVisible());
        QCOMPARE(docs->overlayLbl()->text(), String::documentApproved());
        // The status follows the player's language.
        String::setLanguage(QStringLiteral("de"));
        QCOMPARE(docs->overlayLbl()->text(), QStringLiteral("Dokument bestätigt"));
        String::setLanguage(QStringLiteral("en"));
        QCOMPARE(docs->overlayLbl()->text(), String::documentApproved());
        testsupport::grabScreen(client_.delegate->mainWindow(), QStringLiteral("document-approved"));
        QVERIFY(!docs->uploadBtn()->isEnabled() && !docs->govermendIDBtn()->isEnabled());
        QCOMPARE(docs->childAt(docs->overlayLbl()->geometry().center()), docs->overlayLbl());
        // The veil is translucent: nothing under it reads through the status. Outside its own
        // words the band is one colour, over the file's name and over Choose alike.
        for (const auto& lang : {QStringLiteral("en"), QStringLiteral("de")}) {
            String::setLanguage(lang);
            // The page's title reads whole in the language chosen (a label draws 2 in from each side).
            LabelText* title = docs->nameLabel();
            QTRY_VERIFY2(QFontMetricsF(title->font()).horizontalAdvance(title->text()) <= title->width() - 4,
                         qPrintable(QStringLiteral("%1 in %2").arg(title->text()).arg(title->width())));
            const QRect band = docs->overlayLbl()->geometry();
            const QImage shot = docs->grab(band).toImage();
            const double words = QFontMetricsF(docs->overlayLbl()->font()).horizontalAdvance(docs->overlayLbl()->text());
            const QColor veil = shot.pixelColor(2, shot.height() / 2);
            int differ = 0;
            for (int y = 2; y < shot.height() - 2; ++y)
                for (int x = 2; x < shot.width() - 2; ++x) {
                    if (std::abs(x - shot.width() / 2.0) < words / 2 + 6)
                        continue; // the status itself
                    const QColor c = shot.pixelColor(x, y);
                    if (std::abs(c.red() - veil.red()) + std::abs(c.green() - veil.green()) + std::abs(c.blue() - veil.blue()) > 12)
                        ++differ;
                }
            QVERIFY2(differ == 0, qPrintable(QStringLiteral("%1: %2 pixels under the status read through").arg(lang).arg(differ)));
            testsupport::grabWidget(docs, QStringLiteral("document-approved-band-") + lang);
        }
        String::setLanguage(QStringLiteral("en"));
        // The status covers the document, not the promo code: it can still be typed and sent.
        QCOMPARE(docs->promoBtn()->attributedTitle().text, String::apply());
        QVERIFY(docs->promoBtn()->isEnabled());
        for (QWidget* w : {static_cast<QWidget*>(docs->promoCodeLbl()), static_cast<QWidget*>(docs->promoBtn())})
            QCOMPARE(docs->childAt(w->geometry().center()), w);
        docs->promoCodeLbl()->clear();
        QTest::mouseClick(docs->promoCodeLbl(), Qt::LeftButton);
        QTest::keyClicks(docs->promoCodeLbl(), "NOPE");
        QCOMPARE(docs->promoCodeLbl()->text(), QStringLiteral("NOPE"));
        QTest::mouseClick(docs->promoBtn(), Qt::LeftButton);
        QTRY_VERIFY(visibleTexts().join("\n").contains("not valid"));
        dismissPopups(nullptr);
        docs->promoCodeLbl()->clear();
    }

    // Files that cannot be an avatar: each says why, and nothing is kept, shown or sent.
    void avatarRefusesBadFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes"); // written before choosing; none: the file is not there
        QTest::addColumn<QString>("message");
        QImage photo(300, 200, QImage::Format_RGB32);
        photo.fill(Qt::darkCyan);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        photo.save(&buffer, "PNG");
        QTest::newRow("not a picture") << "notes.png" << QByteArray("MZ this is a program") << String::avatarNotAnImage();
        QTest::newRow("empty file") << "empty.jpg" << QByteArray("") << String::avatarNotAnImage();
        QTest::newRow("truncated PNG") << "cut.png" << png.left(png.size() / 2) << String::avatarDamaged();
        QTest::newRow("huge picture") << "huge.png" << pngHeaderOnly(20000, 20000) << String::avatarTooLarge();
        QTest::newRow("gone since chosen") << "gone.png" << QByteArray() << String::avatarUnreadable();
    }
    void avatarRefusesBadFiles()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        UploadAvatarView* avatar = page()->changeProfilePicView();
        const QString path = dir_.filePath(file);
        QFile::remove(path);
        if (!bytes.isNull()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        const qint64 shown = avatar->profileImageView()->contents().cacheKey();
        int submitted = 0;
        avatar->onSubmit = [&submitted](const QByteArray&) { ++submitted; };
        QSignalSpy prepared(avatar, &UploadAvatarView::photoPrepared);
        avatar->photoChosen(path);
        QTRY_COMPARE(prepared.size(), 1);
        QTRY_VERIFY2(visibleTexts().join("\n").contains(message), qPrintable(visibleTexts().join(" | ")));
        QVERIFY(avatar->dataToUpload().isEmpty());
        QVERIFY(!avatar->submitButton()->isEnabled());
        QCOMPARE(avatar->profileImageView()->contents().cacheKey(), shown);
        QTest::mouseClick(avatar->submitButton(), Qt::LeftButton);
        QTest::qWait(450); // past the hand-over delay
        QCOMPARE(submitted, 0);
        QCOMPARE(storedAvatars(client_.room()), 0);
        avatar->onSubmit = [](const QByteArray& png) { Socket::shared()->uploadAvatar(png); };
        dismissPopups(nullptr);
    }

    // A large photo is prepared without taking a thread of the global pool: Qt's raster engine
    // draws large areas with that pool's threads and waits for them, so a preparation there held
    // up every window's drawing while it ran (all of it, with one processor).
    void avatarPreparationLeavesTheDrawingPoolFree()
    {
        UploadAvatarView avatar; // a page of its own: the settings page's keeps no photo from here
        QImage photo(4000, 3000, QImage::Format_RGB32);
        QPainter painter(&photo);
        painter.fillRect(photo.rect(), QLinearGradient(0, 0, 4000, 3000));
        painter.end();
        const QString path = dir_.filePath("large.jpg");
        QVERIFY(photo.save(path, "JPEG", 90));
        QSignalSpy prepared(&avatar, &UploadAvatarView::photoPrepared);
        avatar.photoChosen(path);
        QVERIFY(avatar.isPreparing());
        QCOMPARE(QThreadPool::globalInstance()->activeThreadCount(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(prepared.size(), 1, 20000);
        QVERIFY(!avatar.dataToUpload().isEmpty());
    }

    // A photo chosen, prepared off the GUI thread and uploaded with a double click: one upload,
    // the room keeps it, and the new picture shows on the profile panel and at her table seat,
    // loaded once for both. The file may go once it was prepared: the prepared bytes are sent.
    void avatarUploadShowsOnProfileAndSeat()
    {
        UploadAvatarView* avatar = page()->changeProfilePicView();
        QTest::mouseClick(avatar->changePhotoButton(), Qt::LeftButton);
        QTRY_VERIFY(avatar->fileDialog() && avatar->fileDialog()->isVisible());
        QCOMPARE(avatar->fileDialog()->windowTitle(), String::chooseProfilePhoto());
        avatar->fileDialog()->reject(); // cancelled: nothing changes
        QVERIFY(avatar->dataToUpload().isEmpty() && !avatar->submitButton()->isEnabled());

        QImage photo(1600, 1200, QImage::Format_RGB32);
        photo.fill(QColor(200, 30, 40));
        const QString path = dir_.filePath("me.jpg");
        QVERIFY(photo.save(path, "JPEG", 90));
        QSignalSpy prepared(avatar, &UploadAvatarView::photoPrepared);
        avatar->photoChosen(path);
        QTRY_COMPARE(prepared.size(), 1);
        QVERIFY(!avatar->dataToUpload().isEmpty());
        QVERIFY(avatar->submitButton()->isEnabled());
        const QImage preview = avatar->profileImageView()->contents().toImage();
        QVERIFY(preview.width() <= 256 && preview.height() <= 256);
        QVERIFY(qAbs(preview.pixelColor(preview.width() / 2, preview.height() / 2).red() - 200) < 30);
        QVERIFY(QFile::remove(path));

        QSignalSpy answered(UserManager::shared(), &UserManager::userChanged);
        QTest::mouseClick(avatar->submitButton(), Qt::LeftButton);
        QTest::mouseClick(avatar->submitButton(), Qt::LeftButton);
        QTRY_VERIFY(avatar->isUploading());
        QTRY_COMPARE(avatar->changePhotoButton()->attributedTitle().text, String::uploading());
        QTRY_VERIFY(!avatar->isUploading());
        QCOMPARE(storedAvatars(client_.room()), 1);
        QCOMPARE(avatar->changePhotoButton()->attributedTitle().text, String::changePhoto());
        const QString name = UserManager::shared()->currentUser->avatar;
        QCOMPARE(name, room::avatarOf(*client_.room(), 101));

        auto* panel = client_.lobby()->view()->findChild<LobbyProfileView*>();
        QVERIFY(panel);
        auto* panelAvatar = panel->findChild<AspectFillImage*>(QStringLiteral("profileAvatar"));
        QVERIFY(panelAvatar);
        QTRY_VERIFY(qAbs(panelAvatar->contents().toImage().pixelColor(10, 10).red() - 200) < 30);
        QCOMPARE(panelAvatar->contents().toImage().pixelColor(10, 10).green() < 80, true);
        const int requests = ImageLoader::shared()->requestCount();

        auto* root = client_.delegate->rootController();
        showTab(root->lobby);
        const LobbyTableList& list = client_.lobby()->filteredTables();
        for (int row = 0; row < list.size(); ++row)
            if (list.tableID(row) == 1001) // a dollar table with room at it
                client_.doubleClickRow(row);
        QTRY_COMPARE(client_.delegate->pokerControllers().size(), 1);
        GameViewController* table = client_.delegate->pokerControllers().first();
        const int tableID = table->currentTableID();
        QTRY_VERIFY_WITH_TIMEOUT(TableManager::shared()->getActiveTable(tableID)
                                     && TableManager::shared()->getActiveTable(tableID)->info, 10000);
        const auto seatOf = [tableID](int playerID) {
            for (const auto& p : TableManager::shared()->getActiveTable(tableID)->info->players)
                if (p && p->playerID == playerID)
                    return p->seatNumber;
            return -1;
        };
        Socket::shared()->takeSeat(tableID, seatOf(0));
        QTRY_VERIFY_WITH_TIMEOUT(seatOf(101) >= 0, 10000);
        PokerPlayerCell* mine = nullptr;
        for (auto* cell : table->view()->findChildren<PokerPlayerCell*>())
            if (cell->tag() == seatOf(101))
                mine = cell;
        QVERIFY(mine);
        const auto red = [](const AspectFillImage* view) {
            const QImage shown = view->contents().toImage();
            return !shown.isNull() && qAbs(shown.pixelColor(shown.width() / 2, shown.height() / 2).red() - 200) < 30;
        };
        QTRY_VERIFY(red(mine->profileImageView()));
        QCOMPARE(ImageLoader::shared()->requestCount(), requests); // the seat found it loaded
        QTRY_VERIFY(red(avatar->profileImageView())); // the page shows her picture again, by name
        client_.delegate->closeAllGameWindows();
        QTRY_COMPARE(client_.delegate->pokerControllers().size(), 0);
        showSettingsTab();
    }

    // Every screen kept from one login to the next starts clean for the next player on the
    // client: Alice chooses, types or is shown something on a page, logs out through the
    // profile panel, Bob logs in on the same client and finds nothing of hers there (nor can he
    // send it as his own), then she logs in again.
    void nextPlayerStartsClean_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::newRow("change password: typed passwords") << "password";
        QTest::newRow("avatar: chosen photo, not uploaded") << "avatar chosen";
        QTest::newRow("avatar: her uploaded picture") << "avatar shown";
        QTest::newRow("documents: chosen file and typed code") << "document";
        QTest::newRow("phone: typed code") << "phone";
        QTest::newRow("self-exclusion: form and password") << "exclusion";
        QTest::newRow("cashier: typed transfer") << "transfer";
    }
    void nextPlayerStartsClean()
    {
        QFETCH(QString, screen);
        auto* root = client_.delegate->rootController();
        SettingView* settings = page();
        const auto colourAt = [](const AspectFillImage* view) {
            const QImage shown = view->contents().toImage();
            return shown.isNull() ? QColor() : shown.pixelColor(shown.width() / 2, shown.height() / 2);
        };
        const auto near = [](const QColor& c, const QColor& to) {
            return c.isValid() && qAbs(c.red() - to.red()) < 30 && qAbs(c.green() - to.green()) < 30
                && qAbs(c.blue() - to.blue()) < 30;
        };
        const QColor chosenColour(20, 200, 60);
        const QColor uploadedColour(40, 60, 210);
        const auto picture = [this](const QString& file, const QColor& colour) {
            QImage photo(320, 240, QImage::Format_RGB32);
            photo.fill(colour);
            const QString path = dir_.filePath(file);
            return photo.save(path) ? path : QString();
        };
        UploadAvatarView* avatar = settings->changeProfilePicView();
        const auto choosePhoto = [&](const QColor& colour) {
            QSignalSpy prepared(avatar, &UploadAvatarView::photoPrepared);
            avatar->photoChosen(picture(QStringLiteral("her-photo.png"), colour));
            return prepared.wait(10000) && !avatar->dataToUpload().isEmpty();
        };
        const int avatarsBefore = storedAvatars(client_.room());

        // Alice leaves her mark.
        if (screen == "password") {
            ChangePasswordView* form = settings->changePassView();
            QTest::keyClicks(form->currentPass(), "river-alice-21");
            QTest::keyClicks(form->newPass(), "her-new-secret");
            QTest::keyClicks(form->confirmPass(), "her-new-secret");
        } else if (screen == "avatar chosen") {
            QVERIFY(choosePhoto(chosenColour));
            QVERIFY(avatar->submitButton()->isEnabled());
        } else if (screen == "avatar shown") {
            QVERIFY(choosePhoto(uploadedColour));
            QTest::mouseClick(avatar->submitButton(), Qt::LeftButton);
            QTRY_VERIFY(avatar->isUploading());
            QTRY_VERIFY(!avatar->isUploading());
            QTest::qWait(1200); // the page shows her picture again by name a second after the answer
            QTRY_VERIFY(near(colourAt(avatar->profileImageView()), uploadedColour));
        } else if (screen == "document") {
            VerificationView* docs = settings->verificationView();
            docs->fileChosen(picture(QStringLiteral("alice-passport.png"), Qt::darkBlue));
            QCOMPARE(docs->govermendIDLbl()->text(), QStringLiteral("alice-passport.png"));
            QTest::keyClicks(docs->promoCodeLbl(), "HER-CODE");
        } else if (screen == "phone") {
            MobileVerificationView* phone = settings->mobileVerificationView();
            phone->verificationCodeTF()->setText("123456"); // typed before her phone was verified
        } else if (screen == "exclusion") {
            QTest::mouseClick(settings->exclusionButton(), Qt::LeftButton);
            ExclusionPopup* exclusion = settings->exclusionPopup();
            QTRY_VERIFY(exclusion->isShowing());
            QTest::mouseClick(exclusion->option1(), Qt::LeftButton);
            QTest::keyClicks(exclusion->confirmTextField()->textField(), "river-alice-21");
            QVERIFY(exclusion->option1()->isOn());
        } else if (screen == "transfer") {
            if (!Skin::current().hasCashier() || !Skin::current().cashierShowsTransfer)
                QSKIP("this skin shows no transfer panel");
            showTab(root->cashier);
            P2PTransferView* transfer = root->cashier->p2pTransfer();
            QTest::keyClicks(transfer->amountTf(), "12");
            QTest::keyClicks(transfer->playerName(), "carol");
        }
        testsupport::grabScreen(client_.delegate->mainWindow(), QStringLiteral("before-logout-") + QString(screen).replace(' ', '-'));

        // She logs out; with the self-exclusion form open, her session ends as she logs in on
        // another computer (the form covers the lobby's logout button).
        switchPlayer(QStringLiteral("bob"), QStringLiteral("turn-bob-34"), screen == "exclusion");
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(UserManager::shared()->currentUser->userName, QStringLiteral("bob"));
        showSettingsTab();

        // Bob finds nothing of hers.
        if (screen == "password") {
            ChangePasswordView* form = settings->changePassView();
            for (QLineEdit* f : {form->currentPass(), form->newPass(), form->confirmPass()})
                QVERIFY2(f->text().isEmpty(), qPrintable(f->objectName()));
            QVERIFY(form->submitButton()->isEnabled());
        } else if (screen == "avatar chosen" || screen == "avatar shown") {
            QVERIFY(avatar->dataToUpload().isEmpty());
            QVERIFY(!avatar->submitButton()->isEnabled());
            QVERIFY(!avatar->isUploading());
            QTest::mouseClick(avatar->submitButton(), Qt::LeftButton);
            QTest::qWait(450); // past the hand-over delay
            QCOMPARE(storedAvatars(client_.room()), avatarsBefore + (screen == "avatar shown" ? 1 : 0));
            QCOMPARE(room::avatarOf(*client_.room(), 102), QString()); // Bob has none of his own
            const QColor shown = colourAt(avatar->profileImageView());
            QVERIFY(!near(shown, chosenColour) && !near(shown, uploadedColour));
        } else if (screen == "document") {
            VerificationView* docs = settings->verificationView();
            QVERIFY(docs->imageData().isEmpty());
            QCOMPARE(docs->govermendIDLbl()->text(), String::governmentId());
            QVERIFY(docs->promoCodeLbl()->text().isEmpty());
            QVERIFY(!docs->overlayLbl()->isVisible()); // his document status: none sent
            QTest::mouseClick(docs->uploadBtn(), Qt::LeftButton);
            QTRY_VERIFY(visibleTexts().join("\n").contains(String::pickImageFirst()));
            dismissPopups(nullptr);
            QCOMPARE(UserManager::shared()->currentUser->governmentStatus, GovernmentStatus::open);
        } else if (screen == "phone") {
            MobileVerificationView* phone = settings->mobileVerificationView();
            QVERIFY(phone->verificationCodeTF()->text().isEmpty());
            QVERIFY(!phone->overlayLbl()->isVisible()); // his phone: not verified
            QVERIFY(phone->verificationCodeTF()->isEnabled());
        } else if (screen == "exclusion") {
            ExclusionPopup* exclusion = settings->exclusionPopup();
            QVERIFY(!exclusion->isShowing());
            QVERIFY(!exclusion->option1()->isOn());
            QVERIFY(exclusion->confirmTextField()->textField()->text().isEmpty());
        } else if (screen == "transfer") {
            showTab(root->cashier);
            P2PTransferView* transfer = root->cashier->p2pTransfer();
            QVERIFY(transfer->amountTf()->text().isEmpty());
            QVERIFY(transfer->playerName()->text().isEmpty());
        }
        testsupport::grabScreen(client_.delegate->mainWindow(), QStringLiteral("after-login-") + QString(screen).replace(' ', '-'));

        switchPlayer(QStringLiteral("alice"), QStringLiteral("river-alice-21"));
        if (QTest::currentTestFailed())
            return;
        showSettingsTab();
        if (screen == "avatar shown") // her own picture is hers again
            QTRY_VERIFY(near(colourAt(avatar->profileImageView()), uploadedColour));
    }

    // However the room ends a session, the next player to log in starts on the lobby's tab, as
    // a first login does, not on the tab the last one left open.
    void nextPlayerStartsOnTheLobby_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::newRow("self-exclusion for a week") << "excluded";
        QTest::newRow("a login elsewhere") << "elsewhere";
        QTest::newRow("the session expired") << "expired";
    }
    void nextPlayerStartsOnTheLobby()
    {
        QFETCH(QString, ending);
        auto* root = client_.delegate->rootController();
        showSettingsTab();
        if (ending == "excluded") {
            ExclusionPopup* exclusion = page()->exclusionPopup();
            QTest::mouseClick(page()->exclusionButton(), Qt::LeftButton);
            QTRY_VERIFY(exclusion->isShowing());
            QTest::mouseClick(exclusion->option1(), Qt::LeftButton);
            QTest::mouseClick(exclusion->confirmOption(), Qt::LeftButton);
            QTest::keyClicks(exclusion->confirmTextField()->textField(), "river-alice-21");
            QTest::mouseClick(exclusion->confirmButton(), Qt::LeftButton);
        } else {
            QVERIFY(room::Room::endSessionOf(UserManager::shared()->currentUserID(), ending));
        }
        QTRY_VERIFY(!UserManager::shared()->isLoggedIn());
        logInOnTheLoginScreen(QStringLiteral("bob"), QStringLiteral("turn-bob-34"));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(root->selectedIndex(), 0);
        QCOMPARE(root->topHeaderView->currentSelectedIndexPath(), 0);
        QTRY_VERIFY(root->lobby->view()->isVisible());
        QTRY_VERIFY(!root->settings->view()->isVisible());
        testsupport::grabScreen(client_.delegate->mainWindow(), QStringLiteral("next-player-after-") + ending);

        if (ending == "excluded")
            client_.room()->advanceClock(8 * 24 * 3600); // her week is over
        switchPlayer(QStringLiteral("alice"), QStringLiteral("river-alice-21"));
    }

    // The lobby's logout question, built with the lobby, asks in the language chosen since.
    void logoutQuestionFollowsTheLanguage()
    {
        String::setLanguage("de");
        showTab(client_.delegate->rootController()->lobby);
        auto* panel = client_.lobby()->view()->findChild<LobbyProfileView*>();
        QVERIFY(panel);
        QTest::mouseClick(panel->logoutButton(), Qt::LeftButton);
        QTRY_VERIFY(panel->logoutPopup()->isShowing());
        const QStringList asked = visibleTexts();
        const QStringList german{String::logout(), String::wantToLogout(), String::yes(), String::no()};
        String::setLanguage("en");
        for (const QString& t : german)
            QVERIFY2(asked.contains(t), qPrintable(t));
        QTest::mouseClick(panel->logoutPopup()->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!panel->logoutPopup()->isShowing());
        QVERIFY(UserManager::shared()->isLoggedIn());
    }

private:
    // Ends the player's session, through the profile panel's logout or by a login from elsewhere,
    // and logs the next one in through the login form.
    void switchPlayer(const QString& user, const QString& password, bool endedElsewhere = false)
    {
        if (endedElsewhere) {
            QVERIFY(room::Room::endSessionOf(UserManager::shared()->currentUserID(), QStringLiteral("elsewhere")));
        } else {
            dismissPopups(nullptr);
            showTab(client_.delegate->rootController()->lobby);
            auto* panel = client_.lobby()->view()->findChild<LobbyProfileView*>();
            QVERIFY(panel);
            QTest::mouseClick(panel->logoutButton(), Qt::LeftButton);
            QTRY_VERIFY(panel->logoutPopup()->isShowing());
            QTest::mouseClick(panel->logoutPopup()->logoutButton(), Qt::LeftButton);
        }
        logInOnTheLoginScreen(user, password);
    }

    // Waits for the login screen and logs the player in through its form.
    void logInOnTheLoginScreen(const QString& user, const QString& password)
    {
        QTRY_VERIFY(client_.login());
        dismissPopups(nullptr);
        QTRY_VERIFY(Socket::shared()->status() == ConnectionStatus::connected);
        auto* login = client_.login();
        login->userTF->clear();
        login->passTF->clear();
        QTest::keyClicks(login->userTF, user);
        QTest::keyClicks(login->passTF, password);
        QTest::mouseClick(login->loginButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(UserManager::shared()->isLoggedIn(), 10000);
        QTRY_VERIFY(qobject_cast<PokerRootController*>(client_.delegate->mainWindow()->contentViewController()));
    }

    PokerRootController* root_ = nullptr;
};

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"

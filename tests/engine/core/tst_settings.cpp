/*
 * Checks the player's stored options, the session flags, the theme choice, the skin lookup and the
 * text of amounts. QtTest calls init() before each test function and before each data row, so a
 * row starts from the state that reset() leaves for a new file path. The two table-driven tests
 * take their rows from the matching _data() function, and the others run once.
 */
#include "engine/cashier/CurrencyManager.h"
#include "engine/skin/Skin.h"
#include "engine/core/UserDefaults.h"
#include "support/EngineTestState.h"

#include <QTemporaryDir>
#include <QtTest>

class TestSettings : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private slots:
    void initTestCase() { testsupport::EngineTestState::initTestCase(); }
    // A random number names the file, so a later row does not pick up what an earlier one saved.
    // The folder goes away with dir_ when the test object is destroyed.
    void init() { testsupport::EngineTestState::reset(dir_.filePath(QStringLiteral("s%1.ini").arg(QRandomGenerator::global()->generate()))); }

    void gameOptionsRoundTrip_data()
    {
        QTest::addColumn<int>("option");
        // The rows are plain indexes into the options list of gameOptionsRoundTrip(), so this
        // bound has to match that list's length. A lower bound leaves pairs untested, and a higher
        // one reads past the end in options.at().
        for (int i = 0; i < 8; ++i)
            QTest::newRow(qPrintable(QString::number(i))) << i;
    }

    void gameOptionsRoundTrip()
    {
        QFETCH(int, option);
        using Get = bool (*)();
        using Set = void (*)(bool);
        const QList<QPair<Get, Set>> options = {
            {&UserDefaults::isMuted, &UserDefaults::saveMuteSettingsTo},
            {&UserDefaults::autoMuck, &UserDefaults::setAutoMuck},
            {&UserDefaults::neverRabbitHunting, &UserDefaults::saveNeverRabbitHuntingTo},
            {&UserDefaults::R2T, &UserDefaults::saveR2T},
            {&UserDefaults::jumpToTableTurnedOn, &UserDefaults::setJumpToTableTo},
            {&UserDefaults::showEmptySeat, &UserDefaults::saveShowEmptySeatTo},
            {&UserDefaults::warnWhenFolding, &UserDefaults::saveWarnWhenFoldingTo},
            {&UserDefaults::showWinningAnimation, &UserDefaults::saveShowWinningAnimationTo},
        };
        const auto [get, set] = options.at(option);
        // Flipping the present value makes the test independent of each option's default. With an
        // initial false it writes true and expects true twice, so a setter that does nothing fails
        // either way.
        const bool initial = get();
        set(!initial);
        QCOMPARE(get(), !initial);
        UserDefaults::resetUserDefaults(); // forgets the session, not the player's options
        QCOMPARE(get(), !initial);
    }

    void sessionStateAndDefaults()
    {
        QVERIFY(!UserDefaults::appStateLoggedIn());
        UserDefaults::setAppStateLoggedIn(true);
        UserDefaults::setFreshLogin(true);
        UserDefaults::appLaunched();
        UserDefaults::appLaunched();
        // An exact 2 after two launches holds only if the count starts at 0, which depends on the
        // reset in init().
        QCOMPARE(UserDefaults::launchCount(), 2);
        UserDefaults::resetUserDefaults();
        QVERIFY(!UserDefaults::appStateLoggedIn());
        QVERIFY(!UserDefaults::freshLogin());

        // This test saves nothing under the key, so the value read back has to come from the
        // registered defaults.
        UserDefaults::registerDefaults({{QStringLiteral("NSApplicationCrashOnExceptions"), true}});
        QCOMPARE(UserDefaults::value(QStringLiteral("NSApplicationCrashOnExceptions")).toBool(), true);

        QVERIFY(!UserDefaults::selectedTheme());
        UserDefaults::setThemeTo(QStringLiteral("christmas"));
        QCOMPARE(*UserDefaults::selectedTheme(), QStringLiteral("christmas"));
        // Setting nullopt takes the choice back, and the getter must then give an empty optional,
        // not an empty string.
        UserDefaults::setThemeTo(std::nullopt);
        QVERIFY(!UserDefaults::selectedTheme());
    }

    void skinsDifferWhereTheScreensLook()
    {
        const auto royal = SkinConfig::forID(SkinIDs::royalFlushClub);
        const auto green = SkinConfig::forID(SkinIDs::greenRoom);
        const auto blue = SkinConfig::forID(SkinIDs::blueFelt);
        QVERIFY(!royal.roundedCorners);
        QVERIFY(green.roundedCorners);
        QCOMPARE(blue.skinID, SkinIDs::blueFelt);
        // A failing QVERIFY returns from the function, so the next line never dereferences a null
        // palette.
        QVERIFY(royal.palette && green.palette && blue.palette);
        QVERIFY(royal.palette->textColor != blue.palette->textColor);
        QCOMPARE(SkinConfig::forID(999).skinID, SkinIDs::house); // unknown ids fall back to the house skin
    }

    void currencyFormatting_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<bool>("symbol");
        QTest::addColumn<bool>("chips");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<int>("currency");
        QTest::addColumn<QString>("text");
        // Values follow the column order: amount, symbol, chips, compact, currency, then the
        // expected text. An amount with a fraction shows two decimals, while the whole amount in
        // the next row shows none.
        QTest::newRow("money") << 1250.5 << true << false << false << 1 << "$1,250.50";
        QTest::newRow("money whole") << 12.0 << true << false << false << 1 << "$12";
        QTest::newRow("no symbol") << 0.25 << false << false << false << 1 << "0.25";
        QTest::newRow("negative") << -3.5 << true << false << false << 1 << "-$3.50";
        // The chips flag wins over the symbol flag: both are true and no dollar sign appears. In
        // the next row currency 2 has the same effect without the flag.
        QTest::newRow("tournament chips") << 15000.0 << true << true << false << 1 << "15,000";
        QTest::newRow("play chips") << 2500.0 << true << false << false << 2 << "2,500";
        QTest::newRow("compact K") << 125000.0 << true << false << true << 1 << "$125K";
        // 2500000 / 1000000 = 2.5, so the compact form keeps a decimal when there is one, unlike
        // 125000 / 1000 = 125 in the row above.
        QTest::newRow("compact M") << 2500000.0 << false << true << true << 2 << "2.5M";
        // NaN compares false with every number, so ordinary range checks miss it. It has to read
        // as zero.
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << true << false << false << 1 << "$0";
    }

    void currencyFormatting()
    {
        QFETCH(double, amount);
        QFETCH(bool, symbol);
        QFETCH(bool, chips);
        QFETCH(bool, compact);
        QFETCH(int, currency);
        QFETCH(QString, text);
        QCOMPARE(CurrencyManager::manager()->formatAmount(amount, symbol, chips, compact, Skin::shared()->currency(currency)), text);
    }
};

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"

/*
 * Checks the text of formatted amounts through two entrances that must agree: Amount::format()
 * takes whole units, CurrencyManager's formatAmount() takes the displayed value. The data rows
 * carry language, currency and expected text, and the test slots set the language before
 * formatting. Language, settings and default locale are process-wide, so init() starts each row on
 * a new settings file and cleanup() puts the language back to English. The last slot checks
 * NumberFormat with and without a currency.
 */
#include "engine/cashier/CurrencyManager.h"
#include "engine/core/Amount.h"
#include "engine/core/Strings.h"
#include "support/EngineTestState.h"

#include <QTemporaryDir>
#include <QtTest>

// How every amount reads: the currency's sign where the player's language puts it, grouping, and
// the currency's decimals whenever the amount is not whole, in the language the player chose
// whatever the machine's own locale.
class TestAmountFormat : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    // Builds a currency in memory, so the expected texts do not depend on any loaded list. The id
    // is the same for all of them; they differ in code, symbol, multiplier and the chip flag.
    static Currency currency(const QString& code, const QString& symbol, double multiplier, bool chips = false)
    {
        Currency c;
        c.currencyID = 1;
        c.displayName = code;
        c.code = code;
        c.symbol = symbol;
        c.multiplier = multiplier;
        c.chipFormatFlag = chips;
        return c;
    }

private slots:
    void initTestCase() { testsupport::EngineTestState::initTestCase(); }
    // Qt Test calls this before each data row too, and the random number in the name keeps one
    // row's settings file apart from the next.
    void init() { testsupport::EngineTestState::reset(dir_.filePath(QStringLiteral("s%1.ini").arg(QRandomGenerator::global()->generate()))); }
    void cleanup() { String::setLanguage(QStringLiteral("en")); }

    void amounts_data()
    {
        const Currency dollar = currency("USD", "$", 100);
        const Currency dinar = currency("KWD", "KD", 1000);
        const Currency chips = currency("CHP", "", 1, true);
        // A multiplier of 10^8 means eight decimals, and the empty symbol makes the code stand in:
        // 150000000 units read "XBT 1.50000000".
        const Currency coin = currency("XBT", "", 100'000'000);
        QTest::addColumn<QString>("language");
        QTest::addColumn<Currency>("currency");
        QTest::addColumn<qint64>("units");
        QTest::addColumn<bool>("sign");
        QTest::addColumn<QString>("text");
        QTest::newRow("cents") << "en" << dollar << qint64(125050) << false << "$1,250.50";
        QTest::newRow("whole dollars") << "en" << dollar << qint64(1200) << false << "$12";
        QTest::newRow("a quarter") << "en" << dollar << qint64(25) << false << "$0.25";
        QTest::newRow("half a dollar") << "en" << dollar << qint64(50) << false << "$0.50";
        QTest::newRow("nothing") << "en" << dollar << qint64(0) << false << "$0";
        // The minus goes before the currency sign, not between the sign and the digits.
        QTest::newRow("negative") << "en" << dollar << qint64(-6050) << false << "-$60.50";
        QTest::newRow("history in") << "en" << dollar << qint64(125050) << true << "+$1,250.50";
        QTest::newRow("history out") << "en" << dollar << qint64(-6050) << true << "-$60.50";
        // Zero takes no plus even when a sign is asked for, since nothing moved in either
        // direction.
        QTest::newRow("history nothing") << "en" << dollar << qint64(0) << true << "$0";
        QTest::newRow("large grouping") << "en" << dollar << qint64(123456789012) << false << "$1,234,567,890.12";
        // A symbol made of letters is set off by a space, while "$" touches the digits.
        QTest::newRow("three decimals") << "en" << dinar << qint64(1250) << false << "KD 1.250";
        QTest::newRow("three decimals small") << "en" << dinar << qint64(25) << false << "KD 0.025";
        QTest::newRow("three decimals whole") << "en" << dinar << qint64(4000) << false << "KD 4";
        QTest::newRow("three decimals negative") << "en" << dinar << qint64(-1250) << true << "-KD 1.250";
        QTest::newRow("chips") << "en" << chips << qint64(1250000) << false << "1,250,000";
        QTest::newRow("no symbol: the code") << "en" << coin << qint64(150000000) << false << "XBT 1.50000000";
        // In German the symbol follows the number after a space, and point and comma swap roles.
        QTest::newRow("de cents") << "de" << dollar << qint64(125050) << false << "1.250,50 $";
        QTest::newRow("de whole") << "de" << dollar << qint64(1200) << false << "12 $";
        QTest::newRow("de history in") << "de" << dollar << qint64(125050) << true << "+1.250,50 $";
        QTest::newRow("de history out") << "de" << dollar << qint64(-6050) << true << "-60,50 $";
        QTest::newRow("de large grouping") << "de" << dollar << qint64(123456789012) << false << "1.234.567.890,12 $";
        QTest::newRow("de three decimals") << "de" << dinar << qint64(1250) << false << "1,250 KD";
        QTest::newRow("de chips") << "de" << chips << qint64(1250000) << false << "1.250.000";
    }

    void amounts()
    {
        QFETCH(QString, language);
        QFETCH(Currency, currency);
        QFETCH(qint64, units);
        QFETCH(bool, sign);
        QFETCH(QString, text);
        // The machine's locale is neither: the player's language decides.
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        String::setLanguage(language);
        Amount::Look look;
        look.sign = sign;
        // Units go in as they are here; the second form below gets them divided, for example
        // 125050 / 100 = 1250.5. It is compared just for rows without the sign option, because
        // that call asks for no plus.
        QCOMPARE(Amount::format(units, currency, look), text);
        // The display-unit form the screens use says the same.
        if (!sign)
            QCOMPARE(CurrencyManager::manager()->formatAmount(double(units) / currency.multiplier, true, false, false, currency), text);
    }

    // The shortened form of large amounts, and chip counts of a money currency, in both languages.
    void shortenedAndChips_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<double>("amount");
        QTest::addColumn<bool>("chips");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<QString>("text");
        QTest::newRow("compact K") << "en" << 125000.0 << false << true << "$125K";
        QTest::newRow("compact M") << "en" << 2500000.0 << false << true << "$2.5M";
        // Below the shortening threshold the full form stays, cents included; 125000 above is
        // already shortened.
        QTest::newRow("below compact") << "en" << 99999.5 << false << true << "$99,999.50";
        // Rounding to thousands would give 1000K, so the amount has to move up to the next suffix
        // and read $1M.
        QTest::newRow("just below a million") << "en" << 999999.99 << false << true << "$1M";
        // The chips flag overrides the money currency: no dollar sign, just the grouped count.
        QTest::newRow("tournament chips") << "en" << 15000.0 << true << false << "15,000";
        QTest::newRow("de compact M") << "de" << 2500000.0 << false << true << "2,5M $";
        QTest::newRow("de tournament chips") << "de" << 15000.0 << true << false << "15.000";
    }

    void shortenedAndChips()
    {
        QFETCH(QString, language);
        QFETCH(double, amount);
        QFETCH(bool, chips);
        QFETCH(bool, compact);
        QFETCH(QString, text);
        String::setLanguage(language);
        // The amount is in displayed units, so 125000.0 is that many dollars and is not divided by
        // the multiplier of 100.
        QCOMPARE(CurrencyManager::manager()->formatAmount(amount, true, chips, compact, currency("USD", "$", 100)), text);
    }

    // A player's money in a lobby preview names its currency; a blind figure without one reads
    // in the player's language.
    void previewsAndFigures()
    {
        const Currency dollar = currency("USD", "$", 100);
        // These first two checks expect English, the language cleanup() restores after each
        // earlier row.
        QCOMPARE(NumberFormat::withComma(98.75, false, dollar), QStringLiteral("$98.75"));
        // Without a currency there are no fixed decimals to fill: 0.5 stays "0.5", where the
        // dollar form would show two places.
        QCOMPARE(NumberFormat::stringToShowWholeNumber(0.5), QStringLiteral("0.5"));
        String::setLanguage(QStringLiteral("de"));
        QCOMPARE(NumberFormat::withComma(1250.5, false, dollar), QStringLiteral("1.250,50 $"));
        QCOMPARE(NumberFormat::stringToShowWholeNumber(0.5), QStringLiteral("0,5"));
        QCOMPARE(NumberFormat::stringToShowWholeNumber(2), QStringLiteral("2"));
    }
};

QTEST_GUILESS_MAIN(TestAmountFormat)
#include "tst_amountformat.moc"

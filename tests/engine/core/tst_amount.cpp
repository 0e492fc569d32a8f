/*
 * Checks how typed money text and whole units turn into each other: parse() reads text strictly by
 * a locale's separators, toText() writes units back, and toUnits() gives just an optional number.
 * Each *_data() slot fills a table that its namesake fetches by column name and type, so a change
 * to a column has to be made in both. The multiplier is the number of units in one displayed
 * whole, 100 for cents. The last two slots cover the helpers, some of which follow Qt's
 * process-wide default locale.
 */
#include "engine/core/Amount.h"

#include <QtTest>

class TestAmount : public QObject {
    Q_OBJECT
private slots:
    // Typed text in the player's conventions: English (the room's, and a system without a
    // locale) and German; the group separator only where it groups in threes, and no guess
    // where a separator could be read two ways.
    void parse_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("multiplier");
        QTest::addColumn<qint64>("units"); // -1: refused
        // The error travels as an int, so a failing row prints the expected and the actual number.
        QTest::addColumn<int>("error");
        using E = Amount::ParseError;
        const QString en = QStringLiteral("en_US"), de = QStringLiteral("de_DE"), fr = QStringLiteral("fr_FR");
        QTest::newRow("2.30") << en << "2.30" << 100.0 << qint64(230) << int(E::None);
        // In binary doubles 0.29 * 100 lands just under 29 and 4.35 * 100 just under 435, so
        // multiplying and cutting would give 28 and 434.
        QTest::newRow("0.29") << en << "0.29" << 100.0 << qint64(29) << int(E::None);
        QTest::newRow("4.35") << en << "4.35" << 100.0 << qint64(435) << int(E::None);
        QTest::newRow("12.5") << en << "12.5" << 100.0 << qint64(1250) << int(E::None);
        QTest::newRow("1,250 is a thousand and more") << en << "1,250" << 100.0 << qint64(125000) << int(E::None);
        QTest::newRow("1,000") << en << "1,000" << 100.0 << qint64(100000) << int(E::None);
        QTest::newRow("grouped with decimals") << en << "1,234,567.89" << 100.0 << qint64(123456789) << int(E::None);
        QTest::newRow("spaces group too") << en << " 1 250.00 " << 100.0 << qint64(125000) << int(E::None);
        QTest::newRow("chips") << en << "500" << 1.0 << qint64(500) << int(E::None);
        QTest::newRow("trailing point") << en << "7." << 100.0 << qint64(700) << int(E::None);
        QTest::newRow("leading point") << en << ".5" << 100.0 << qint64(50) << int(E::None);
        QTest::newRow("plus sign") << en << "+3" << 100.0 << qint64(300) << int(E::None);
        QTest::newRow("three decimals") << en << "10.010" << 1000.0 << qint64(10010) << int(E::None);
        QTest::newRow("0.005 of three decimals") << en << "0.005" << 1000.0 << qint64(5) << int(E::None);
        // Zeros past the currency's decimals carry no value: 2.5000 is still 250 units, while
        // 0.005 at the same multiplier is half a unit and is refused further down.
        QTest::newRow("trailing zeros") << en << "2.5000" << 100.0 << qint64(250) << int(E::None);
        // A comma with two digits behind it cannot be an English group, and it could be meant as a
        // decimal comma, so the text is refused rather than read as 125 or 1.25.
        QTest::newRow("1,25 is no grouping") << en << "1,25" << 100.0 << qint64(-1) << int(E::Ambiguous);
        QTest::newRow("0,57") << en << "0,57" << 100.0 << qint64(-1) << int(E::Ambiguous);
        QTest::newRow("12,34,567") << en << "12,34,567" << 100.0 << qint64(-1) << int(E::Ambiguous);
        QTest::newRow("group after the point") << en << "1.250,5" << 100.0 << qint64(-1) << int(E::Ambiguous);
        QTest::newRow("two separators") << en << "1,,250" << 100.0 << qint64(-1) << int(E::Ambiguous);
        QTest::newRow("leading separator") << en << ",250" << 100.0 << qint64(-1) << int(E::Ambiguous);
        QTest::newRow("0.005 dollars") << en << "0.005" << 100.0 << qint64(-1) << int(E::NotWhole);
        QTest::newRow("chips half") << en << "2.5" << 1.0 << qint64(-1) << int(E::NotWhole);
        QTest::newRow("-5") << en << "-5" << 100.0 << qint64(-1) << int(E::Negative);
        // The sign alone decides: minus zero is refused as negative although its value is zero.
        QTest::newRow("-0") << en << "-0" << 100.0 << qint64(-1) << int(E::Negative);
        QTest::newRow("abc") << en << "abc" << 100.0 << qint64(-1) << int(E::NotANumber);
        QTest::newRow("a symbol") << en << "$5" << 100.0 << qint64(-1) << int(E::NotANumber);
        QTest::newRow("empty") << en << "" << 100.0 << qint64(-1) << int(E::NotANumber);
        QTest::newRow("only a point") << en << "." << 100.0 << qint64(-1) << int(E::NotANumber);
        QTest::newRow("two points") << en << "1.2.3" << 100.0 << qint64(-1) << int(E::NotANumber);
        QTest::newRow("exponent") << en << "1e5" << 100.0 << qint64(-1) << int(E::NotANumber);
        QTest::newRow("nan") << en << "nan" << 100.0 << qint64(-1) << int(E::NotANumber);
        QTest::newRow("huge") << en << "99999999999999999999999" << 100.0 << qint64(-1) << int(E::OutOfRange);
        // This would be 1,000,000,000,000,001 units, one more than 10^15. It would still fit a
        // qint64, so the range limit is tighter than the type's own.
        QTest::newRow("just over") << en << "10000000000000.01" << 100.0 << qint64(-1) << int(E::OutOfRange);
        // With a multiplier of zero no text can stand for a number of units, so even a plain 5 is
        // out of range.
        QTest::newRow("no multiplier") << en << "5" << 0.0 << qint64(-1) << int(E::OutOfRange);
        // The separators swap roles in German: the point groups, so 1.250 becomes 1250 * 100 =
        // 125000 units.
        QTest::newRow("de: 1.250 is a thousand and more") << de << "1.250" << 100.0 << qint64(125000) << int(E::None);
        QTest::newRow("de: 1,25") << de << "1,25" << 100.0 << qint64(125) << int(E::None);
        QTest::newRow("de: 1.234,56") << de << "1.234,56" << 100.0 << qint64(123456) << int(E::None);
        QTest::newRow("de: 1.5 is no grouping") << de << "1.5" << 100.0 << qint64(-1) << int(E::Ambiguous);
        QTest::newRow("de: the English way") << de << "1,250.00" << 100.0 << qint64(-1) << int(E::Ambiguous);
        // The escape is U+202F, the narrow no-break space, which would look like an ordinary space
        // if typed here.
        QTest::newRow("fr: narrow space groups") << fr << QString::fromUtf8("1\u202f250,5") << 100.0 << qint64(125050) << int(E::None);
    }

    void parse()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(double, multiplier);
        QFETCH(qint64, units);
        QFETCH(int, error);
        const auto r = Amount::parse(text, multiplier, QLocale(locale));
        // The error is compared first, since a failed QCOMPARE leaves the slot: a wrong row then
        // names its reason before its number.
        QCOMPARE(int(r.error), error);
        // A refused text must leave units empty, which value_or() maps to the -1 of the table.
        QCOMPARE(r.units.value_or(-1), units);
    }

    // A field is filled in the same conventions, with the currency's decimals, and reads back.
    void toText_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<qint64>("units");
        QTest::addColumn<double>("multiplier");
        QTest::addColumn<QString>("text");
        const QString en = QStringLiteral("en_US"), de = QStringLiteral("de_DE");
        QTest::newRow("whole") << en << qint64(125000) << 100.0 << "1,250";
        QTest::newRow("cents") << en << qint64(125050) << 100.0 << "1,250.50";
        QTest::newRow("one cent") << en << qint64(1) << 100.0 << "0.01";
        QTest::newRow("three decimals") << en << qint64(10010) << 1000.0 << "10.010";
        // Decimals are all or nothing: a whole amount drops them (2000 / 1000 is "2"), any other
        // shows the full number, as 10.010 does.
        QTest::newRow("three decimals whole") << en << qint64(2000) << 1000.0 << "2";
        QTest::newRow("a thousandth") << en << qint64(5) << 1000.0 << "0.005";
        QTest::newRow("chips") << en << qint64(1234567) << 1.0 << "1,234,567";
        QTest::newRow("de") << de << qint64(125050) << 100.0 << "1.250,50";
        QTest::newRow("negative") << en << qint64(-250) << 100.0 << "-2.50";
    }
    void toText()
    {
        QFETCH(QString, locale);
        QFETCH(qint64, units);
        QFETCH(double, multiplier);
        QFETCH(QString, text);
        const QLocale l(locale);
        QCOMPARE(Amount::toText(units, multiplier, l), text);
        // The negative row is only written, not read back, because reading refuses a minus sign.
        if (units >= 0)
            QCOMPARE(Amount::toUnits(text, multiplier, l), std::optional<qint64>(units));
    }

    void decimalsAndLocale()
    {
        QCOMPARE(Amount::decimals(100), 2);
        QCOMPARE(Amount::decimals(1000), 3);
        QCOMPARE(Amount::decimals(1), 0);
        // Two decimals are needed here as well, since one unit is 1 / 50 = 0.02.
        QCOMPARE(Amount::decimals(50), 2);
        QCOMPARE(Amount::decimals(0), 0);
        // A system that names no locale reads and writes as the room does.
        QLocale::setDefault(QLocale::c());
        QCOMPARE(Amount::locale().groupSeparator(), QStringLiteral(","));
        QCOMPARE(Amount::toUnits(QStringLiteral("1,250.5"), 100), std::optional<qint64>(125050));
        // Without a locale argument toUnits() follows the current default, so the amount read
        // above as 1,250.5 is now written 1.250,5 and gives the same 125050 units.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(Amount::toUnits(QStringLiteral("1.250,5"), 100), std::optional<qint64>(125050));
        QLocale::setDefault(QLocale::c());
    }

    void displayRoundTrip()
    {
        // The tiny binary error has to be absorbed but a real fraction cut: 2.30 * 100 falls just
        // below 230 and must give 230, while 2.305 must not round up to 231.
        QCOMPARE(Amount::unitsFromDisplay(2.30, 100), qint64(230));
        QCOMPARE(Amount::unitsFromDisplay(0.29, 100), qint64(29));
        QCOMPARE(Amount::unitsFromDisplay(2.305, 100), qint64(230)); // truncates towards zero
        // Converting NaN to an integer is undefined in C++, so it has to be caught before the
        // cast; the agreed result is 0.
        QCOMPARE(Amount::unitsFromDisplay(std::numeric_limits<double>::quiet_NaN(), 100), qint64(0));
        QCOMPARE(Amount::toDisplay(1250, 100), 12.5);
    }
};

QTEST_GUILESS_MAIN(TestAmount)
#include "tst_amount.moc"

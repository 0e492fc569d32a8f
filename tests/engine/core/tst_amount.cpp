#include "engine/core/Amount.h"

#include <QtTest>

class TestAmount : public QObject {
    Q_OBJECT
private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("multiplier");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("units");
        QTest::addColumn<int>("error");
        using E = Amount::ParseError;
        QTest::newRow("2.30") << "2.30" << 100.0 << true << qint64(230) << int(E::None);
        QTest::newRow("0.29") << "0.29" << 100.0 << true << qint64(29) << int(E::None);
        QTest::newRow("1.15") << "1.15" << 100.0 << true << qint64(115) << int(E::None);
        QTest::newRow("4.35") << "4.35" << 100.0 << true << qint64(435) << int(E::None);
        QTest::newRow("12.5") << "12.5" << 100.0 << true << qint64(1250) << int(E::None);
        QTest::newRow("comma") << "0,57" << 100.0 << true << qint64(57) << int(E::None);
        QTest::newRow("spaces") << " 1 250.00 " << 100.0 << true << qint64(125000) << int(E::None);
        QTest::newRow("chips") << "500" << 1.0 << true << qint64(500) << int(E::None);
        QTest::newRow("trailing dot") << "7." << 100.0 << true << qint64(700) << int(E::None);
        QTest::newRow("leading dot") << ".5" << 100.0 << true << qint64(50) << int(E::None);
        QTest::newRow("0.005") << "0.005" << 100.0 << false << qint64(0) << int(E::NotWhole);
        QTest::newRow("chips half") << "2.5" << 1.0 << false << qint64(0) << int(E::NotWhole);
        QTest::newRow("-5") << "-5" << 100.0 << false << qint64(0) << int(E::Negative);
        QTest::newRow("abc") << "abc" << 100.0 << false << qint64(0) << int(E::NotANumber);
        QTest::newRow("empty") << "" << 100.0 << false << qint64(0) << int(E::NotANumber);
        QTest::newRow("two dots") << "1.2.3" << 100.0 << false << qint64(0) << int(E::NotANumber);
        QTest::newRow("exponent") << "1e5" << 100.0 << false << qint64(0) << int(E::NotANumber);
        QTest::newRow("nan") << "nan" << 100.0 << false << qint64(0) << int(E::NotANumber);
        QTest::newRow("huge") << "99999999999999999999999" << 100.0 << false << qint64(0) << int(E::OutOfRange);
        QTest::newRow("just over") << "10000000000000.01" << 100.0 << false << qint64(0) << int(E::OutOfRange);
    }

    void parse()
    {
        QFETCH(QString, text);
        QFETCH(double, multiplier);
        QFETCH(bool, ok);
        QFETCH(qint64, units);
        QFETCH(int, error);
        const auto r = Amount::parse(text, multiplier);
        QCOMPARE(bool(r), ok);
        QCOMPARE(int(r.error), error);
        if (ok)
            QCOMPARE(*r.units, units);
    }

    void displayRoundTrip()
    {
        QCOMPARE(Amount::unitsFromDisplay(2.30, 100), qint64(230));
        QCOMPARE(Amount::unitsFromDisplay(0.29, 100), qint64(29));
        QCOMPARE(Amount::unitsFromDisplay(2.305, 100), qint64(230)); // truncates towards zero
        QCOMPARE(Amount::unitsFromDisplay(std::numeric_limits<double>::quiet_NaN(), 100), qint64(0));
        QCOMPARE(Amount::toDisplay(1250, 100), 12.5);
    }
};

QTEST_GUILESS_MAIN(TestAmount)
#include "tst_amount.moc"

/*
 * Checks the slider in two layers: the pure fill arithmetic of PokerSliderCell, then PokerSlider
 * itself through its setters, its drag signal and its painted pixels. QtTest runs each private
 * slot as a test and, where a slot of the same name ending in _data exists, runs the test once per
 * row of that table. Each run builds its own slider, so no state passes between tests and their
 * order doesn't matter.
 */
#include "engine/skin/Skin.h"
#include "widgets/Slider.h"

#include <QtTest>

#include <limits>

class TestSlider : public QObject {
    Q_OBJECT
private slots:
    void fillLength_data()
    {
        // Column names and types must match the QFETCH calls in fillLength(), as QtTest looks them
        // up by name at run time.
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("fill");
        QTest::newRow("at the minimum") << 10.0 << 10.0 << 90.0 << 200.0 << 0.0;
        // A full slider fills the width less 8: 200 - 8 = 192. In the next row half the range
        // gives (208 - 8) * 0.5 = 100.
        QTest::newRow("at the maximum") << 90.0 << 10.0 << 90.0 << 200.0 << 192.0;
        QTest::newRow("half of 0..100 on 208") << 50.0 << 0.0 << 100.0 << 208.0 << 100.0;
        QTest::newRow("max equals min") << 5.0 << 5.0 << 5.0 << 200.0 << 0.0;
        QTest::newRow("max below min") << 5.0 << 6.0 << 5.0 << 200.0 << 0.0;
        QTest::newRow("below the range") << -3.0 << 0.0 << 10.0 << 200.0 << 0.0;
        // Here the width less 8 would be -2, and the expected fill is 0, not a negative length.
        QTest::newRow("narrower than 8") << 1.0 << 0.0 << 1.0 << 6.0 << 0.0;
    }
    void fillLength()
    {
        QFETCH(double, value);
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        QFETCH(double, width);
        QFETCH(double, fill);
        QCOMPARE(PokerSliderCell::fillLength(value, minimum, maximum, width), fill);
    }

    void valuesStayInTheRange()
    {
        PokerSlider slider;
        slider.setMinValue(2);
        slider.setMaxValue(20);
        slider.setDoubleValue(50);
        QCOMPARE(slider.doubleValue(), 20.0);
        slider.setDoubleValue(-1);
        QCOMPARE(slider.doubleValue(), 2.0);
        slider.setMaxValue(2); // an empty range: no fill, no division
        slider.setDoubleValue(2);
        slider.resize(208, 30);
        QVERIFY(!slider.grab().isNull());

        // The spy is in place before the new maximum is set, so the count of 1 below also shows
        // that setMaxValue(12) sends no signal here.
        QSignalSpy moved(&slider, &PokerSlider::doubleValueChanged);
        slider.setMaxValue(12);
        // Half of the integer track stands for half of 2..12, so 2 + 0.5 * 10 = 7.
        slider.setSliderPosition(slider.maximum() / 2); // as the player's drag does
        QCOMPARE(moved.count(), 1);
        QCOMPARE(slider.doubleValue(), 7.0);
    }

    // A number that is no number (a broken amount upstream) leaves the slider as it was.
    void nonFiniteNumbersAreIgnored_data()
    {
        QTest::addColumn<QString>("setter");
        QTest::addColumn<double>("number");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("NaN value") << QStringLiteral("value") << nan;
        QTest::newRow("infinite value") << QStringLiteral("value") << inf;
        QTest::newRow("minus infinite value") << QStringLiteral("value") << -inf;
        QTest::newRow("NaN minimum") << QStringLiteral("min") << nan;
        QTest::newRow("minus infinite minimum") << QStringLiteral("min") << -inf;
        QTest::newRow("NaN maximum") << QStringLiteral("max") << nan;
        QTest::newRow("infinite maximum") << QStringLiteral("max") << inf;
    }
    void nonFiniteNumbersAreIgnored()
    {
        QFETCH(QString, setter);
        QFETCH(double, number);
        PokerSlider slider;
        slider.setMinValue(2);
        slider.setMaxValue(20);
        slider.setDoubleValue(7);
        // The knob's integer position is kept too, since it could move even while the three
        // numbers stay the same.
        const int position = slider.sliderPosition();
        if (setter == QLatin1String("value"))
            slider.setDoubleValue(number);
        else if (setter == QLatin1String("min"))
            slider.setMinValue(number);
        else
            slider.setMaxValue(number);
        QCOMPARE(slider.minValue(), 2.0);
        QCOMPARE(slider.maxValue(), 20.0);
        QCOMPARE(slider.doubleValue(), 7.0);
        QCOMPARE(slider.sliderPosition(), position);

        // A drag computes its value from the stored range, so reaching exactly 2 shows that no bad
        // number was left behind in it.
        QSignalSpy moved(&slider, &PokerSlider::doubleValueChanged);
        slider.setSliderPosition(0); // the player drags to the left end
        QCOMPARE(moved.count(), 1);
        QCOMPARE(slider.doubleValue(), 2.0);
    }

    void trackIsFiveHighAndFilledToTheValue()
    {
        PokerSlider slider;
        slider.setMinValue(0);
        slider.setMaxValue(100);
        slider.setDoubleValue(50);
        slider.setGeometry(0, 0, 208, 40);
        const QImage img = slider.grab().toImage();
        // The saved picture is for viewing only; the checks below read img.
        img.save(QDir::temp().filePath(QStringLiteral("slider.png")));
        const QRectF bar = slider.barRect();
        QCOMPARE(bar.height(), 5.0);
        const int y = int(bar.center().y());
        // Accent before the fill's end (away from the knob in the middle), grey after it.
        QCOMPARE(img.pixelColor(int(bar.x()) + 20, y), Colors::accentText());
        QCOMPARE(img.pixelColor(int(bar.x()) + 180, y), QColor(0x80, 0x80, 0x80));
        // Nothing of the track above or below its 5 points.
        QVERIFY(img.pixelColor(int(bar.x()) + 20, int(bar.y()) - 3) != Colors::accentText());
        QVERIFY(img.pixelColor(int(bar.x()) + 20, int(bar.bottom()) + 3) != Colors::accentText());
    }
};

QTEST_MAIN(TestSlider)
#include "tst_slider.moc"

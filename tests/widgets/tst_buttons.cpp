/*
 * Drives the button classes with made-up pointer events and checks their state, skin images and
 * pixels: looks by skin, hover, press and disabling, the click action, and where title and image
 * go. The repaint tests count paint events or compare a button changed after its first paint with
 * one changed before it. The skin is shared by the whole process, so cleanup() sets it back after
 * each slot. The animation speed factor is set once for the run.
 */
#include "engine/skin/art/SkinImages.h"
#include "engine/skin/Skin.h"
#include "support/Felt.h"
#include "widgets/Buttons.h"

#include <QEnterEvent>
#include <QtTest>

#include <cmath>
#include <functional>

namespace {

// Sends the event straight to the widget, so the real pointer plays no part and the handlers have
// run on return. The three points are the local, scene and global positions.
void hoverIn(QWidget* w)
{
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(w, &enter);
}

void hoverOut(QWidget* w)
{
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(w, &leave);
}

// Tells whether two pixmaps are copies of one image, not whether they look alike.
qint64 keyOf(const QPixmap& p) { return p.isNull() ? 0 : p.cacheKey(); }

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(int* count) : count_(count) {}
    // Returns false so that the paint event still reaches the widget; true would swallow it and
    // leave the widget undrawn.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++*count_;
        return false;
    }

private:
    // Not owned: it belongs to the test, which sets it to 0 between measurements, and has to
    // outlive the counter.
    int* count_;
};

} // namespace

class TestButtons : public QObject {
    Q_OBJECT
private slots:
    // Tests still wait for isAnimating() to turn false and do not take for granted that a spring
    // is over at once.
    void initTestCase() { Animations::setSpeedFactor(0); }
    // QtTest calls this after each slot and data row, failed ones too, so a skin set in one does
    // not reach the next.
    void cleanup() { Skin::shared()->setSkinID(SkinIDs::greenRoom); }

    void applyTypeBySkin_data()
    {
        QTest::addColumn<int>("skin");
        QTest::addColumn<ButtonKind>("type");
        QTest::addColumn<QColor>("border"); // invalid: no border expected
        QTest::newRow("royal flush normal") << SkinIDs::royalFlushClub << ButtonKind::normal << QColor(Qt::white);
        QTest::newRow("royal flush destructive") << SkinIDs::royalFlushClub << ButtonKind::destructive << QColor(0xFF, 0x3B, 0x30);
        QTest::newRow("royal flush positive") << SkinIDs::royalFlushClub << ButtonKind::positive << Colors::accentText();
        QTest::newRow("house positive") << SkinIDs::greenRoom << ButtonKind::positive << QColor();
        QTest::newRow("blue felt destructive") << SkinIDs::blueFelt << ButtonKind::destructive << QColor();
    }
    // There are two outcomes. On royalFlushClub the type is kept and drawn as a border 1.2 wide;
    // on the two other skins tested the type is dropped, there is no border and the button gets
    // the main image.
    void applyTypeBySkin()
    {
        QFETCH(int, skin);
        QFETCH(ButtonKind, type);
        QFETCH(QColor, border);
        Skin::shared()->setSkinID(skin);
        BaseButton button;
        // Deliberately not ctaMain, so that an image left alone can be told from one replaced by
        // ctaMain.
        const QPixmap before = SkinImages::ctaAccent();
        button.setButtonImage(before);
        button.applyType(type);
        if (border.isValid()) {
            QCOMPARE(button.viewLayer().borderWidth, 1.2);
            QCOMPARE(button.viewLayer().borderColor, border);
            QCOMPARE(button.type(), std::optional<ButtonKind>(type));
            QCOMPARE(keyOf(button.buttonImage()), keyOf(before)); // image left as it was
        } else {
            QCOMPARE(button.viewLayer().borderWidth, 0.0);
            QVERIFY(!button.type());
            QCOMPARE(keyOf(button.buttonImage()), keyOf(SkinImages::ctaMain()));
            QVERIFY(!button.isBordered());
        }
    }

    void hoverSpringsOnlyEnabledAnimatedButtons_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("animate");
        QTest::addColumn<double>("hoverScale");
        QTest::newRow("enabled animated") << true << true << 1.03;
        QTest::newRow("disabled animated") << false << true << 1.0;
        QTest::newRow("not animated") << true << false << 1.0;
    }
    // Entering and leaving follow different rules, so each is measured by itself. In the "disabled
    // animated" row entering leaves the scale at 1.0, but the 1.2 set by hand still springs back
    // to 1.0 on leaving.
    void hoverSpringsOnlyEnabledAnimatedButtons()
    {
        QFETCH(bool, enabled);
        QFETCH(bool, animate);
        QFETCH(double, hoverScale);
        Button button;
        button.resize(100, 30);
        button.animate = animate;
        button.setEnabled(enabled);
        hoverIn(&button);
        // A frame on the way need not be at the final scale, so the value is read once the spring
        // has ended.
        QTRY_VERIFY(!Animations::isAnimating(&button));
        QCOMPARE(button.scale(), hoverScale);
        button.setScale(1.2); // leaving springs back to 1 whenever animated, enabled or not
        hoverOut(&button);
        QTRY_VERIFY(!Animations::isAnimating(&button));
        QCOMPARE(button.scale(), animate ? 1.0 : 1.2);
    }

    // The first pass has the flag off and must leave the background clear. The same button then
    // gets the flag, so the second pass starts from that clear colour and shows what entering and
    // leaving each set.
    void hoverHighlightColours()
    {
        BaseButton button;
        hoverIn(&button);
        hoverOut(&button);
        QCOMPARE(button.backgroundColor(), QColor(Qt::transparent)); // highlight off: untouched

        button.enableMouseHighlight = true;
        hoverIn(&button);
        QCOMPARE(button.backgroundColor(), Colors::accentGradientTo());
        hoverOut(&button);
        QCOMPARE(button.backgroundColor(), Colors::navigationSolid()); // not the clear it had before
    }

    void pressedAndDisabledAlphas()
    {
        ZeltaButton button;
        button.resize(80, 30);
        // mousePress() aims at the widget's centre unless told otherwise, so the button is given a
        // size first.
        QTest::mousePress(&button, Qt::LeftButton);
        QCOMPARE(button.alpha(), 0.7);
        QTest::mouseRelease(&button, Qt::LeftButton);
        QCOMPARE(button.alpha(), 1.0);
        button.setEnabled(false);
        QCOMPARE(button.alpha(), 0.5);
        // applyStyle() also enables the button again. Code that wants a styled but disabled button
        // has to call setEnabled(false) after it, as grabsLookRight() does.
        button.applyStyle();
        QVERIFY(button.isEnabled());
        QCOMPARE(button.alpha(), 1.0);
    }

    // Disabled while the player holds it (the turn ends under the pointer), then enabled again.
    void disabledWhileHeldStillPressesAgain()
    {
        ZeltaButton button;
        button.resize(80, 30);
        QTest::mousePress(&button, Qt::LeftButton);
        QCOMPARE(button.alpha(), 0.7);
        // Disabling ends the press by itself: the highlight is gone before the mouse button is let
        // go, and the alpha is the 0.5 of a disabled button, not 0.7 or a product of both.
        button.setEnabled(false);
        QVERIFY(!button.isHighlighted());
        QCOMPARE(button.alpha(), 0.5);
        // QWidget does not pass mouse events to its handlers while disabled, so the pressed state
        // cannot wait for this release to clear it.
        QTest::mouseRelease(&button, Qt::LeftButton);
        button.setEnabled(true);
        QCOMPARE(button.alpha(), 1.0);

        // A second full press shows that nothing is left over from the interrupted one.
        QTest::mousePress(&button, Qt::LeftButton);
        QVERIFY(button.isHighlighted());
        QCOMPARE(button.alpha(), 0.7);
        QTest::mouseRelease(&button, Qt::LeftButton);
        QCOMPARE(button.alpha(), 1.0);
    }

    void actionHandlerRunsAndCanBeCleared()
    {
        Button button;
        button.resize(80, 30);
        int runs = 0;
        button.setActionHandler([&] { ++runs; });
        button.setActionHandler([&] { runs += 10; }); // replacing does not run twice
        // If the first handler were still attached, this click would give 11.
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(runs, 10);
        // A null handler takes the action off, and the next click has to leave the count alone.
        button.setActionHandler(nullptr);
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(runs, 10);
    }

    void mainImageViewIsOneSquareAtTheLeft()
    {
        // Declared before the button, which becomes its child, so the button is destroyed first
        // and is not deleted by host.
        QWidget host;
        Button button;
        button.setParent(&host);
        button.setGeometry(0, 0, 120, 40);
        button.setMainImage(SkinImages::chip());
        button.setMainImage(QPixmap()); // a null image still makes a view
        // The second setMainImage() has to reuse the view made by the first; otherwise two would
        // lie on top of each other.
        QCOMPARE(button.findChildren<AspectFitImage*>().size(), 1);
        Anchors::layoutIfNeeded(&button);
        // An inset of 8 at the left, top and bottom of a button 40 high leaves 40 - 2 * 8 = 24,
        // and the width equals the height.
        QCOMPARE(button.mainImageView()->geometry(), QRect(8, 8, 24, 24));
    }

    // A title keeps clear of the main image at the button's left end: centred in the whole
    // button where that leaves the image free, else centred in the room right of the image.
    void titleKeepsClearOfTheMainImage_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("withImage");
        QTest::addColumn<double>("centre"); // of the painted title
        // In a button 44 high the image is 44 - 16 = 28 wide and ends at 8 + 28 = 36. With 4 free
        // on either side the title's room runs from 40 to 138 - 4 = 134, centre 87.
        QTest::newRow("long title beside an image") << QStringLiteral("Registrieren") << true << (40 + 134) / 2.0;
        // Short enough to miss the image when centred in the whole button, so its centre is 138 /
        // 2 = 69, the same as with no image.
        QTest::newRow("short title beside an image") << QStringLiteral("Go") << true << 69.0;
        QTest::newRow("long title, no image") << QStringLiteral("Registrieren") << false << 69.0;
    }
    // Finds the title by its colour in a grab: the leftmost and rightmost red columns give its
    // painted extent, whatever the font.
    void titleKeepsClearOfTheMainImage()
    {
        QFETCH(QString, title);
        QFETCH(bool, withImage);
        QFETCH(double, centre);
        QWidget host;
        auto* button = new Button(&host);
        button->setGeometry(0, 0, 138, 44);
        button->setTitle(title, Qt::red, 15, 18);
        if (withImage) {
            QPixmap clear(24, 16); // paints nothing over the title
            clear.fill(Qt::transparent);
            button->setMainImage(clear);
        }
        // The image view needs its final geometry before the grab, because the title is placed by
        // it and the check below reads it.
        Anchors::layoutIfNeeded(button);
        const QImage image = button->grab().toImage();
        int left = image.width();
        int right = -1;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Takes clearly red pixels and passes over faint, antialiased edges, which is one
                // reason the centre is compared with some slack.
                if (c.red() > 150 && c.green() < 110 && c.blue() < 110) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        // With no red pixel found left is still the image width and right is -1, so this also
        // shows that a title was painted.
        QVERIFY(right > left);
        if (withImage)
            QVERIFY2(left > button->mainImageView()->geometry().right(), qPrintable(QString::number(left)));
        // right is the last red column, so its end is right + 1: columns 60 to 77 have their
        // centre at (60 + 77 + 1) / 2 = 69.
        QVERIFY2(std::abs((left + right + 1) / 2.0 - centre) <= 1.5, qPrintable(QStringLiteral("%1..%2").arg(left).arg(right)));
    }

    void intrinsicSizesAddInsetsAndMargins()
    {
        ZeltaButton plain;
        plain.setTitle(QStringLiteral("Call"), Qt::white, 13, 16);
        PaddedButton padded(4, 8, 4, 8);
        padded.setTitle(QStringLiteral("Call"), Qt::white, 13, 16);
        // The second and fourth paddings are the horizontal ones: 8 + 8 = 16 wider and 4 + 4 = 8
        // higher than the same title without padding.
        QCOMPARE(padded.sizeHint(), plain.sizeHint() + QSize(16, 8));
        padded.customInsets = QMarginsF(1, 2, 3, 4);
        // QMarginsF takes left, top, right, bottom, so the insets add 1 + 3 to the width and 2 + 4
        // to the height, on top of the padding: 20 and 14 in all. Setting the field is enough for
        // the next sizeHint() to count it.
        QCOMPARE(padded.sizeHint(), plain.sizeHint() + QSize(16 + 1 + 3, 8 + 2 + 4));
    }

    void titleIsCentredWithCappedLineHeight()
    {
        Button button;
        // The line height of 10 is less than a 15 pt font asks for, so the cap decides the height
        // and not the font.
        button.setTitle(QStringLiteral("Tip\nDealer"), Qt::white, 15, 10);
        const ButtonTitle t = button.attributedTitle();
        QCOMPARE(t.alignment, Qt::Alignment(Qt::AlignHCenter));
        QCOMPARE(t.color, QColor(Qt::white));
        QCOMPARE(Fonts::sizeOf(t.font), 15.0);
        // Two lines of at most 10 pt each, centred, then 2 pt up.
        const QRectF r = button.titleRect(QRectF(0, 0, 100, 60));
        // Two lines give 2 * 10 = 20. Centred in 60 they start at (60 - 20) / 2 = 20, and the
        // shift of 2 up makes it 18.
        QCOMPARE(r.height(), 20.0);
        QCOMPARE(r.y(), 20.0 - 2.0);
    }

    // A refresh that gives a button the title it already has paints nothing; a new text, colour
    // or size paints it again.
    void sameTitlePaintsNothing()
    {
        Button button;
        button.resize(80, 30);
        button.setTitle(QStringLiteral("Leave"), Qt::white, 13, 16);
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        int paints = 0;
        PaintCounter counter(&paints);
        button.installEventFilter(&counter);
        // update() merely posts a request, so the pending ones are delivered before counting;
        // otherwise a repaint would be charged to the next change.
        const auto paintsAfter = [&](const std::function<void()>& change) {
            paints = 0;
            change();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
            QCoreApplication::processEvents();
            return paints;
        };
        // Repeats an empty change until it causes no paint, so late paints from the first show are
        // not counted below.
        QTRY_COMPARE(paintsAfter([] {}), 0); // the first show is drawn
        QCOMPARE(paintsAfter([&] { button.setTitle(QStringLiteral("Leave"), Qt::white, 13, 16); }), 0);
        // From here on each title differs from the one before in one thing, text, colour or size,
        // so each has to cause a repaint by itself.
        QVERIFY(paintsAfter([&] { button.setTitle(QStringLiteral("Sit out"), Qt::white, 13, 16); }) > 0);
        QVERIFY(paintsAfter([&] { button.setTitle(QStringLiteral("Sit out"), Qt::red, 13, 16); }) > 0);
        QVERIFY(paintsAfter([&] { button.setTitle(QStringLiteral("Sit out"), Qt::red, 15, 16); }) > 0);
        QCOMPARE(button.text(), QStringLiteral("Sit out"));
    }

    // A button painted once and then changed looks exactly like a button made in the changed
    // state from the start: what it keeps of its title between paints follows every change.
    void paintedTitleFollowsChanges_data()
    {
        QTest::addColumn<QString>("change");
        // Each word needs its own branch in apply(). One without a branch would leave the button
        // as it was and fail the last check of the test.
        for (const char* change : {"text", "one line", "attributed title", "colour", "font", "line height",
                                   "right aligned", "plain title", "disabled", "pressed", "hover highlight",
                                   "resize", "scaled"})
            QTest::newRow(change) << QString::fromLatin1(change);
    }
    void paintedTitleFollowsChanges()
    {
        QFETCH(QString, change);
        // Builds the same button on the same felt each time, so two hosts differ just by what was
        // applied to them. The button belongs to widget and goes with it.
        struct Host {
            QWidget widget;
            ZeltaButton* button;
            Host()
            {
                widget.setFixedSize(200, 70);
                testsupport::fillAsFelt(widget);
                button = new ZeltaButton(&widget);
                // Without the spring, the hover row changes the highlight but not the scale, and a
                // grab cannot catch a frame on the way.
                button->animate = false;
                button->setGeometry(7, 6, 121, 41);
                button->applyStyle();
                button->setTitle(QStringLiteral("Sit out\nnext hand"), Qt::white, 13, 16);
            }
            QImage grab() { return widget.grab().toImage(); }
        };
        const auto apply = [&](ZeltaButton* b) {
            if (change == QLatin1String("text")) {
                b->setTitle(QStringLiteral("Raise to 1,250"), Qt::white, 13, 16);
            } else if (change == QLatin1String("one line")) {
                b->setTitle(QStringLiteral("Check"), Qt::white, 13, 16);
            } else if (change == QLatin1String("attributed title")) {
                ButtonTitle t;
                t.text = QStringLiteral("All in\n5,000");
                t.font = Fonts::customBoldFont(12);
                t.color = QColor(255, 204, 0);
                t.maxLineHeight = 13;
                t.alignment = Qt::AlignLeft;
                b->setAttributedTitle(t);
            } else if (change == QLatin1String("colour")) {
                b->setTitle(QStringLiteral("Sit out\nnext hand"), QColor(255, 120, 0), 13, 16);
            } else if (change == QLatin1String("font")) {
                b->setTitle(QStringLiteral("Sit out\nnext hand"), Qt::white, 15.5, 16);
            } else if (change == QLatin1String("line height")) {
                b->setTitle(QStringLiteral("Sit out\nnext hand"), Qt::white, 13, 11);
            } else if (change == QLatin1String("right aligned")) {
                // Starts from the title in place and changes its alignment alone, so a kept
                // drawing that overlooks the alignment would be found out.
                ButtonTitle t = b->attributedTitle();
                t.alignment = Qt::AlignRight;
                b->setAttributedTitle(t);
            } else if (change == QLatin1String("plain title")) {
                // Names the base class to set the text alone, without the colour, size and line
                // height that the other branches pass.
                b->BaseButton::setTitle(QStringLiteral("Fold"));
            } else if (change == QLatin1String("disabled")) {
                b->setEnabled(false);
            } else if (change == QLatin1String("pressed")) {
                b->setHighlighted(true);
            } else if (change == QLatin1String("hover highlight")) {
                b->enableMouseHighlight = true;
                hoverIn(b);
            } else if (change == QLatin1String("resize")) {
                b->setGeometry(11, 4, 170, 53);
            } else if (change == QLatin1String("scaled")) {
                b->setScale(1.03); // a frame of the hover spring
            }
        };
        Host changed;
        // This grab has to come before the change: it makes the button paint its old title, and so
        // keep whatever it keeps of it.
        const QImage first = changed.grab();
        QCOMPARE(changed.grab(), first); // drawn again unchanged: the same
        apply(changed.button);
        Host fresh;
        // Changed before its first paint, so nothing drawn from the old title can show up in this
        // one.
        apply(fresh.button);
        const QImage shown = changed.grab();
        QCOMPARE(shown, fresh.grab());
        // Had the change done nothing, both hosts would still look alike; this makes sure that it
        // can be seen.
        QVERIFY(shown != first);
    }

    void skinImagesBehindTheTitle_data()
    {
        QTest::addColumn<bool>("accented");
        QTest::addColumn<bool>("themed");
        QTest::addColumn<QString>("image");
        QTest::newRow("main") << false << false << QStringLiteral("ctaMain");
        QTest::newRow("main themed") << false << true << QStringLiteral("ctaMainThemed");
        QTest::newRow("accent") << true << false << QStringLiteral("ctaAccent");
        QTest::newRow("accent themed") << true << true << QStringLiteral("ctaAccentThemed");
    }
    // The flags are set first and applyStyle() then puts the matching image on the button, so the
    // check reads the stored image and not one worked out on request.
    void skinImagesBehindTheTitle()
    {
        QFETCH(bool, accented);
        QFETCH(bool, themed);
        QFETCH(QString, image);
        ZeltaButton button;
        button.isAccented = accented;
        button.useTheme = themed;
        button.applyStyle();
        QCOMPARE(keyOf(button.buttonImage()), keyOf(SkinImages::named(image)));
    }

    void grabsLookRight()
    {
        QWidget host;
        host.setFixedSize(460, 60);
        host.setAutoFillBackground(true);
        host.setPalette(QPalette(QColor(QStringLiteral("#202225")), QColor(QStringLiteral("#202225"))));
        auto* cta = new ZeltaButton(&host);
        cta->setGeometry(10, 10, 130, 40);
        cta->applyStyle();
        cta->setTitle(QStringLiteral("Confirm"), Qt::white, 13, 16);
        // Switched just while the next button is typed: applyType() goes by the shared skin at the
        // time of the call, and the border it sets is expected to remain in the grab after the
        // switch back.
        Skin::shared()->setSkinID(SkinIDs::royalFlushClub);
        auto* typed = new Button(&host);
        typed->setGeometry(160, 10, 130, 40);
        typed->applyType(ButtonKind::positive);
        typed->setTitle(QStringLiteral("Join"), Colors::accentText(), 13, 16);
        Skin::shared()->setSkinID(SkinIDs::greenRoom);
        auto* disabled = new ZeltaButton(&host);
        disabled->setGeometry(310, 10, 130, 40);
        disabled->isAccented = true;
        disabled->applyStyle();
        disabled->setTitle(QStringLiteral("Fold"), Qt::white, 13, 16);
        // Has to come last, since applyStyle() would enable the button again.
        disabled->setEnabled(false);
        const QImage img = host.grab().toImage();
        img.save(QDir::temp().filePath(QStringLiteral("buttons.png")));
        // The call-to-action image fills the button; the typed border is the accent colour.
        QVERIFY(img.pixelColor(15, 30) != img.pixelColor(5, 30));
        // x 160 is the typed button's left edge and y 30 its middle height, so the border lies
        // here. It is 1.2 wide and blends with the dark ground, hence the slack of 40.
        const QColor border = img.pixelColor(160, 30);
        QVERIFY(qAbs(border.red() - Colors::accentText().red()) < 40);
    }
};


QTEST_MAIN(TestButtons)
#include "tst_buttons.moc"

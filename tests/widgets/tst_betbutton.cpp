/*
 * Checks a bet button's two looks: the skin image chosen from its accent, hover and theme flags,
 * and the overlay image that lies beside it in the same parent. Each slot starts with theming on
 * and the "christmas" theme, using settings in a temporary directory. A theme change is made in
 * two steps, first the setting and then the themeChanged notification, on which seeded buttons
 * update their overlay. Overlay checks that need a skin image are skipped when the skin has none.
 */
#include "engine/core/UserDefaults.h"
#include "engine/skin/art/SkinImages.h"
#include "support/EngineTestState.h"
#include "widgets/BetButton.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {
// Compares pixmaps by identity: copies of one pixmap share the key, while two that merely look
// alike do not. Null maps to 0, so two null pixmaps count as equal.
qint64 keyOf(const QPixmap& p) { return p.isNull() ? 0 : p.cacheKey(); }
} // namespace

class TestBetButton : public QObject {
    Q_OBJECT
private slots:
    // The directory is checked first, since the settings path given to reset() lies in it.
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        testsupport::EngineTestState::initTestCase();
        testsupport::EngineTestState::reset(dir_.filePath(QStringLiteral("settings.ini")));
    }
    // QtTest calls this before each slot and each data row, so a theme left changed by one does
    // not reach the next.
    void init()
    {
        UserDefaults::useTheme(true);
        UserDefaults::setThemeTo(QStringLiteral("christmas"));
    }

    // Built without a seed, the button reports seed 2 yet shows no overlay, even with the theme on
    // and after the notification. The same 2 passed to the constructor is expected to show one in
    // overlayPlacementBySeed(), so the number alone does not decide it.
    void plainButtonIsThemedAndIgnoresThemeEvents()
    {
        QWidget host;
        auto* button = new BetButton(&host);
        QCOMPARE(button->overlaySeed(), 2);
        QVERIFY(button->useTheme);
        QVERIFY(!button->animate);
        QCOMPARE(keyOf(button->buttonImage()), keyOf(SkinImages::ctaMainThemed()));
        postNotification(NotificationNames::themeChanged);
        QVERIFY(!button->isOverlayShown());
    }

    // Accent goes before hover and hover before the main image; the theme flag then picks the
    // themed or plain variant of that choice.
    void imageByState_data()
    {
        QTest::addColumn<bool>("accented");
        QTest::addColumn<bool>("hovered");
        QTest::addColumn<bool>("themed");
        QTest::addColumn<QString>("image");
        QTest::newRow("main themed") << false << false << true << QStringLiteral("ctaMainThemed");
        QTest::newRow("hovered themed") << false << true << true << QStringLiteral("ctaSelectedThemed");
        QTest::newRow("hovered plain") << false << true << false << QStringLiteral("ctaSelected");
        QTest::newRow("accent keeps accent on hover") << true << true << true << QStringLiteral("ctaAccentThemed");
        QTest::newRow("accent plain") << true << false << false << QStringLiteral("ctaAccent");
        QTest::newRow("main plain") << false << false << false << QStringLiteral("ctaMain");
    }
    void imageByState()
    {
        QFETCH(bool, accented);
        QFETCH(bool, hovered);
        QFETCH(bool, themed);
        QFETCH(QString, image);
        BetButton button;
        button.isAccented = accented;
        button.useTheme = themed;
        // The fields are set before this call, so whatever it works out for the hover already sees
        // the row's accent and theme.
        button.setHovered(hovered);
        QCOMPARE(keyOf(button.bgImage()), keyOf(SkinImages::named(image)));
    }

    void overlayPlacementBySeed_data()
    {
        QTest::addColumn<int>("seed");
        QTest::newRow("band at the top") << 1;
        QTest::newRow("top right") << 2;
        QTest::newRow("narrow band") << 3;
        QTest::newRow("top left") << 4;
    }
    // The overlay is a child of host like the button, so both rectangles are in host coordinates
    // and compare directly. The button covers x 50 to 170 and y 60 to 100.
    void overlayPlacementBySeed()
    {
        QFETCH(int, seed);
        QWidget host;
        host.resize(300, 200);
        auto* button = new BetButton(seed, &host);
        button->setGeometry(50, 60, 120, 40);
        host.show();
        const QPixmap image = SkinImages::named(BetButton::overlayImageName(seed));
        if (image.isNull())
            QSKIP("the skin has no overlay image for this seed");
        QVERIFY(button->isOverlayShown());
        AspectFillImage* overlay = button->overlayImageView();
        QCOMPARE(overlay->parentWidget(), &host);
        QCOMPARE(keyOf(overlay->image()), keyOf(image));
        const QRect o = overlay->geometry();
        const QRect b = button->geometry();
        const QSizeF s = image.deviceIndependentSize();
        switch (seed) {
        case 1:
            // From 50 + 8 = 58 to 170 - 8 = 162, so 104 wide. The height follows from the image's
            // proportions, and the middle lies 2 below the button's top edge, at y 62; 1 is
            // allowed for rounding to whole pixels.
            QCOMPARE(o.left(), b.left() + 8);
            // Right ends are compared as x + width, because QRect::right() is one less than that.
            QCOMPARE(o.x() + o.width(), b.x() + b.width() - 8);
            QVERIFY(qAbs(o.height() - o.width() * s.height() / s.width()) <= 1);
            QVERIFY(qAbs((o.y() + o.height() / 2.0) - (b.y() + 2)) <= 1);
            break;
        case 2:
            // Reaches 2 beyond the button at the top (58) and at the right (172).
            QCOMPARE(o.y(), b.y() - 2);
            QCOMPARE(o.x() + o.width(), b.x() + b.width() + 2);
            QCOMPARE(o.height(), 18); // 0.45 x 40
            break;
        case 3:
            // From 50 + 18 = 68 to 170 - 18 = 152, with its middle on the button's top edge at y
            // 60.
            QCOMPARE(o.left(), b.left() + 18);
            QCOMPARE(o.x() + o.width(), b.x() + b.width() - 18);
            QVERIFY(qAbs((o.y() + o.height() / 2.0) - b.y()) <= 1);
            break;
        default:
            // 2 pt beyond the top and left edges, 47.5 % of the height.
            QCOMPARE(o.topLeft(), b.topLeft() - QPoint(2, 2));
            QCOMPARE(o.height(), 19);
            QVERIFY(qAbs(o.width() - o.height() * s.width() / s.height()) <= 1);
            break;
        }
        // It follows the button.
        button->move(80, 90);
        // The button went from 50, 60 to 80, 90. No event loop runs in between, so the overlay has
        // to move along within move().
        QCOMPARE(overlay->geometry().topLeft() - o.topLeft(), QPoint(30, 30));
    }

    // Button a opts out by its own flag while b follows the theme, so the later notifications show
    // whether each button's flag is still respected.
    void overlayLeavesWithThemeOrUseTheme()
    {
        QWidget host;
        auto* a = new BetButton(4, &host);
        auto* b = new BetButton(3, &host);
        if (SkinImages::named(BetButton::overlayImageName(4)).isNull())
            QSKIP("the skin has no overlay images");
        QVERIFY(a->isOverlayShown());
        QVERIFY(b->isOverlayShown());
        // No notification is posted for this flag; updateOverlay() is what applies it.
        a->useTheme = false;
        a->updateOverlay();
        QVERIFY(!a->isOverlayShown());

        // The setting has to change before the notification goes out, as the buttons decide by the
        // theme in force when it arrives.
        UserDefaults::setThemeTo(QStringLiteral("classic"));
        postNotification(NotificationNames::themeChanged);
        QVERIFY(!b->isOverlayShown());
        UserDefaults::setThemeTo(QStringLiteral("christmas"));
        postNotification(NotificationNames::themeChanged);
        QVERIFY(b->isOverlayShown());
        QVERIFY(!a->isOverlayShown()); // useTheme is still off

        // Back to the plain look ("Configuration"): the theme's name stays chosen, the snow goes,
        // and a button made then (a window opened after a restart) has none.
        UserDefaults::useTheme(false);
        postNotification(NotificationNames::themeChanged);
        QVERIFY(!b->isOverlayShown());
        // Declared after host, so it is destroyed first and leaves host's child list; the other
        // way round host would try to delete an object on the stack.
        BetButton later(4, &host);
        QVERIFY(!later.isOverlayShown());
        UserDefaults::useTheme(true);
        postNotification(NotificationNames::themeChanged);
        QVERIFY(b->isOverlayShown());
    }

    // The overlay is the button's sibling: it follows the button's own visibility, also when the
    // button is hidden or shown before its window first appears.
    void overlayFollowsTheButtonsVisibility()
    {
        QWidget host;
        host.resize(300, 200);
        auto* button = new BetButton(4, &host);
        button->setGeometry(50, 60, 120, 40);
        if (SkinImages::named(BetButton::overlayImageName(4)).isNull())
            QSKIP("the skin has no overlay images");
        AspectFillImage* overlay = button->overlayImageView();
        button->hide();
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // host.show() shows each child that was not hidden explicitly, and the overlay is such a
        // child. It therefore has to be hidden itself when the button is.
        QVERIFY(!overlay->isVisible());

        button->show();
        QVERIFY(overlay->isVisible());
        button->setVisible(false);
        QVERIFY(!overlay->isVisible());

        // Hidden with its window and shown again before the window returns.
        button->show();
        host.hide();
        QVERIFY(!overlay->isVisible());
        // With host hidden the button is already invisible, so its isVisible() does not change
        // here, but the overlay still has to learn of the call.
        button->hide();
        host.show();
        QVERIFY(!overlay->isVisible());
        button->show();
        QVERIFY(overlay->isVisible());
        host.hide();
        host.show();
        QVERIFY(overlay->isVisible());
    }

    // Without a parent there is no sibling place for the overlay. setParent() is enough to bring
    // it, and as host is never shown, isOverlayShown() does not mean visible on screen.
    void overlayWaitsForAParent()
    {
        auto* button = new BetButton(4);
        if (SkinImages::named(BetButton::overlayImageName(4)).isNull()) {
            // QSKIP returns from the slot, and a button without a parent has nobody else to delete
            // it.
            delete button;
            QSKIP("the skin has no overlay images");
        }
        QVERIFY(!button->isOverlayShown());
        QWidget host;
        button->setParent(&host);
        QVERIFY(button->isOverlayShown());
        // host owns the overlay as a child, so unless the button removes it, it would stay behind
        // until host goes.
        delete button; // takes its overlay with it
        QCOMPARE(host.findChildren<AspectFillImage*>().size(), 0);
    }

    // Compares nothing: it writes a picture of two buttons to the temporary directory, to be
    // looked at by eye, replacing the one of the last run.
    void grabLooksRight()
    {
        QWidget host;
        host.setFixedSize(300, 70);
        host.setAutoFillBackground(true);
        host.setPalette(QPalette(QColor(QStringLiteral("#16181c")), QColor(QStringLiteral("#16181c"))));
        auto* fold = new BetButton(1, &host);
        fold->setGeometry(10, 20, 130, 40);
        fold->setTitle(QStringLiteral("Fold"), Qt::white, 13, 16);
        auto* bet = new BetButton(4, &host);
        bet->setGeometry(160, 20, 130, 40);
        bet->isAccented = true;
        bet->applyStyle();
        bet->setHovered(false);
        bet->setTitle(QStringLiteral("Bet 2.30"), Qt::white, 13, 16);
        host.show();
        Anchors::layoutSubtree(&host);
        host.grab().save(QDir::temp().filePath(QStringLiteral("betbuttons.png")));
    }

private:
    // QTemporaryDir deletes its directory when destroyed, so it is a member and lasts as long as
    // the settings file is in use.
    QTemporaryDir dir_;
};

QTEST_MAIN(TestBetButton)
#include "tst_betbutton.moc"

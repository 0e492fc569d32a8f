#include "engine/core/ObservableClass.h"
#include "engine/skin/Skin.h"
#include "widgets/platform/Animations.h"
#include "widgets/popups/QivPopup.h"
#include "widgets/popups/QivAlertView.h"
#include "widgets/SpendingControl.h"

#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QtTest>

namespace {
// A window with a button in its middle, standing for the screen a popup covers.
struct Screen {
    QWidget window;
    QPushButton* button;
    int clicks = 0;

    explicit Screen(QSize size = {600, 400})
    {
        window.resize(size);
        window.setAutoFillBackground(true);
        QPalette pal = window.palette();
        pal.setColor(QPalette::Window, Qt::white);
        window.setPalette(pal);
        button = new QPushButton(QStringLiteral("under"), &window);
        button->setGeometry(size.width() / 2 - 40, size.height() / 2 - 15, 80, 30);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        window.show();
    }

    // Clicks at `pos` of the window as the platform would: on the topmost widget there.
    QWidget* clickAt(QPoint pos)
    {
        QWidget* target = window.childAt(pos);
        if (!target)
            target = &window;
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&window, pos));
        return target;
    }
};

bool isOrInside(QWidget* w, QWidget* ancestor)
{
    for (; w; w = w->parentWidget())
        if (w == ancestor)
            return true;
    return false;
}

// The width of the panel-coloured run through the middle row of a grab.
int panelWidthInFrame(const QImage& frame, QColor backdrop)
{
    const int y = frame.height() / 2;
    int count = 0;
    for (int x = 0; x < frame.width(); ++x) {
        const QColor c = frame.pixelColor(x, y);
        if (std::abs(c.red() - backdrop.red()) + std::abs(c.green() - backdrop.green()) +
                std::abs(c.blue() - backdrop.blue()) > 24)
            ++count;
    }
    return count;
}

// The width of the painted run through the middle row of a snapshot frame.
int opaqueWidth(const QImage& frame)
{
    const int y = frame.height() / 2;
    int count = 0;
    for (int x = 0; x < frame.width(); ++x)
        if (frame.pixelColor(x, y).alpha() > 128)
            ++count;
    return count;
}

constexpr int AfterAnimationMs = 700;
} // namespace

class TestQivPopup : public QObject {
    Q_OBJECT
private slots:
    void init() { Animations::setSpeedFactor(1); }

    void coversTheViewAndSwallowsClicks()
    {
        Screen screen;
        screen.clickAt(screen.button->geometry().center());
        QCOMPARE(screen.clicks, 1);

        auto* popup = BaseView::make<QivPopup>(QSizeF(200, 120));
        popup->show(&screen.window);
        QVERIFY(popup->isShowing());
        QCOMPARE(popup->parentWidget(), &screen.window);
        QCOMPARE(popup->geometry(), screen.window.rect());
        QTest::qWait(AfterAnimationMs);

        // Inside the panel (over the button) and outside it: nothing reaches the button.
        for (QPoint p : {screen.button->geometry().center(), QPoint(10, 10)}) {
            QWidget* hit = screen.clickAt(p);
            QVERIFY(isOrInside(hit, popup));
        }
        QTest::mouseMove(popup, QPoint(5, 5));
        QCOMPARE(screen.clicks, 1);

        popup->hide();
        QVERIFY(!popup->isShowing());
        QTRY_VERIFY_WITH_TIMEOUT(popup->parentWidget() == nullptr, 2000);
        screen.clickAt(screen.button->geometry().center());
        QCOMPARE(screen.clicks, 2);
        delete popup;
    }

    // Over part of a window (a lobby tab under the header with its tabs): the rest of the window
    // is dimmed and takes no clicks either, also once the window has grown; once the popup has
    // gone, all of it works again. A popup over a whole window needs no shade.
    void dimsAndBlocksTheRestOfItsWindow()
    {
        Screen screen;
        auto* tab = new QPushButton(QStringLiteral("tab"), &screen.window);
        tab->setGeometry(10, 5, 80, 30);
        tab->show();
        int tabClicks = 0;
        connect(tab, &QPushButton::clicked, this, [&tabClicks] { ++tabClicks; });
        auto* content = new QWidget(&screen.window);
        content->setGeometry(0, 40, 600, 360);
        content->show();
        const auto shade = [&screen] { return screen.window.findChild<QWidget*>(QStringLiteral("popupWindowShade")); };

        auto* popup = BaseView::make<QivPopup>(QSizeF(200, 120));
        popup->show(content);
        QCOMPARE(popup->parentWidget(), content);
        QVERIFY(shade() && shade()->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!Animations::isAnimating(popup) && !Animations::isAnimating(shade()), 2000);
        screen.clickAt(tab->geometry().center());
        QCOMPARE(tabClicks, 0);
        QCOMPARE(screen.window.childAt(300, 20), shade());
        QVERIFY(isOrInside(screen.window.childAt(300, 200), popup)); // the popup's own backdrop there
        QVERIFY(qGray(screen.window.grab().toImage().pixel(300, 20)) < 140); // white, dimmed

        screen.window.resize(700, 450);
        content->setGeometry(0, 40, 700, 410);
        QCOMPARE(screen.window.childAt(650, 20), shade());
        QVERIFY(isOrInside(screen.window.childAt(650, 200), popup));

        popup->hide();
        QTRY_VERIFY_WITH_TIMEOUT(!popup->parentWidget(), 2000);
        QVERIFY(!shade());
        screen.clickAt(tab->geometry().center());
        QCOMPARE(tabClicks, 1);

        popup->show(&screen.window);
        QVERIFY(!shade());
        popup->hide();
        QTRY_VERIFY_WITH_TIMEOUT(!popup->parentWidget(), 2000);
        delete popup;
    }

    // Nothing behind the panel shows through it: its pixels are the same over a white screen and
    // over a black one.
    void panelIsOpaque()
    {
        Animations::setSpeedFactor(0);
        Screen screen;
        auto* popup = BaseView::make<QivPopup>(QSizeF(200, 120));
        popup->show(&screen.window);
        QTRY_VERIFY(!Animations::isAnimating(popup) && !Animations::isAnimating(popup->containerView()));
        const QPoint inside = popup->containerView()->geometry().center() + QPoint(60, 0); // beside the button
        auto pixelOver = [&](QColor behind) {
            QPalette pal = screen.window.palette();
            pal.setColor(QPalette::Window, behind);
            screen.window.setPalette(pal);
            return screen.window.grab().toImage().pixelColor(inside);
        };
        const QColor overWhite = pixelOver(Qt::white);
        const QColor overBlack = pixelOver(Qt::black);
        QVERIFY2(overWhite == overBlack, qPrintable(overWhite.name() + QStringLiteral(" / ") + overBlack.name()));
        delete popup;
    }

    // A view shown in the covered view after the popup (a winner's toast over the table), or one
    // raised there, stays under the popup; a second popup lies over the first.
    void staysOverViewsShownAfterIt()
    {
        Animations::setSpeedFactor(0);
        Screen screen;
        auto* popup = BaseView::make<QivPopup>(QSizeF(200, 120));
        popup->show(&screen.window);
        QTRY_VERIFY(!Animations::isAnimating(popup) && !Animations::isAnimating(popup->containerView()));
        const QPoint centre = screen.window.rect().center();

        auto* toast = new QWidget(&screen.window);
        toast->setAutoFillBackground(true);
        QPalette red = toast->palette();
        red.setColor(QPalette::Window, Qt::red);
        toast->setPalette(red);
        toast->setGeometry(screen.window.rect());
        toast->show();
        toast->raise();
        QTRY_VERIFY(isOrInside(screen.window.childAt(centre), popup));
        const QColor panel = screen.window.grab().toImage().pixelColor(centre + QPoint(60, 0));
        QVERIFY2(panel.red() < 200 || panel.green() > 100, qPrintable(panel.name())); // not the toast's red

        screen.button->raise(); // a view that was there before
        QTRY_VERIFY(isOrInside(screen.window.childAt(centre), popup));

        auto* second = BaseView::make<QivPopup>(QSizeF(100, 60));
        second->show(&screen.window);
        QCoreApplication::processEvents();
        QVERIFY(isOrInside(screen.window.childAt(centre), second));
        toast->raise();
        QTRY_VERIFY(isOrInside(screen.window.childAt(centre), second));
        // Stacking order, bottom to top: the toast, the first popup, the second.
        const QObjectList& order = screen.window.children();
        QVERIFY(order.indexOf(toast) < order.indexOf(popup) && order.indexOf(popup) < order.indexOf(second));
        delete second;
        delete popup;
    }

    void panelIsCentredWithItsSize()
    {
        Screen screen;
        auto* popup = BaseView::make<QivPopup>(QSizeF(200, 120));
        popup->show(&screen.window);
        QTest::qWait(AfterAnimationMs);
        PopupBackgroundView* panel = popup->containerView();
        QCOMPARE(panel->size(), QSize(200, 120));
        QCOMPARE(panel->geometry().center(), popup->rect().center());

        // A new window size keeps the panel centred with its size.
        screen.window.resize(800, 500);
        QTRY_COMPARE(panel->geometry().center(), QRect(0, 0, 800, 500).center());
        QCOMPARE(panel->size(), QSize(200, 120));
        delete popup;
    }

    // The window changes size while the popup is still scaling in.
    void resizeDuringTheShowAnimationKeepsThePanelCentred()
    {
        Screen screen;
        auto* popup = BaseView::make<QivPopup>(QSizeF(200, 120));
        popup->show(&screen.window);
        screen.window.resize(800, 500);
        PopupBackgroundView* panel = popup->containerView();
        QTest::qWait(AfterAnimationMs);
        QTRY_COMPARE(panel->geometry().center(), QRect(0, 0, 800, 500).center());
        QCOMPARE(panel->size(), QSize(200, 120));
        delete popup;
    }

    void showingTwiceShowsOnce()
    {
        Screen screen;
        Animations::setSpeedFactor(5); // 2 s, so the second show lands inside the first
        auto* popup = BaseView::make<QivPopup>(QSizeF(200, 120));
        popup->show(&screen.window);
        QTest::qWait(300);
        const double midway = Animations::opacity(popup);
        QVERIFY(midway > 0 && midway < 1);
        popup->show(&screen.window); // ignored: the entry animation is not restarted
        QVERIFY(Animations::opacity(popup) >= midway);
        QCOMPARE(screen.window.findChildren<QivPopup*>().size(), 1);
        delete popup;
    }

    void entryAnimationScalesThePanelIn()
    {
        Screen screen;
        Animations::setSpeedFactor(3); // 1.2 s: room for a few frames
        auto* popup = BaseView::make<QivPopup>(QSizeF(300, 160));
        popup->show(&screen.window);
        // While it runs, a scaled snapshot is painted over the real (transparent) panel.
        QPointer<QWidget> overlay = popup->findChild<QWidget*>(QStringLiteral("snapshotOverlay"));
        QVERIFY(overlay);
        QTest::qWait(30);
        const int first = opaqueWidth(overlay->grab().toImage());
        QTest::qWait(450);
        const int later = overlay ? opaqueWidth(overlay->grab().toImage()) : 300;
        QVERIFY2(first >= 170 && first < later && later <= 300,
                 qPrintable(QStringLiteral("%1 then %2").arg(first).arg(later)));
        const double fading = Animations::opacity(popup);
        QVERIFY(fading > 0 && fading < 1);

        QTRY_VERIFY_WITH_TIMEOUT(!popup->findChild<QWidget*>(QStringLiteral("snapshotOverlay")), 3000);
        QTRY_COMPARE(Animations::opacity(popup), 1.0);
        const QImage last = screen.window.grab().toImage();
        const QColor backdrop = last.pixelColor(2, last.height() / 2);
        QVERIFY2(backdrop.red() < 200, "the backdrop is dimmed at the end");
        const int full = panelWidthInFrame(last, backdrop);
        QVERIFY2(full >= 296 && full <= 330, qPrintable(QString::number(full)));
        delete popup;
    }

    void showDuringHideStaysShown()
    {
        Screen screen;
        auto* popup = BaseView::make<QivPopup>(QSizeF(200, 120));
        int hides = 0;
        connect(popup, &QivPopup::didHide, [&] { ++hides; });
        popup->show(&screen.window);
        QTest::qWait(AfterAnimationMs);
        // At once, and in the middle of the fade-out.
        popup->hide();
        popup->show(&screen.window);
        QTest::qWait(AfterAnimationMs);
        QCOMPARE(hides, 0);
        QVERIFY(popup->isShowing() && popup->parentWidget() == &screen.window);

        Animations::setSpeedFactor(3);
        popup->hide();
        QTest::qWait(100);
        QVERIFY(Animations::isAnimating(popup));
        popup->show(&screen.window);
        QTest::qWait(3 * AfterAnimationMs); // well past the end of the first hide
        QCOMPARE(hides, 0);
        QVERIFY(popup->isShowing());
        QCOMPARE(popup->parentWidget(), &screen.window);
        QVERIFY(popup->isVisible());
        QCOMPARE(Animations::opacity(popup), 1.0);
        QCOMPARE(popup->containerView()->size(), QSize(200, 120));
        QVERIFY(popup->containerView()->isVisible());
        delete popup;
    }

    void hideThenShowElsewhereIsWhole()
    {
        Screen first;
        Screen second({500, 300});
        auto* popup = BaseView::make<QivPopup>(QSizeF(200, 120));
        popup->show(&first.window);
        QTest::qWait(AfterAnimationMs);
        popup->hide();
        QTRY_VERIFY_WITH_TIMEOUT(!popup->parentWidget(), 2000);
        popup->show(&second.window);
        QTest::qWait(AfterAnimationMs);
        QCOMPARE(popup->geometry(), second.window.rect());
        QCOMPARE(Animations::opacity(popup), 1.0);
        QCOMPARE(popup->containerView()->geometry(), QRect(150, 90, 200, 120));
        delete popup;
    }

    void hideWhenNotShownIsHarmless()
    {
        Screen screen;
        auto* popup = BaseView::make<QivPopup>(QSizeF(100, 80));
        popup->hide();
        QTest::qWait(AfterAnimationMs);
        QVERIFY(!popup->parentWidget());
        popup->show(&screen.window);
        QTest::qWait(AfterAnimationMs);
        QVERIFY(popup->isVisible());
        QCOMPARE(Animations::opacity(popup), 1.0);
        delete popup;
    }

    // A popup answers once: a double click on a button that closes it clicks that button once,
    // whether the second click comes at once or later in the fade-out, and reaches nothing under
    // the popup either; a key on the focused button during the fade-out does nothing.
    void answersOnceWhileHiding_data()
    {
        QTest::addColumn<int>("secondClickAfterMs");
        QTest::newRow("double click") << 0;
        QTest::newRow("late in the fade-out") << 300;
    }
    void answersOnceWhileHiding()
    {
        QFETCH(int, secondClickAfterMs);
        Screen screen;
        auto* popup = BaseView::make<QivPopup>(QSizeF(200, 120));
        auto* answer = new QPushButton(QStringLiteral("buy"), popup->containerView());
        answer->setGeometry(60, 45, 80, 30);
        int answers = 0;
        connect(answer, &QPushButton::clicked, popup, [&] {
            ++answers;
            popup->hide();
        });
        popup->show(&screen.window);
        QTest::qWait(AfterAnimationMs);
        const QPoint at = answer->mapTo(&screen.window, answer->rect().center());
        screen.clickAt(at);
        QVERIFY(popup->isHiding());
        QTest::qWait(secondClickAfterMs);
        QVERIFY(isOrInside(screen.clickAt(at), popup));
        answer->setFocus();
        QTest::keyClick(answer, Qt::Key_Space);
        QCOMPARE(answers, 1);
        QCOMPARE(screen.clicks, 0);
        QTRY_VERIFY_WITH_TIMEOUT(!popup->parentWidget(), 2000);
        QVERIFY(!popup->isHiding());

        // Shown again, it answers again.
        popup->show(&screen.window);
        QTest::qWait(AfterAnimationMs);
        screen.clickAt(at);
        QCOMPARE(answers, 2);
        delete popup;
    }

    // Esc closes a popup (its dismiss()), also when a field inside it has the focus, and the
    // focus goes back where it was; an alert closes as its cancel button does.
    void escapeCloses()
    {
        Screen screen;
        screen.button->setFocus();
        auto* popup = BaseView::make<QivPopup>(QSizeF(200, 120));
        auto* field = new QLineEdit(popup->containerView());
        field->setGeometry(20, 20, 160, 30);
        popup->show(&screen.window);
        QTest::qWait(AfterAnimationMs);
        QVERIFY(popup->hasFocus());
        QTest::keyClick(screen.window.focusWidget(), Qt::Key_Escape);
        QVERIFY(!popup->isShowing());
        QCOMPARE(screen.window.focusWidget(), screen.button);
        QTRY_VERIFY_WITH_TIMEOUT(!popup->parentWidget(), 2000);

        popup->show(&screen.window);
        QTest::qWait(AfterAnimationMs);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Escape);
        QVERIFY(!popup->isShowing());
        delete popup;

        auto alert = QivAlertView::create(QStringLiteral("Leave?"), QString());
        int cancelled = 0;
        alert->defaultCompletionHandler = [&] { ++cancelled; };
        alert->addCancelButton();
        alert->show(&screen.window);
        QTest::qWait(AfterAnimationMs);
        QTest::keyClick(screen.window.focusWidget(), Qt::Key_Escape);
        QCOMPARE(cancelled, 1);
        QVERIFY(alert->isDismissing());
    }

    // Return gives an alert's one answer, as a click on it; an alert that asks something (two
    // answers, or a field to fill in) waits for the player's choice.
    void returnGivesTheOneAnswer_data()
    {
        QTest::addColumn<int>("buttons"); // 0: the alert's own OK
        QTest::addColumn<bool>("field");
        QTest::addColumn<bool>("answered");
        QTest::newRow("OK") << 0 << false << true;
        QTest::newRow("one answer") << 1 << false << true;
        QTest::newRow("cancel or confirm") << 2 << false << false;
        QTest::newRow("a field to fill in") << 1 << true << false;
    }
    void returnGivesTheOneAnswer()
    {
        QFETCH(int, buttons);
        QFETCH(bool, field);
        QFETCH(bool, answered);
        Screen screen;
        auto alert = QivAlertView::create(QStringLiteral("Error"), QStringLiteral("Wrong user name or password."));
        int confirmed = 0;
        int completed = 0;
        alert->defaultCompletionHandler = [&] { ++completed; };
        if (buttons == 2)
            alert->addCancelButton();
        if (buttons >= 1)
            alert->addButton(new QPushButton(QStringLiteral("Confirm")), [&](QivAlertView&) { ++confirmed; });
        if (field)
            alert->textfields.append(new QLineEdit);
        alert->show(&screen.window);
        QTest::qWait(AfterAnimationMs);
        QTest::keyClick(screen.window.focusWidget(), Qt::Key_Return);
        QCOMPARE(alert->isDismissing(), answered);
        QCOMPARE(confirmed + completed, answered ? 1 : 0);
        QCOMPARE(completed, buttons == 0 && answered ? 1 : 0);
    }

    // A control that spends is disabled from its click until the answer; an action that sent
    // nothing leaves it usable; the owner's availability and a lost link are kept to.
    void spendingControl()
    {
        QPushButton button(QStringLiteral("withdraw"));
        QObject context;
        bool send = true;
        int sent = 0;
        SpendingControl* spend = SpendingControl::attach(&button, &context, [&] {
            sent += send;
            return send;
        });
        QCOMPARE(SpendingControl::of(&button), spend);
        button.show();
        QTest::mouseDClick(&button, Qt::LeftButton);
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(sent, 1);
        QVERIFY(spend->isPending());
        QVERIFY(!button.isEnabled());

        spend->answered();
        QVERIFY(button.isEnabled());
        send = false; // refused before sending
        QTest::mouseClick(&button, Qt::LeftButton);
        QVERIFY(!spend->isPending());
        QVERIFY(button.isEnabled());

        send = true;
        spend->setAvailable(false);
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(sent, 1);
        spend->setAvailable(true);
        button.click();
        QCOMPARE(sent, 2);
        spend->setAvailable(true); // still waiting for the answer
        QVERIFY(!button.isEnabled());
        postNotification(NotificationNames::socketDisconnected);
        QVERIFY(button.isEnabled());
    }

    void roundedCornersFollowTheSkin_data()
    {
        QTest::addColumn<int>("skin");
        QTest::addColumn<bool>("rounded");
        for (int id : SkinConfig::knownIDs())
            QTest::addRow("skin %d", id) << id << SkinConfig::forID(id).roundedCorners;
    }

    void roundedCornersFollowTheSkin()
    {
        QFETCH(int, skin);
        QFETCH(bool, rounded);
        Skin::shared()->setSkinID(skin);
        auto* panel = BaseView::make<PopupBackgroundView>();
        QCOMPARE(panel->layer().cornerRadius, rounded ? 10.0 : 0.0);
        QVERIFY(panel->layer().gradient.has_value());
        QCOMPARE(panel->layer().gradientName, QStringLiteral("gradijent"));
        QCOMPARE(panel->shadow().radius, 10.0);
        QCOMPARE(panel->shadow().opacity, 0.7);
        // The gradient runs from the popup colour at the bottom to the secondary colour at the top.
        const SkinConfig& cfg = Skin::current();
        if (cfg.palette) {
            QCOMPARE(panel->colors().value(0), cfg.palette->popupColor);
            QCOMPARE(panel->colors().value(1), cfg.palette->secondaryColor);
        }
        // The shadow shows under the panel either way.
        QImage canvas(200, 200, QImage::Format_ARGB32);
        canvas.fill(Qt::white);
        QPainter p(&canvas);
        panel->resize(100, 100);
        panel->paintShadow(p, QRectF(50, 50, 100, 100));
        p.end();
        QVERIFY(canvas.pixelColor(100, 152).red() < 250);
        QCOMPARE(canvas.pixelColor(5, 5), QColor(Qt::white));
        delete panel;
        Skin::shared()->setSkinID(SkinIDs::greenRoom);
    }
};

QTEST_MAIN(TestQivPopup)
#include "tst_qivpopup.moc"

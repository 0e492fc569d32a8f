/*
 * Takes alerts through their life on a real window: built with create(), given buttons or fields,
 * handed to an AlertManager or shown directly, then closed by a button, a countdown, dismiss() or
 * the loss of the window. Buttons and fields go in before present(), which supplies a default
 * button when there is none. The manager's list keeps a presented alert alive until it is
 * dismissed, while its popup goes later through the event loop. That is why the tests check the
 * list at once but poll for objects to disappear.
 */
#include "engine/cashier/CurrencyManager.h"
#include "engine/core/Strings.h"
#include "engine/skin/Skin.h"
#include "widgets/platform/Animations.h"
#include "widgets/popups/AlertManager.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {
// Where a test also has a manager, the Screen is declared before it, so the window is destroyed
// after it. countdownOverAViewThatIsDeleted() uses a widget of its own to lose the window early on
// purpose.
struct Screen {
    QWidget window;
    Screen()
    {
        window.resize(600, 400);
        window.show();
    }
};

// Searches the whole tree under the panel, so labels inside nested widgets are found too.
QStringList labelTexts(QivAlertView& alert)
{
    QStringList texts;
    for (QLabel* l : alert.blurView()->containerView()->findChildren<QLabel*>())
        texts << l->text();
    return texts;
}
} // namespace

class TestQivAlertView : public QObject {
    Q_OBJECT
private slots:
    void init() { Animations::setSpeedFactor(0); } // popups appear and leave at once here

    // Two and three buttons follow 250 div n - 12 * n: 125 - 24 = 101 and 83 - 36 = 47. The widths
    // for four and five match 230 shared out after the gaps of 12: (230 - 36) div 4 = 48 and (230
    // - 48) div 5 = 36.
    void buttonWidths_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("width");
        QTest::newRow("1") << 1 << 200;
        QTest::newRow("2") << 2 << 101;
        QTest::newRow("3") << 3 << 47;
        QTest::newRow("4") << 4 << 48; // 250 div 4 - 48 = 14 would be unreadable
        QTest::newRow("5") << 5 << 36; // 250 div 5 - 60 = -10
    }

    void buttonWidths()
    {
        QFETCH(int, count);
        QFETCH(int, width);
        QCOMPARE(QivAlertView::buttonWidth(count), width);

        Screen screen;
        auto manager = std::make_shared<AlertManager>();
        auto alert = QivAlertView::create(QStringLiteral("Title"), QStringLiteral("Text"));
        for (int i = 0; i < count; ++i)
            alert->addAction(QStringLiteral("B%1").arg(i), [](QivAlertView&) {});
        manager->present(alert, &screen.window);
        QTest::qWait(50);
        QCOMPARE(alert->actionButtons.size(), count);
        const QWidget* panel = alert->blurView()->containerView();
        int previousRight = -1;
        // QRect::right() is the last pixel inside, hence the - 1 in the gap: if a button 101 wide
        // starts at 0 it ends at 100, the next starts at 113, and 113 - 100 - 1 = 12. The start
        // value -1 skips the check for the first button.
        for (QAbstractButton* b : alert->actionButtons) {
            QCOMPARE(b->size(), QSize(width, 44));
            QVERIFY(b->width() > 0);
            if (previousRight >= 0)
                QCOMPARE(b->x() - previousRight - 1, 12);
            previousRight = b->geometry().right();
        }
        // The row fits in the panel.
        const QRect row = alert->actionHStack()->geometry();
        QVERIFY2(row.left() >= 10 && row.right() < panel->width() - 9,
                 qPrintable(QStringLiteral("%1..%2").arg(row.left()).arg(row.right())));
        alert->dismiss();
    }

    // With no button added, present() supplies an OK of its own. Its click must run
    // defaultCompletionHandler while isDismissing() is still false, then emit dismissed and take
    // the alert out of the manager, all inside click(), as nothing here waits for the event loop.
    void withoutButtonsOkRunsTheCompletionAndCloses()
    {
        Screen screen;
        auto manager = std::make_shared<AlertManager>();
        auto alert = QivAlertView::create(QStringLiteral("Title"), QStringLiteral("Text"));
        QStringList order;
        alert->defaultCompletionHandler = [&] { order << (alert->isDismissing() ? "after" : "before"); };
        connect(alert.get(), &QivAlertView::dismissed, [&] { order << "dismissed"; });
        manager->present(alert, &screen.window);
        QCOMPARE(alert->actionButtons.size(), 1);
        QAbstractButton* ok = alert->actionButtons.first();
        QCOMPARE(ok->text(), String::ok());
        QCOMPARE(ok->width(), 200);
        ok->click();
        QCOMPARE(order, QStringList({"before", "dismissed"}));
        QVERIFY(manager->alerts.isEmpty());
        ok->click(); // inert now
        QCOMPARE(order.size(), 2);
    }

    // The cancel button runs the same defaultCompletionHandler as OK does, so a handler cannot
    // take its call as a sign of consent.
    void cancelRunsTheCompletionToo()
    {
        Screen screen;
        auto manager = std::make_shared<AlertManager>();
        auto alert = QivAlertView::create(QStringLiteral("Title"), QString());
        int completions = 0;
        alert->defaultCompletionHandler = [&] { ++completions; };
        alert->addCancelButton();
        manager->present(alert, &screen.window);
        QCOMPARE(alert->actionButtons.first()->text(), String::cancel());
        alert->actionButtons.first()->click();
        QCOMPARE(completions, 1);
        QVERIFY(alert->isDismissing());
    }

    // The handler gets the alert and finds the field by its position in textfields. Dismissing
    // empties that list, so the handler has to run first; the other way round value(0) would give
    // null and the read would crash.
    void creatorButtonReadsItsFieldBeforeTheAlertLetsGo()
    {
        Screen screen;
        auto manager = std::make_shared<AlertManager>();
        auto alert = QivAlertView::create(QStringLiteral("Code"), QStringLiteral("Enter the code"));
        auto* field = new QLineEdit;
        alert->textfields.append(field);
        auto* send = new QPushButton(QStringLiteral("Send"));
        QString typed;
        alert->addButton(send, [&](QivAlertView& a) { typed = qobject_cast<QLineEdit*>(a.textfields.value(0))->text(); });
        manager->present(alert, &screen.window);
        // Read straight after present() with no wait, so the panel must already be laid out when
        // present() returns.
        QCOMPARE(field->height(), 40);
        field->setText(QStringLiteral("1234"));
        send->click();
        QCOMPARE(typed, QStringLiteral("1234"));
        QVERIFY(alert->textfields.isEmpty());
        QVERIFY(manager->alerts.isEmpty());
    }

    // effectiveHeight() can be asked before an alert is presented. The heights are compared as
    // differences, so the parts that two alerts share, such as the height of the title, cancel
    // out.
    void panelHeight()
    {
        auto plain = QivAlertView::create(QStringLiteral("Title"), QStringLiteral("Text"));
        auto withField = QivAlertView::create(QStringLiteral("Title"), QStringLiteral("Text"));
        withField->textfields.append(new QLineEdit);
        auto withCountdown = QivAlertView::create(QStringLiteral("Title"), QStringLiteral("Text"), 30);
        auto noDescription = QivAlertView::create(QStringLiteral("Title"), QString());
        // One field: +46 for it, 24 instead of 32 below the buttons.
        QCOMPARE(withField->effectiveHeight() - plain->effectiveHeight(), 46.0 - 8.0);
        QCOMPARE(withCountdown->effectiveHeight() - plain->effectiveHeight(), 22.0);
        QVERIFY(noDescription->effectiveHeight() < plain->effectiveHeight());

        Screen screen;
        auto manager = std::make_shared<AlertManager>();
        manager->present(withField, &screen.window);
        QTest::qWait(50);
        const QSize panel = withField->blurView()->containerView()->size();
        QCOMPARE(panel, QSize(250, int(withField->effectiveHeight())));
        // The field column sits between the texts and the buttons.
        QVERIFY(withField->textfieldVStack()->geometry().bottom() < withField->actionHStack()->geometry().top());
        withField->dismiss();
    }

    // A long description wraps at the width the labels get inside the panel's margins; every
    // text has the height it needs, with a field and a countdown taking their share.
    void longTextsAreShownWhole_data()
    {
        QTest::addColumn<int>("fields");
        QTest::addColumn<std::optional<int>>("countdown");
        QTest::newRow("plain") << 0 << std::optional<int>();
        QTest::newRow("field") << 1 << std::optional<int>();
        QTest::newRow("countdown") << 0 << std::optional<int>(30);
        QTest::newRow("field and countdown") << 1 << std::optional<int>(30);
    }
    void longTextsAreShownWhole()
    {
        QFETCH(int, fields);
        QFETCH(std::optional<int>, countdown);
        // A description that needs more lines inside the panel's margins than across its width.
        const QFontMetrics fm(Fonts::customFont(14));
        // Measures the height of the wrapped text. The rectangle is 10000 high so that it leaves
        // ample room, and the width decides the result.
        auto heightAt = [&](const QString& text, int width) {
            return fm.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap | Qt::AlignCenter, text).height();
        };
        const QStringList words = QStringLiteral("Your seat at this table is kept for you while you decide "
                                                 "whether to buy in again for the next hand")
                                      .split(QLatin1Char(' '));
        QString description = words.first();
        // Adds words, starting over after the last, until the text is higher at 230 than at 250;
        // 230 is the panel's 250 less 10 at each side. A text that wraps the same at both widths
        // could not reveal a height computed for the wrong one. The cap of 400 ends the loop if
        // the two heights stay equal.
        for (qsizetype i = 1; i < 400 && heightAt(description, 250) == heightAt(description, 230); ++i)
            description += QLatin1Char(' ') + words.at(i % words.size());
        QVERIFY(heightAt(description, 250) < heightAt(description, 230));

        auto alert = QivAlertView::create(QStringLiteral("Title"), description.trimmed(), countdown);
        for (int i = 0; i < fields; ++i)
            alert->textfields.append(new QLineEdit);
        QWidget window;
        window.resize(600, 900);
        window.show();
        auto manager = std::make_shared<AlertManager>();
        manager->present(alert, &window);
        QTest::qWait(50);
        // The panel has to be lower than the 900 high window, or squeezed labels could be the
        // window's doing and not that of the height calculation.
        QVERIFY(alert->effectiveHeight() < window.height());
        const QList<QLabel*> labels = alert->blurView()->containerView()->findChildren<QLabel*>();
        // Title and description, plus the time label when there is a countdown. The count also
        // keeps the loop below from passing over an empty list.
        QCOMPARE(labels.size(), countdown ? 3 : 2);
        for (QLabel* label : labels) {
            QVERIFY2(label->height() >= label->heightForWidth(label->width()),
                     qPrintable(QStringLiteral("\"%1\": %2 high, needs %3 at width %4")
                                    .arg(label->text().left(20))
                                    .arg(label->height())
                                    .arg(label->heightForWidth(label->width()))
                                    .arg(label->width())));
        }
        alert->dismiss();
    }

    // Starts at 2 and closes on the third tick: 2 to 1, 1 to 0, then the dismissal. An alert given
    // n seconds thus stays up for n + 1 ticks.
    void countdown()
    {
        Screen screen;
        auto manager = std::make_shared<AlertManager>();
        auto alert = QivAlertView::create(QStringLiteral("Re-entry"), QStringLiteral("Join again?"), 2);
        // The label is built when the alert is presented, so before that the accessor gives null.
        QVERIFY(!alert->timeLabel());
        manager->present(alert, &screen.window);

        // Start: the label shows the full time and a one-second timer runs.
        QVERIFY(alert->timeLabel());
        QCOMPARE(alert->timeLabel()->text(), NumberFormat::showTickerFormat(2));
        QVERIFY(alert->timer() && alert->timer()->isActive());
        QCOMPARE(alert->timer()->interval(), 1000);
        QVERIFY(labelTexts(*alert).contains(NumberFormat::showTickerFormat(2)));

        // One real tick.
        QTRY_COMPARE_WITH_TIMEOUT(alert->expireDuration(), std::optional<int>(1), 3000);
        QCOMPARE(alert->timeLabel()->text(), NumberFormat::showTickerFormat(1));

        // Then to zero, which is still shown; the next second closes the alert.
        alert->tickTime();
        QCOMPARE(alert->expireDuration(), std::optional<int>(0));
        QCOMPARE(alert->timeLabel()->text(), NumberFormat::showTickerFormat(0));
        QVERIFY(!alert->isDismissing());
        alert->tickTime();
        QVERIFY(alert->isDismissing());
        QVERIFY(!alert->timer());
        QVERIFY(manager->alerts.isEmpty());
    }

    // A table window closed during a re-entry countdown takes the alert's popup with it.
    void countdownOverAViewThatIsDeleted()
    {
        auto manager = std::make_shared<AlertManager>();
        // On the heap and without a Screen, because the test has to delete it while the popup is
        // still up.
        auto* view = new QWidget;
        view->resize(600, 400);
        view->show();
        auto alert = QivAlertView::create(QStringLiteral("Re-entry"), QStringLiteral("Join again?"), 30);
        manager->present(alert, view);
        QVERIFY(alert->timeLabel() && alert->timer());

        delete view;
        // The local shared pointer keeps the alert itself alive after the manager lets go, so its
        // accessors can still be called. They must give null and not pointers to deleted widgets.
        QVERIFY(!alert->timeLabel());
        QVERIFY(!alert->blurView());
        // The alert closes with its popup: no countdown left running over nothing.
        QVERIFY(alert->isDismissing());
        QVERIFY(!alert->timer());
        QVERIFY(manager->alerts.isEmpty());
        alert->tickTime(); // a late second touches nothing that has gone
        // Setting a duration otherwise updates the time label, as countdownStopsWhenDismissed()
        // shows, so this has to cope with there being none.
        alert->setExpireDuration(3);
    }

    void countdownStopsWhenDismissed()
    {
        Screen screen;
        auto manager = std::make_shared<AlertManager>();
        auto alert = QivAlertView::create(QStringLiteral("Title"), QStringLiteral("Text"), 30);
        manager->present(alert, &screen.window);
        QPointer<QTimer> timer = alert->timer();
        QVERIFY(timer && timer->isActive());
        alert->dismiss();
        QVERIFY(!alert->timer());
        // Either outcome will do: the timer object is deleted, or it still exists but is stopped.
        QVERIFY(!timer || !timer->isActive());
        // The label still exists right after dismiss(), because no event loop has run to remove
        // the popup. An empty duration reads N/A on it.
        alert->setExpireDuration(std::nullopt);
        QCOMPARE(alert->timeLabel()->text(), QStringLiteral("N/A"));
    }

    void aliveUntilDismissedThenReleased()
    {
        Screen screen;
        auto manager = std::make_shared<AlertManager>();
        // QPointer watches without owning. Once the inner block has dropped the local shared
        // pointer, the manager's list is what keeps the alert alive.
        QPointer<QivAlertView> watch;
        QPointer<QivPopup> popup;
        {
            auto alert = QivAlertView::create(QStringLiteral("Title"), QStringLiteral("Text"));
            watch = alert.get();
            popup = alert->blurView();
            manager->present(alert, &screen.window);
        }
        // Only the manager holds it now.
        QTest::qWait(100);
        QVERIFY(watch);
        QCOMPARE(manager->alerts.size(), 1);
        QVERIFY(popup && popup->isVisible());

        watch->actionButtons.first()->click();
        QVERIFY(manager->alerts.isEmpty());
        // The click comes from a button inside the alert's own popup, so the objects may be freed
        // later than the list entry, hence the polling.
        QTRY_VERIFY(!watch);
        QTRY_VERIFY(!popup); // the popup goes after its hide
    }

    // Here show() is called without a manager and the local pointer is dropped. The wait of 50 ms
    // is far below the 5 seconds of the countdown, so the alert must still exist, and dismiss()
    // must then let it go.
    void countdownHoldsAnAlertNobodyKeeps()
    {
        Screen screen;
        QPointer<QivAlertView> watch;
        {
            auto alert = QivAlertView::create(QStringLiteral("Title"), QStringLiteral("Text"), 5);
            watch = alert.get();
            alert->show(&screen.window);
        }
        QTest::qWait(50);
        QVERIFY(watch);
        watch->dismiss();
        QTRY_VERIFY(!watch);
    }

    // The local pointer keeps the alert after its manager is destroyed. The button must still
    // close it, though there is no list left to remove it from.
    void closesWhenItsManagerIsGone()
    {
        Screen screen;
        auto manager = std::make_shared<AlertManager>();
        auto alert = QivAlertView::create(QStringLiteral("Title"), QStringLiteral("Text"));
        manager->present(alert, &screen.window);
        manager.reset();
        QPointer<QivPopup> popup = alert->blurView();
        alert->actionButtons.first()->click();
        QVERIFY(alert->isDismissing());
        QTRY_VERIFY(!popup || !popup->isVisible());
    }

    // After the first dismiss(), a second one and a late tickTime() must do nothing: one signal,
    // one entry removed. The second alert is there to show that the removal takes the right entry
    // and leaves the other in the list.
    void dismissActsOnce()
    {
        Screen screen;
        auto manager = std::make_shared<AlertManager>();
        auto first = QivAlertView::create(QStringLiteral("One"), QString());
        auto second = QivAlertView::create(QStringLiteral("Two"), QString());
        manager->present(first, &screen.window);
        manager->present(second, &screen.window);
        int dismissals = 0;
        connect(first.get(), &QivAlertView::dismissed, [&] { ++dismissals; });
        first->dismiss();
        first->dismiss();
        first->tickTime();
        QCOMPARE(dismissals, 1);
        QCOMPARE(manager->alerts.size(), 1);
        QCOMPARE(manager->alerts.first(), second);
        second->dismiss();
    }
};

QTEST_MAIN(TestQivAlertView)
#include "tst_qivalertview.moc"

#include "widgets/controllers/Window.h"

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLayout>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <vector>

namespace {
// A view that takes a while to draw, like a table window drawn whole under a winner's veil.
class SlowView : public QWidget {
public:
    static constexpr int kDrawMs = 5;
    int draws = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        ++draws;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < kDrawMs) {
        }
    }
};

struct SlowWindow {
    Window window;
    SlowView* view = new SlowView;
    SlowWindow()
    {
        window.layout()->addWidget(view);
        window.resize(200, 150);
        window.show();
    }
};

// Four of them on the screen, drawn, and nothing left to draw.
std::vector<std::unique_ptr<SlowWindow>> fourSlowWindows()
{
    std::vector<std::unique_ptr<SlowWindow>> windows;
    for (int i = 0; i < 4; ++i) {
        windows.push_back(std::make_unique<SlowWindow>());
        if (!QTest::qWaitForWindowExposed(&windows.back()->window))
            return {};
    }
    QTest::qWait(50);
    for (const auto& w : windows)
        w->view->draws = 0;
    return windows;
}
} // namespace

class TestWindow : public QObject {
    Q_OBJECT
private slots:
    // Four windows that each take 5 ms to draw ask to be drawn at once: the event loop draws
    // them over several passes (no pass past the second window once 8 ms are spent), each once.
    void windowsAskingAtOnceAreDrawnOverSeveralPasses()
    {
        const auto windows = fourSlowWindows();
        QCOMPARE(windows.size(), 4u);
        const auto drawn = [&] {
            int n = 0;
            for (const auto& w : windows)
                n += w->view->draws;
            return n;
        };

        // The draws in each pass of the loop: a pass ends where the loop next looks for events.
        std::vector<int> byPass;
        int before = 0;
        QEventLoop loop;
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &loop, [&] {
            const int now = drawn();
            if (now > before)
                byPass.push_back(now - before);
            before = now;
            if (now >= 4)
                loop.quit();
        });
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        for (const auto& w : windows)
            w->view->update();
        loop.exec();

        for (const auto& w : windows)
            QCOMPARE(w->view->draws, 1);
        QVERIFY2(byPass.size() >= 2, "all four windows were drawn in one pass");
        for (int inPass : byPass)
            QVERIFY(inPass <= 2);
    }

    // Code that sends the posted events itself, outside an event loop, has every window drawn.
    void postedEventsSentByHandDrawEveryWindow()
    {
        const auto windows = fourSlowWindows();
        QCOMPARE(windows.size(), 4u);
        for (const auto& w : windows)
            w->view->update();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        for (const auto& w : windows)
            QCOMPARE(w->view->draws, 1);
    }
};

QTEST_MAIN(TestWindow)
#include "tst_window.moc"

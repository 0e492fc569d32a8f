// The lobby chat receiving lines fast: the room's line goes through the engine (merged into the
// lobby's list, which keeps the latest 500) and the panel shows it and paints, for the closed
// strip and the open panel at the lobby's sizes. Prints the time per line (median and mean over
// the measured lines, the panel's paint included) and the widgets made per line.
//
//   bench_lobby_chat [lines per mode = 2000]

#include "support/EngineTestState.h"
#include "support/RecordingTransport.h"

#include "chat/LobbyChatView.h"
#include "engine/account/User.h"
#include "engine/account/UserManager.h"
#include "engine/core/ServerMessageHandler.h"
#include "engine/core/Socket.h"
#include "engine/table/TableManager.h"
#include "widgets/Buttons.h"
#include "widgets/TextFields.h"
#include "widgets/platform/Anchors.h"
#include "widgets/platform/Animations.h"

#include <QApplication>
#include <QChildEvent>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Counts the widgets given a parent (a new row's widgets each are).
class WidgetCounter : public QObject {
public:
    qint64 added = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded && static_cast<QChildEvent*>(event)->child()->isWidgetType())
            ++added;
        return QObject::eventFilter(watched, event);
    }
};

// Lines of a busy lobby: players' short and long lines, and now and then the room's own.
QJsonObject lineOf(int id)
{
    QJsonObject line;
    line.insert(QStringLiteral("id"), id);
    const bool room = id % 17 == 0;
    line.insert(QStringLiteral("userID"), room ? 0 : 100 + id % 9);
    line.insert(QStringLiteral("userName"), room ? QString() : QStringLiteral("player%1").arg(id % 9));
    line.insert(QStringLiteral("time"), qint64(1765000000000) + qint64(id) * 1000);
    QString text;
    switch (id % 4) {
    case 0: text = QStringLiteral("gg"); break;
    case 1: text = QStringLiteral("nice hand, %1 chips in the middle and the river was kind").arg(id); break;
    case 2: text = QStringLiteral("who is up for the 8 o'clock tournament? line %1").arg(id); break;
    default:
        text = QStringLiteral("a long line that wraps over several rows of the open panel: ").repeated(3) + QString::number(id);
    }
    line.insert(QStringLiteral("text"), text);
    return line;
}

void deliver(int firstID, int count)
{
    QJsonArray lines;
    for (int id = firstID; id < firstID + count; ++id)
        lines.append(lineOf(id));
    QJsonObject message;
    message.insert(QStringLiteral("type"), QStringLiteral("lobbyChat"));
    message.insert(QStringLiteral("messages"), lines);
    ServerMessageHandler::shared()->handle(message);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void run(bool open, int lines, WidgetCounter& counter, int& nextID)
{
    TableManager::shared()->lobbyChatMessages.clear();
    auto* chat = BaseView::make<LobbyChatView>();
    chat->resize(330, 44);
    chat->show();
    if (open) {
        chat->chatButtonTapped();
        chat->resize(330, 360);
    }
    Anchors::layoutIfNeeded(chat);
    deliver(nextID, 500); // a full history
    nextID += 500;
    QApplication::processEvents();
    chat->repaint();

    std::vector<double> times;
    times.reserve(size_t(lines));
    const qint64 widgetsBefore = counter.added;
    QElapsedTimer total;
    total.start();
    for (int i = 0; i < lines; ++i) {
        QElapsedTimer t;
        t.start();
        deliver(nextID++, 1);
        QApplication::processEvents();
        chat->repaint();
        times.push_back(double(t.nsecsElapsed()) / 1000.0);
    }
    const double totalMs = double(total.nsecsElapsed()) / 1e6;
    std::printf("%-7s %5d lines: median %7.1f us/line, mean %7.1f us/line, widgets made %.2f per line\n",
                open ? "open" : "closed", lines, median(times), totalMs * 1000.0 / lines,
                double(counter.added - widgetsBefore) / lines);
    delete chat;
    QApplication::processEvents();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int lines = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 2000;
    QTemporaryDir dir;
    testsupport::EngineTestState::initTestCase();
    Animations::setSpeedFactor(0);
    testsupport::EngineTestState::resetWithTransport(dir.filePath(QStringLiteral("settings.ini")),
                                                     [] { return std::make_unique<RecordingTransport>(); });
    Socket::shared();
    auto setting = std::make_shared<Setting>();
    setting->isChatEnabled = true;
    UserManager::shared()->setting = setting;
    UserManager::shared()->setLoggedIn(true);

    WidgetCounter counter;
    app.installEventFilter(&counter);
    int nextID = 1;
    run(false, lines, counter, nextID);
    run(true, lines, counter, nextID);
    return 0;
}

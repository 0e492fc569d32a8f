// Which table windows hear a table's game callbacks: a delegate that names its table hears that
// table's calls only (those without a table argument included), one that names none hears all,
// and a delegate that moves to another table (a tournament move) hears the new one from then on.
#include "engine/core/ServerMessageHandler.h"
#include "engine/core/ServerMsg.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/PokerGameHandleDelegate.h"
#include "engine/table/TableManager.h"
#include "support/GameMessages.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

namespace {

class Listener : public PokerGameHandleDelegate {
public:
    explicit Listener(std::optional<int> table) : table(table) { ServerMessageHandler::shared()->addGameDelegate(this); }
    std::optional<int> gameTableID() const override { return table; }

    std::optional<int> table;
    QStringList heard;

    void communityCardsChanged() override { heard << QStringLiteral("board"); }
    void tableChanged() override { heard << QStringLiteral("table"); }
    void tableInfoReceived(const std::shared_ptr<TableInfo>& info) override { heard << QStringLiteral("info %1").arg(info->tableID); }
    void playerActed(const ServerMsg& m) override { heard << QStringLiteral("acted %1").arg(m.tableID.value_or(0)); }
    void tableReset(int tableID) override { heard << QStringLiteral("reset %1").arg(tableID); }
};

void send(int tableID, const QString& op, QJsonObject extra = {}) { testsupport::sendGameMessage(tableID, op, std::move(extra)); }

} // namespace

class TestGameDelegates : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        TableManager::shared()->clear();
        for (int id : {5, 7})
            TableManager::shared()->addActiveTable(std::make_shared<ActiveTableModel>(id));
    }

    void callsReachTheirTableOnly()
    {
        Listener five(5), seven(7), all(std::nullopt);
        send(5, QStringLiteral("tableInfo"));
        send(5, QStringLiteral("board"));
        send(5, QStringLiteral("acted"));
        send(7, QStringLiteral("tableChanged"));
        send(7, QStringLiteral("reset"));
        QCOMPARE(five.heard, (QStringList{"info 5", "board", "acted 5"}));
        QCOMPARE(seven.heard, (QStringList{"table", "reset 7"}));
        QCOMPARE(all.heard, (QStringList{"info 5", "board", "acted 5", "table", "reset 7"}));
    }

    void aMovedDelegateHearsItsNewTable()
    {
        Listener window(5);
        send(7, QStringLiteral("board"));
        QVERIFY(window.heard.isEmpty());
        window.table = 7;
        send(7, QStringLiteral("board"));
        send(5, QStringLiteral("board"));
        QCOMPARE(window.heard, QStringList{"board"});
    }

    // A delegate that leaves while another is being called is not called afterwards.
    void removalDuringDelivery()
    {
        Listener first(5);
        auto second = std::make_unique<Listener>(5);
        struct Remover : Listener {
            using Listener::Listener;
            std::unique_ptr<Listener>* victim = nullptr;
            void communityCardsChanged() override
            {
                Listener::communityCardsChanged();
                victim->reset();
            }
        } remover(5);
        ServerMessageHandler::shared()->removeGameDelegate(second.get());
        ServerMessageHandler::shared()->addGameDelegate(second.get()); // after the remover
        remover.victim = &second;
        send(5, QStringLiteral("board"));
        QCOMPARE(first.heard, QStringList{"board"});
        QCOMPARE(remover.heard, QStringList{"board"});
        QVERIFY(!second);
    }
};

QTEST_GUILESS_MAIN(TestGameDelegates)
#include "tst_gamedelegates.moc"

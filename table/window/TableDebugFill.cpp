/*
 * Puts made-up state on a live table: the bar and flop are set on their widgets directly, while
 * the players go into the model's info before the seats update.
 */
#include "table/window/TableDebugFill.h"

#include "engine/table/Card.h"
#include "engine/core/Debug.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/Player.h"
#include "engine/table/TableInfo.h"
#include "table/widgets/BettingView.h"
#include "table/widgets/CardBackPile.h"
#include "table/widgets/PokerTableCardsCollection.h"
#include "table/window/TableContainerView.h"
#include "widgets/platform/Animations.h"

#include <memory>

void fillTableWithDebugState(TableContainerView& table, BettingView* bar)
{
    // A null bar is accepted; the table is still filled.
    if (bar) {
        bar->setActive(true);
        bar->animateVisibility();
    }
    const Card card(2, 12, true, false);
    table.communityCardsCollection()->setCards({card, card, card}, {}, {});
    QList<std::shared_ptr<Player>> players;
    for (int i = 1; i <= 10; ++i) {
        auto p = Player::createMock(i);
        QList<Card> cards;
        // The same texts are parsed for each player, so all ten get identical cards.
        for (const QString& text : Debug::shared()->testState.cards)
            cards.append(Card::fromText(text));
        p->setCards(cards);
        players.append(p);
    }
    const auto model = table.tableData();
    // Without a model or its info, the flop stays set but seats and folded piles are left
    // untouched.
    if (model && model->info) {
        model->info->setPlayers(players);
        table.updateSeats();
        for (CardBackPile* fold : table.foldCardViews()) {
            fold->show();
            Animations::setOpacity(fold, 1);
        }
    }
}

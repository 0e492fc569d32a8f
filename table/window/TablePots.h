#pragma once

// The pots of a table view: the main and the run-it-twice pot rows under and over the board, the
// total-pot pill and the dealer-bounty button under it. It lays them out and fills them from the
// view's table model, in the view's size class; the view owns their widgets and hands them over
// once it has made them.

#include "table/widgets/TableSizeClass.h"

#include <QString>
#include <QtGlobal>

#include <optional>

class ActiveTableModel;
class BaseView;
class BetButton;
class LabelText;
class PokerPlayerCell;
class PokerTableCardsCollection;
class PotsView;
class QWidget;

class TablePots {
public:
    // The table view's widgets that the pots use.
    struct Views {
        QWidget* tableArea = nullptr; // the table's own rectangle
        PokerTableCardsCollection* communityCardsCollection = nullptr;
        PotsView* firstPotChipView = nullptr;
        PotsView* r2tPotChipView = nullptr;
        BaseView* potAmountLabel = nullptr;
        LabelText* potAmountText = nullptr;
        LabelText* blindAndNameLabel = nullptr;
        BetButton* dealerBountyLabel = nullptr;
    };
    explicit TablePots(const Views& views) : views_(views) {}

    // Lays out and refills both pot rows from `table` (none: lays them out only); `ownCards` is
    // the seat that shows the player's own cards, if any.
    void refreshPots(const ActiveTableModel* table, TableSizeClass size, const PokerPlayerCell* ownCards);
    // The total-pot text and the pill's width.
    void refreshPotLabel(const ActiveTableModel& table, TableSizeClass size);
    // Shows the dealer-bounty button with a text (its visibility is the window's).
    void showDealerBounty(const QString& text, TableSizeClass size);
    // How wide a strip the pots' rows under the board leave clear in their middle for the
    // player's own cards shown at `ownCards` (at the bottom centre seat, where they reach that
    // high); 0: none.
    static double ownCardsHole(TableSizeClass size, const PokerPlayerCell* ownCards);

private:
    void layoutPots(bool runItTwice, TableSizeClass size);
    void placePotRows(bool runItTwice, TableSizeClass size);

    const Views views_;
    // What the total-pot pill and the dealer-bounty button were last made for.
    struct PotLabelLook {
        QString text;
        TableSizeClass size = TableSizeClass::medium;
        bool operator==(const PotLabelLook&) const = default;
    };
    std::optional<PotLabelLook> potLabelLook_;
    // The pill's width and size class as last placed, with the count of constraints it had then:
    // a new text of the same width keeps the constraints (and asks the table for no layout).
    struct PotLabelPlace {
        double width = 0;
        TableSizeClass size = TableSizeClass::medium;
        qsizetype constraints = 0;
        bool operator==(const PotLabelPlace&) const = default;
    };
    std::optional<PotLabelPlace> potLabelPlace_;
    // How the pot rows were placed last (run it twice, size class) and with how many
    // constraints each, so that a refresh of the same pots lays nothing out.
    struct PotRowsLook {
        bool runItTwice = false;
        TableSizeClass size = TableSizeClass::medium;
        qsizetype firstRow = 0;
        qsizetype secondRow = 0;
        bool operator==(const PotRowsLook&) const = default;
    };
    std::optional<PotRowsLook> potRowsLook_;
    struct BountyLook {
        QString text;
        TableSizeClass size = TableSizeClass::medium;
        qint64 image = 0;
        bool operator==(const BountyLook&) const = default;
    };
    std::optional<BountyLook> bountyLook_;
};

#pragma once

// The pots of a table view: the main and the run-it-twice pot rows under and over the board, the
// total-pot pill and the dealer-bounty button under it. It lays them out and fills them from the
// view's table model; the view owns their widgets.

#include "table/widgets/TableSizeClass.h"

#include <QString>
#include <QtGlobal>

#include <optional>

class TableContainerView;

class TablePots {
public:
    explicit TablePots(TableContainerView& view) : view_(view) {}

    // Lays out and refills both pot rows.
    void refreshPots();
    // The total-pot text and the pill's width.
    void refreshPotLabel();
    // Shows the dealer-bounty button with a text (its visibility is the window's).
    void showDealerBounty(const QString& text);
    // How wide a strip the pots' rows under the board leave clear in their middle for the
    // player's own cards (at the bottom centre seat, where they reach that high); 0: none.
    double ownCardsHole() const;

private:
    void layoutPots();
    void placePotRows(bool runItTwice);

    TableContainerView& view_;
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

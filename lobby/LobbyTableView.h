#pragma once

#include "widgets/BaseView.h"
#include "widgets/platform/Anchors.h"

class LabelText;
class LobbyCellContentView;
class LobbyStatusFooterView;
class LobbyTableDelegate;
class VirtualTableView;

// The lobby list: the header of column titles, the rows below it (row views made for the rows
// on screen only), the statistics footer over the bottom edge, and a centred status text
// ("loading" until the first reload, "no tables" whenever the list is empty).
//
// The header's titles stand over the rows' columns: the header is as wide as the rows, which a
// shown scroll bar narrows, while a band behind it still spans the list above the bar.
//
// It owns no data: its owner answers the inner table's questions (rows, row views), sorts on the
// header's clicks, and calls reload() when the entries change. A double click on a row goes to
// the selectionDelegate.
// Original name: MACOSLobbyTableView.
class LobbyTableView : public BaseView {
    Q_OBJECT
public:
    explicit LobbyTableView(QWidget* parent = nullptr);

    VirtualTableView* table() const { return table_; }
    LobbyCellContentView* headerView() const { return headerView_; }
    LobbyStatusFooterView* footer() const { return footer_; }
    LabelText* resultsLabel() const { return resultsLabel_; }

    // Held weakly; the owner clears it when it goes.
    LobbyTableDelegate* selectionDelegate = nullptr;

    static constexpr int headerHeight = 32;
    static constexpr int footerHeight = 22;
    static constexpr int bottomInset = 30;

    void reload();
    // The double action of the inner table.
    void handleDoubleClickTable();

    // White over the alternate background, else clear; the rows lie on greyDarkBg either way.
    QColor scrollBackgroundColor() const;

protected:
    void setupView() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The header ends where the rows end (the scroll bar beside them or not).
    void fitHeaderToRows();

    VirtualTableView* table_;
    LobbyCellContentView* headerView_;
    LobbyStatusFooterView* footer_;
    LabelText* resultsLabel_;
    BaseView* headerBand_ = nullptr;
    ConstraintPtr headerRight_;
};

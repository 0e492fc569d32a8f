#pragma once

#include "widgets/BaseView.h"
#include "engine/protocol/Wire.h"

#include <QList>
#include <QPointer>

#include <memory>
#include <optional>

class ContainerView;
class LabelText;
class LobbyNameFilterSelectionDelegate;
class PokerImageView;
struct LobbyTable;

// One row of the lobby list, or the header above it: seven columns side by side.
//
// As a row it shows one entry, its columns chosen by the entry's game type (ring table,
// sit & go and Vazi&Za, tournament). As the header it shows the column titles of a game mode,
// each carrying the sort tag of its column; a click on a title tells the delegate the tag, and
// the sorted column's title is drawn in the skin's highlight colour.
//
// The columns follow the view's width: 46 points for the first, shares of the width less 64 for
// the others, taken anew at every width, so the header and the rows under it (which may get
// their widths in another order) always line up.
class LobbyCellContentView : public BaseView {
    Q_OBJECT
public:
    explicit LobbyCellContentView(QWidget* parent = nullptr);

    // The seven columns, left to right.
    const QList<ContainerView*>& all() const { return columns_; }
    ContainerView* column(int index) const { return columns_.value(index); } // 0..6 = view1..view7
    BaseView* separator() const { return separator_; }
    PokerImageView* backgroundImageView() const { return backgroundImageView_; }

    // Held weakly: the owner of the list is the delegate.
    LobbyNameFilterSelectionDelegate* delegate = nullptr;
    std::optional<wire::LobbyMode> gameMode;
    bool isHeader = false;
    std::optional<int> activeLabelTag;

    std::shared_ptr<LobbyTable> data() const { return data_; }
    // Shows the entry; null leaves the columns as they are.
    void setData(const std::shared_ptr<LobbyTable>& data);

    // Separator and header background for the mode, columns, header titles.
    void refresh();
    // Header titles again, the one of activeLabelTag highlighted.
    void updateActiveLabel();

    bool hasInstalledColumns() const { return installed_; }
    // The widths the columns take in a view of width w.
    static QList<double> columnWidths(double w);
    // A header title's size, and the smallest it steps down to so that each of its words fits
    // its column.
    static constexpr double kTitleSize = 12.5;
    static constexpr double kSmallestTitleSize = 8;
    // A label lays its text out 2 points inside each side.
    static constexpr double kLabelTextInsets = 4;
    // The sizes of the amounts (stakes; buy-ins and guarantees), which step down to the smallest
    // title size to keep an amount on one line however long its currency's sign ("KD 0.025/KD
    // 0.050"); below that size the text is cut at its end.
    static constexpr double kStakesSize = 10;
    static constexpr double kAmountSize = 12;

protected:
    void setupView() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void installColumns();
    void fitHeaderTitles();
    static void fitTitleWords(LabelText* label, double width);
    void amountCell(int column, const QString& text, double size);
    void fitAmount(int column, double size);
    void fitAmounts();
    void placeColumns();
    void setupHeader();
    void fillRow();
    void fillRing(const LobbyTable& t);
    void fillSitAndGo(const LobbyTable& t);
    void fillTournament(const LobbyTable& t);

    BaseView* separator_;
    QList<ContainerView*> columns_;
    PokerImageView* backgroundImageView_;
    std::shared_ptr<LobbyTable> data_;
    QList<double> widths_;
    bool installed_ = false;
};

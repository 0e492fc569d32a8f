#pragma once

// The poker table in the middle of a table window: the table drawing and the operator's logo, ten
// seat places (a seat, the bet in front of it and its face-down cards), the board, the main and
// the run-it-twice pots, the total-pot pill, the blinds-and-name line, a status text and the
// dealer-bounty button. It draws one engine table model and keeps no game state of its own: the
// window binds the model, says who acts and which size class applies, and asks for the redraws.
//
// A seat position (0 to 9) is fixed for each of the ten places; the seat index of the table (its
// own seat number) is the tag of the place's three views, 1001 on places the table does not use.
//
// The side seats reach beyond the table and the cards beyond the seats. Qt clips children to
// their parent, so this view is larger than the table by PokerCustomLayout::overhang() on each
// side; tableArea() is the table itself, and placeTable() puts the table where the window wants it.

#include "engine/table/ActiveTableModel.h"
#include "table/widgets/CardBackPile.h"
#include "table/widgets/ChipView.h"
#include "table/widgets/PokerPlayerCell.h"
#include "table/widgets/PokerTableCardsCollection.h"
#include "table/widgets/PotsView.h"
#include "table/widgets/TableSizeClass.h"
#include "widgets/BaseView.h"
#include "widgets/BetButton.h"
#include "widgets/ImageViews.h"
#include "widgets/Labels.h"

#include <QHash>
#include <QList>
#include <QPointer>

#include <memory>
#include <optional>

class ChipFlights;
class PokerCustomLayout;
class TableBackdrop;
class TablePots;

// Original name: MacGameContainerView.
class TableContainerView : public BaseView {
    Q_OBJECT
    Q_PROPERTY(double boardScale READ boardScale WRITE setBoardScale)
public:
    static constexpr int noSeatTag = 1001;
    static constexpr int potLabelTag = 100;
    static constexpr double kBoardScaleSeconds = 0.4;

    explicit TableContainerView(QWidget* parent = nullptr);
    ~TableContainerView() override;

    // The table's own rectangle (a view without a look of its own).
    QWidget* tableArea() const { return tableArea_; }
    // Places the table in the parent: that size, centred horizontally, its centre `centreYOffset`
    // below the parent's (negative: above). This view grows around it by PokerCustomLayout::overhang().
    void placeTable(const QSizeF& tableSize, double centreYOffset);

    std::shared_ptr<const ActiveTableModel> tableData() const { return tableData_; }
    void setTableData(const std::shared_ptr<const ActiveTableModel>& table) { tableData_ = table; }
    // The seat index of the player to act; none while nobody acts.
    std::optional<int> activeIndex() const { return activeIndex_; }
    void setActiveIndex(std::optional<int> index) { activeIndex_ = index; }
    // The size class; a new one re-styles the view: fonts, board scale, seat layout, redraw.
    TableSizeClass size() const { return size_; }
    void setSize(TableSizeClass size);

    // Redraws every seat from the model (tags first), the same look too (a new theme's art).
    void updateSeats();
    // For a change the engine names seats for: redraws the seats of these seat indexes and the
    // one whose player is to act. A change of what every seat draws from (the acting seat, the
    // turn, the hand's phase, the seating, the viewer, the size class) redraws every seat.
    void updateSeats(const QList<int>& seats);
    // The seats the engine says changed since the seats were last drawn: the next redraw draws
    // them with the seats it names.
    void noteChangedSeats(const QList<int>& seats) { changedSeats_ += seats; }
    // Shows the places whose seat index is below `count` and hides the others (all ten in the
    // engine's debug mode).
    void updateSeatVisibility(int count);
    // Lays out and refills both pot rows.
    void refreshPots();
    // The total-pot text and the pill's width.
    void refreshPotLabel();
    // Sets every seat's bet chip to the bet the model has in front of it (none: empty).
    void configureSeatChips();
    // Shows the dealer-bounty button with a text (its visibility is the window's).
    void showDealerBounty(const QString& text);
    // The table drawing chosen in the skin settings, again (theme change).
    void updateTableImage();
    // The seat view of a seat index, or none.
    PokerPlayerCell* seatCell(int index) const;
    // The logged-in user's seat, or none while he only watches.
    PokerPlayerCell* mySeatCell() const;

    // Chips flying between the seats and the pots (TableContainerViewAnimations.cpp). A flying
    // chip is a ChipView on top of this view, hidden between flights; none of them does anything
    // without a bound model.
    static constexpr double kToPotSeconds = 1.0;
    static constexpr double kToSeatSeconds = 0.7;
    static constexpr int kRemoveAfterMs = 100;
    // The bet in front of seat index `seat` goes to the main pot; the seat's chip empties at once.
    void animateBetToPot(int seat);
    // `amount` goes from seat index `seat` to the main pot.
    void animateSeatToPot(int seat, double amount);
    // `amount` goes from the main pot to seat index `seat`.
    void animatePotToSeat(int seat, double amount);
    // `pot` is paid to seat index `seat`: it leaves the table's pots at once and flies from its
    // row with `amount`, or the pot's own amount when none is given.
    void animatePotToWinners(int seat, const PotDetail& pot, std::optional<qint64> amount = std::nullopt);
    // The chips in flight now.
    QList<ChipView*> flyingChips() const;

    // The chip height of the size class (the seat layout's).
    double chipHeight() const;
    double boardScale() const { return boardScale_; }
    void setBoardScale(double scale);

    PokerTableCardsCollection* communityCardsCollection() const { return communityCardsCollection_; }
    LabelText* tableTextDetailLabel() const { return tableTextDetailLabel_; }
    AspectFillImage* backgroundImageView() const { return backgroundImageView_; }
    AspectFitImage* logoImageView() const { return logoImageView_; }
    PotsView* firstPotChipView() const { return firstPotChipView_; }
    PotsView* r2tPotChipView() const { return r2tPotChipView_; }
    BaseView* potAmountLabel() const { return potAmountLabel_; }
    LabelText* potAmountText() const { return potAmountText_; }
    LabelText* blindAndNameLabel() const { return blindAndNameLabel_; }
    BetButton* dealerBountyLabel() const { return dealerBountyLabel_; }
    const QList<PokerPlayerCell*>& playerCells() const { return playerCells_; }
    const QList<ChipView*>& playerChipViews() const { return playerChipViews_; }
    const QList<CardBackPile*>& foldCardViews() const { return foldCardViews_; }

protected:
    void setupView() override;
    // Seats show their texts in the new language.
    void localize() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void createSeats();
    void layoutSeats();
    void rebuildSeatLayout();
    void tagSeats();
    void redrawSeats(const QList<int>* only);
    // Shows a seat's look (the seat changes nothing when it is the look it shows).
    void updatePlayerCell(PokerPlayerCell* cell, int seatIndex);
    void updatePlayerCell(PokerPlayerCell* cell, int seatIndex, const SeatViewer& viewer, bool again = false);
    void makeCommunityCards();
    void setupCentreViews();
    void placeTableArea();
    // The seat that shows the player's own cards, or none.
    const PokerPlayerCell* ownCardsSeat() const;
    // The felt over the window's backdrop, painted with it where it can (TableBackdrop.h).
    TableBackdrop* backdrop_ = nullptr;
    std::unique_ptr<TablePots> pots_; // made with its views in setupView()
    std::unique_ptr<ChipFlights> flights_;
    QRect chipFrameOfSeat(int seat) const;
    // The first view of the list whose tag is `tag`.
    template <class T>
    static T* tagged(const QList<T*>& list, int tag);

    std::shared_ptr<const ActiveTableModel> tableData_;
    QList<int> changedSeats_;
    std::optional<int> activeIndex_;
    TableSizeClass size_ = TableSizeClass::medium;
    QSizeF tableSize_ {750, 420};
    double boardScale_ = 1.0;

    QPointer<QWidget> tableArea_;
    QPointer<PokerTableCardsCollection> communityCardsCollection_;
    QPointer<LabelText> tableTextDetailLabel_;
    QPointer<AspectFillImage> backgroundImageView_;
    QPointer<AspectFitImage> logoImageView_;
    QPointer<PotsView> firstPotChipView_;
    QPointer<PotsView> r2tPotChipView_;
    QPointer<BaseView> potAmountLabel_;
    QPointer<LabelText> potAmountText_;
    QPointer<LabelText> blindAndNameLabel_;
    QPointer<BetButton> dealerBountyLabel_;
    QList<CardBackPile*> foldCardViews_;
    QList<PokerPlayerCell*> playerCells_;
    // Whether each place was last shown as in use (1), not (0), or not yet set (-1).
    QList<int> placeShown_;
    QList<ChipView*> playerChipViews_;
    std::unique_ptr<PokerCustomLayout> layout_;
    // What every seat's look draws from beside its own player: a partial redraw (of the seats
    // the engine names) is enough while this stays as it was.
    struct SeatsKey {
        const ActiveTableModel* table = nullptr;
        std::optional<int> active, phase;
        int turnPlayer = 0, drawTurnPlayer = 0, speed = 0, currencyID = 0;
        bool seated = false, replay = false, tournament = false;
        QHash<int, QList<int>> draws;
        QList<int> tags;
        SeatViewer viewer;
        bool operator==(const SeatsKey&) const = default;
    };
    std::optional<SeatsKey> seatsKey_;
};

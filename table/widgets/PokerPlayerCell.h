#pragma once

// One seat of a poker table. It shows a seated player (avatar in the seat artwork, name, stack or
// status text, dealer button, pro mark, note tag, bounty pill, draw counts, hole cards and the
// clock bar while the player acts) or an empty seat (the take-a-seat look), and hides itself by
// the table's rules. A click on an empty seat runs the closure the table window installed (taking
// the seat). It also shows the player's last chat message in a bubble and re-skins its dealer button
// when the table theme changes. What it shows comes as one value, a SeatLook, and nothing else
// writes it: the clock too runs from the look.
//
// The items that reach beyond the seat (dealer button, pro mark, note tag, bounty, draw counts,
// chat bubble, and the hole cards behind it) live in the seat's parent, the table view; see
// OverhangingViews.

#include "chat/ChatBubble.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/Card.h"
#include "engine/table/CellPosition.h"
#include "engine/table/Player.h"
#include "table/widgets/BountyLabel.h"
#include "table/widgets/ClockBar.h"
#include "table/widgets/ContainerLabelView.h"
#include "table/widgets/DealerButtonGlint.h"
#include "table/widgets/Designable.h"
#include "table/widgets/PlayerCardContainer.h"
#include "table/widgets/SeatChatBubble.h"
#include "table/widgets/SeatContext.h"
#include "table/widgets/SeatItemsLayout.h"
#include "table/widgets/SeatLook.h"
#include "table/widgets/TableSizeClass.h"
#include "widgets/BaseView.h"
#include "widgets/ImageViews.h"
#include "widgets/Labels.h"
#include "widgets/OverhangingViews.h"
#include "widgets/WatchedPointer.h"

#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSizeF>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class PokerPlayerCell : public BaseView, public Designable, public SeatContext {
    Q_OBJECT
public:
    // Sizes by size class (verySmall, small, medium, big): the look's.
    static constexpr std::array<double, 4> kTextSizes = SeatLook::kTextSizes;
    static constexpr std::array<double, 4> kHoleCardHeights = SeatLook::kHoleCardHeights;
    static constexpr std::array<double, 4> kCardLifts = SeatLook::kCardLifts;
    static constexpr std::array<double, 4> kNoteSizes = SeatLook::kNoteSizes;
    static constexpr std::array<double, 4> kOwnCardScales = SeatLook::kOwnCardScales;
    static int drawMarkFor(int gameStatus) { return ::drawMarkFor(gameStatus); }

    explicit PokerPlayerCell(QWidget* parent = nullptr);
    ~PokerPlayerCell() override;

    // Designable, SeatContext
    std::optional<CellPosition> cellPosition() const override { return cellPosition_; }
    void setCellPosition(std::optional<CellPosition> position) { cellPosition_ = position; }
    QWidget* view() override { return this; }

    // Called on a click on the seat, empty or taken (pressed and released on it; the second
    // click of a double click is none); the click goes no further.
    std::function<void()> onClick;

    // Shows a look (seatLookOf): the one way the seat's player, texts, cards, badges and clock
    // change. Only the parts in which the look differs from the one shown are drawn again (see
    // SeatLook::Part); the same look again changes nothing, unless drawn `again` (new skin art).
    void showLook(const SeatLook& look, bool again = false);
    const SeatLook& look() const override { return look_; }
    // Shows the look of `player` at `table` for the logged-in player, his options and the skin.
    void refresh(const std::shared_ptr<const ActiveTableModel>& table, const std::shared_ptr<Player>& player,
                 TableSizeClass size, bool acting = false);

    // What the seat shows, from its look.
    std::shared_ptr<Player> player() const { return look_.player; }
    bool isEmptySeat() const { return look_.empty; }
    // A look has been shown (until then the seat shows nothing).
    bool hasLook() const { return shown_; }
    // The seats `table` shows: with a look, neither hidden nor faded out.
    static QList<PokerPlayerCell*> shownSeats(const QWidget* table);
    bool isActing() const { return look_.acting; }
    double clockSeconds() const { return look_.clockSeconds; }
    bool clockIsTimebank() const { return look_.timebank; }
    TableSizeClass size() const { return look_.size; }
    std::optional<QList<std::optional<Card>>> cards() const { return look_.cards.list; }

    // The side of the table the seat sits on (from its place; the left ones are mirrored).
    std::optional<HorizontalPlayerSide> side() const override { return side_; }
    void setSide(std::optional<HorizontalPlayerSide> side) { side_ = side; }
    // The pointer over the seat (kept by the table window's mouse tracking): an empty seat shows
    // the hover frame.
    bool isHovered() const { return hovered_; }
    void setHovered(bool hovered);

    // Shows a chat message in the seat's bubble, under the seat or over its cards where it covers
    // no seat, no cards and no other bubble, and stays there; where there is no such place it
    // lies over the seat's upper edge and goes after ChatBubble::coveringSeconds().
    void showChatBubble(const QString& text);
    bool chatBubbleLeaves() const { return bubble_->leaves(); }
    // Where the seat's hole cards lie, or will lie once dealt (in its parent's coordinates).
    QRectF cardZone() const override;
    // SeatContext: the seats this one's table shows.
    QList<SeatZone> seatZones(bool bubbles) const override;
    void setupDealerImage();
    // The dealer button steps through its glint (only while it shows).
    bool dealerButtonGlints() const { return dealerGlint_ && dealerGlint_->isRunning(); }
    void themeUpdated();
    void localize() override;

    // Lays the seat's items out for its side, size and cards (again after a resize).
    void applySide();
    void layoutCards();
    // The same once the events at hand are done (the seats have moved, the window's buttons come
    // or gone): the player's own cards find their room anew. Asked once however often.
    void placeCardsSoon();
    void setCardSelection(bool enabled, std::function<void(const QList<int>&)> onChange);
    double drawCountsWidth() const;
    // Width of one card at the hole-card height of the size class (from the card back).
    double holeCardWidth() const;

    // The seat's items.
    PlayerCardContainer* cardsView() const { return cardsView_; }
    ContainerLabelView* drawCardsAmountLabel() const { return drawCardsAmountLabel_; }
    BountyLabel* bountyAmountLabelView() const { return bountyAmountLabelView_; }
    ChatBubble* chatBubble() const { return bubble_->view(); }
    AspectFitImage* noteIcon() const { return noteIcon_; }
    AspectFitImage* dealerImage() const { return dealerImage_; }
    LabelText* playerNameLabel() const { return playerNameLabel_; }
    LabelText* detailLabel() const { return detailLabel_; }
    PokerImageView* playerFrameBackgroundImage() const { return playerFrameBackgroundImage_; }
    ClockBar* timeBankLine() const { return timeBankLine_; }
    AspectFillImage* profileImageView() const { return profileImageView_; }
    AspectFitImage* markImage() const { return markImage_; }
    // The frame artwork as painted (before the mirroring of the left-hand seats).
    QPixmap frameArtwork() const { return frameArtwork_; }
    // Whether an item shows while the seat does.
    bool itemShown(const QWidget* item) const;

protected:
    void setupView() override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    double textSize() const { return look_.textSize; }
    bool mirrored() const { return side_ && *side_ == HorizontalPlayerSide::left; }
    Qt::Alignment nameAlignment() const;
    void setSize(TableSizeClass size);
    void showTexts();
    void showBadges();
    void showCards();
    void showClock();
    void showDrawCounts();
    void showAvatar();
    void applyToolTips();
    void setFrameArtwork(const QPixmap& artwork);
    QPixmap frameFor(bool hovered) const;
    void detachCards();

    SeatLook look_;
    bool cardsReplaceQueued_ = false;
    QPointer<DealerButtonGlint> dealerGlint_;
    bool shown_ = false; // a look was shown
    bool hovered_ = false;
    bool pressed_ = false; // the left button went down on the seat: its release is a click
    QString shownAvatar_; // the avatar loaded into the seat's picture
    std::optional<HorizontalPlayerSide> side_;
    std::optional<CellPosition> cellPosition_;
    TableSizeClass size_ = TableSizeClass::medium;
    QPixmap frameArtwork_;
    bool listensToTheme_ = false;

    QPointer<PlayerCardContainer> cardsView_;
    QPointer<ContainerLabelView> drawCardsAmountLabel_;
    QPointer<BountyLabel> bountyAmountLabelView_;
    SeatChatBubble* bubble_ = nullptr; // a child
    QPointer<AspectFitImage> noteIcon_;
    QPointer<AspectFitImage> dealerImage_;
    QPointer<LabelText> playerNameLabel_;
    QPointer<LabelText> detailLabel_;
    QPointer<PokerImageView> playerFrameBackgroundImage_;
    QPointer<ClockBar> timeBankLine_;
    WatchedPointer<AspectFillImage> profileImageView_;
    QPointer<AspectFitImage> markImage_;
    std::unique_ptr<OverhangingViews> overhang_;
    std::unique_ptr<SeatItemsLayout> layout_;
};

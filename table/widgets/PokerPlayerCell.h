#pragma once

// One seat of a poker table. It shows a seated player (avatar in the seat artwork, name, stack or
// status text, dealer button, pro mark, note tag, bounty pill, draw counts, hole cards and the
// clock bar while the player acts) or an empty seat (the take-a-seat look), and hides itself by
// the table's rules. A click on an empty seat runs the closure the table window installed (taking
// the seat). It also shows the player's last chat message in a bubble and re-skins its dealer button
// when the table theme changes.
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
#include "table/widgets/ContainerLabelView.h"
#include "table/widgets/Designable.h"
#include "table/widgets/PlayerCardContainer.h"
#include "table/widgets/TableSizeClass.h"
#include "widgets/BaseView.h"
#include "widgets/ImageViews.h"
#include "widgets/Labels.h"
#include "widgets/OverhangingViews.h"

#include <QList>
#include <QPixmap>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class PokerPlayerCell : public BaseView, public Designable {
    Q_OBJECT
public:
    // Sizes by size class (verySmall, small, medium, big).
    static constexpr std::array<double, 4> kTextSizes {6.5, 9, 11, 13};
    static constexpr std::array<double, 4> kHoleCardHeights {30, 40, 50, 65};
    static constexpr std::array<double, 4> kCardLifts {3, 3.4, 6, 6};
    static constexpr std::array<double, 4> kNoteSizes {20, 30, 30, 30};
    // The player's own hole cards: this much larger than the others', whole above his seat and
    // in front of it, so he reads them at a glance.
    static constexpr std::array<double, 4> kOwnCardScales {1.6, 1.35, 1.35, 1.35};
    // The hand phase that marks each draw: first draw, second draw, anything else the third.
    static int drawMarkFor(int gameStatus);

    explicit PokerPlayerCell(QWidget* parent = nullptr);
    ~PokerPlayerCell() override;

    // Designable
    std::optional<CellPosition> cellPosition() const override { return cellPosition_; }
    void setCellPosition(std::optional<CellPosition> position) { cellPosition_ = position; }
    QWidget* view() override { return this; }

    // Called on a click (release) on the seat, empty or taken; the click goes no further.
    std::function<void()> onClick;

    // State set by the table window.
    std::shared_ptr<Player> player() const { return player_; }
    void setPlayer(const std::shared_ptr<Player>& player) { player_ = player; }
    std::shared_ptr<ActiveTableModel> tableData() const { return tableData_; }
    void setTableData(const std::shared_ptr<ActiveTableModel>& table) { tableData_ = table; }
    bool isTimebank = false;
    double totalTimebankTime = 13;
    double secondsToPlay = 0;
    bool isActive = false;
    bool isEmpty = false;
    bool isHovered = false;
    bool isReplayer = false;
    std::optional<HorizontalPlayerSide> side;
    TableSizeClass size() const { return size_; }
    // A new size class restyles the texts and re-lays the cards (again 0.1 s later).
    void setSize(TableSizeClass size);
    std::optional<QList<std::optional<Card>>> cards() const { return cards_; }

    // The whole refresh of the seat from the table, in the table window's order: size class,
    // model, clock length, player (this seat's entry of the table), visibility, the player or the
    // empty look, the clock, the replay look and the orientation of the seat position.
    void refresh(const std::shared_ptr<ActiveTableModel>& table, const std::shared_ptr<Player>& player, TableSizeClass size);
    // A turn starts or stops at this seat.
    void setActive(bool active);

    // The seat's steps (each skips quietly without a table model).
    void updateVisibility();
    void updatePlayer(const Player& player);
    void configureEmptySeat();
    void updateSeatStatus();
    void updateAvatar();
    void applySide();
    void layoutSeatedPlayer();
    void updateTimeBankLine();
    void updateReplayerAppearance();
    void applyToolTip(const QString& text);
    void showChatBubble(const QString& text);
    void setupDealerImage();
    void themeUpdated();
    // The pointer over an empty seat (kept by the table window's mouse tracking).
    void setHovered(bool hovered);
    void localize() override;

    // Hole cards and draw counts.
    void layoutCards();
    void refreshHoleCards();
    void setCardSelection(bool enabled, std::function<void(const QList<int>&)> onChange);
    QList<int> updateDrawCounts();
    double drawCountsWidth();
    // Width of one card at the hole-card height of the size class (from the card back).
    double holeCardWidth() const;

    // The seat's items.
    PlayerCardContainer* cardsView() const { return cardsView_; }
    ContainerLabelView* drawCardsAmountLabel() const { return drawCardsAmountLabel_; }
    BountyLabel* bountyAmountLabelView() const { return bountyAmountLabelView_; }
    ChatBubble* chatBubble() const { return chatBubble_; }
    AspectFitImage* noteIcon() const { return noteIcon_; }
    AspectFitImage* dealerImage() const { return dealerImage_; }
    LabelText* playerNameLabel() const { return playerNameLabel_; }
    LabelText* detailLabel() const { return detailLabel_; }
    PokerImageView* playerFrameBackgroundImage() const { return playerFrameBackgroundImage_; }
    BaseView* timeBankLine() const { return timeBankLine_; }
    AspectFillImage* profileImageView() const { return profileImageView_; }
    AspectFitImage* markImage() const { return markImage_; }
    // The frame artwork as painted (before the mirroring of the left-hand seats).
    QPixmap frameArtwork() const { return frameArtwork_; }
    // Whether an item shows while the seat does.
    bool itemShown(const QWidget* item) const;

protected:
    void setupView() override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    double textSize() const { return bySize(kTextSizes, size_); }
    bool mirrored() const { return side && *side == HorizontalPlayerSide::left; }
    bool userSeated() const;
    // The seat holds the logged-in player.
    bool isMine() const;
    Qt::Alignment nameAlignment() const;
    void setFrameArtwork(const QPixmap& artwork);
    void makeStartingConstraints();
    void placeChatBubble();
    void detachCards();

    std::optional<CellPosition> cellPosition_;
    std::shared_ptr<Player> player_;
    std::shared_ptr<ActiveTableModel> tableData_;
    TableSizeClass size_ = TableSizeClass::medium;
    std::optional<QList<std::optional<Card>>> cards_;
    QPixmap frameArtwork_;
    // The last mirrored artwork and the artwork it was made from.
    QPixmap mirroredSource_;
    QPixmap mirroredArtwork_;
    bool listensToTheme_ = false;

    QPointer<PlayerCardContainer> cardsView_;
    QPointer<ContainerLabelView> drawCardsAmountLabel_;
    QPointer<BountyLabel> bountyAmountLabelView_;
    QPointer<ChatBubble> chatBubble_;
    QPointer<AspectFitImage> noteIcon_;
    QPointer<AspectFitImage> dealerImage_;
    QPointer<LabelText> playerNameLabel_;
    // What the side's constraints were last made for: a redraw that changes none of it keeps them.
    struct SideLayout {
        double height = 0, width = 0, drawWidth = 0, drawHeight = 0;
        bool mirrored = false, seated = false;
        bool operator==(const SideLayout&) const = default;
    };
    std::optional<SideLayout> sideLayout_;
    // The same for the hole cards' row and the note (count, height, width, lift, note size) and
    // for the clock bar (width, seat height, frame width, mirrored).
    struct CardsLayout {
        double count = 0, height = 0, width = 0, lift = 0, note = 0;
        bool mine = false;
        bool operator==(const CardsLayout&) const = default;
    };
    std::optional<CardsLayout> cardsLayout_;
    struct TimeBankLayout {
        double width = 0, seatHeight = 0, frameWidth = 0;
        bool mirrored = false;
        bool operator==(const TimeBankLayout&) const = default;
    };
    std::optional<TimeBankLayout> timeBankLayout_;
    QPointer<LabelText> detailLabel_;
    QPointer<PokerImageView> playerFrameBackgroundImage_;
    QPointer<BaseView> timeBankLine_;
    QPointer<AspectFillImage> profileImageView_;
    QPointer<AspectFitImage> markImage_;
    std::unique_ptr<OverhangingViews> overhang_;
};

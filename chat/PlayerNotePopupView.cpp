/*
 * Shows a player's names, note and colour tag in a popup, and lets the tag be changed or
 * everything be cleared. The grid has two modes, kept in isEditingColors_: one cell with the
 * current tag, or all the tags to choose from, with the note faded out meanwhile. Each switch of
 * mode goes through reloadGrid, which asks for the cells again and resizes the grid. The player
 * and selectedIndex have to be set before show, which fills the labels from the player but takes
 * the tag as it stands. Changes go out through PlayerNotesUpdates.
 */
#include "chat/PlayerNotePopupView.h"

#include "chat/ChatListView.h"
#include "chat/ColorNotesCell.h"
#include "engine/account/User.h"
#include "engine/account/UserManager.h"
#include "engine/table/PlayerNotesUpdates.h"
#include "engine/core/ObservableClass.h"
#include "engine/core/Strings.h"
#include "engine/skin/Skin.h"
#include "engine/skin/art/SkinImages.h"
#include "engine/table/Player.h"
#include "widgets/BetButton.h"
#include "widgets/Cells.h"
#include "widgets/ImageViews.h"
#include "widgets/Labels.h"
#include "widgets/ViewExtensions.h"
#include "widgets/platform/Anchors.h"

#include <QScrollArea>
#include <QScrollBar>

PlayerNotePopupView::PlayerNotePopupView(const QSizeF& size) : QivPopup(size) { setObjectName(QStringLiteral("playerPopup")); }

// Makes all the views first and ties them together afterwards, because the anchors refer to each
// other in both directions: the grid ends at the Clear All button, while the edit buttons start
// from the grid's top.
void PlayerNotePopupView::setupView()
{
    QivPopup::setupView();
    addListener(&PlayerNotePopupView::updatePlayerNote, NotificationNames::themeChanged);
    PopupBackgroundView* panel = containerView();

    closeBtn_ = new BetButton(panel);
    closeBtn_->setObjectName(QStringLiteral("closeBtn"));
    // The avatar stands half above the panel, so it lives beside the panel, over it.
    avatarImageView_ = new AspectFillImage(QPixmap(), QRect(), this);
    avatarImageView_->setObjectName(QStringLiteral("avatarImageView"));
    playerNameLabel_ = new LabelText(QString(), panel);
    playerNameLabel_->setObjectName(QStringLiteral("playerNameLabel"));
    playerRealName_ = new LabelText(QString(), panel);
    playerRealName_->setObjectName(QStringLiteral("playerRealName"));
    playerColorNotesLabel_ = new LabelText(QStringLiteral("Color"), panel);
    playerColorNotesLabel_->setObjectName(QStringLiteral("playerColorNotesLabel"));
    editCollectionViewButton_ = new BetButton(panel);
    editCollectionViewButton_->setObjectName(QStringLiteral("editCollectionViewButton"));
    playerNoteAboveName_ = new LabelText(QStringLiteral("Note:"), panel);
    playerNoteAboveName_->setObjectName(QStringLiteral("playerNoteAboveName"));
    playerNoteDescription_ = new LabelText(panel);
    playerNoteDescription_->setObjectName(QStringLiteral("playerNoteDescription"));
    editBtn_ = new BetButton(panel);
    editBtn_->setObjectName(QStringLiteral("editBtn"));
    resetButton_ = new BetButton(panel);
    resetButton_->setObjectName(QStringLiteral("resetButton"));
    // Made after the note labels and so stacked over them: the grid's area runs down to the Clear
    // All button and covers the note, which begins 42 points below the grid's top (a 38-point
    // button and a 4-point gap).
    container_ = new QScrollArea(panel);
    container_->setObjectName(QStringLiteral("container"));

    // Avatar.
    roundCorners(avatarImageView_, 24);
    avatarImageView_->setImage(SkinImages::defaultAvatar());
    anchors(avatarImageView_).size(48, 48);
    anchors(avatarImageView_).centerX.equalTo(anchors(panel).centerX);
    anchors(avatarImageView_).centerY.equalTo(anchors(panel).top);

    // Names.
    for (LabelText* l : {playerNameLabel_.data(), playerRealName_.data()}) {
        l->setFont(Fonts::customBoldFont(12));
        l->setAlignment(Qt::AlignCenter);
        l->setMaximumNumberOfLines(1);
        l->setLineBreakMode(LineBreakMode::TruncatingTail);
    }
    anchors(playerNameLabel_).centerX.equalToSuperview();
    anchors(playerNameLabel_).height.equalTo(22);
    anchors(playerNameLabel_).top.equalTo(anchors(avatarImageView_).bottom).offset(2);
    // The name is centred, so the 80 points are shared by both sides: at least 40 stay free at the
    // right, enough for the close button's 28 points and its 8-point margin.
    anchors(playerNameLabel_).width.lessThanOrEqualTo(anchors(panel).width).offset(-80);
    // The real name takes both edges from the name above it, so a longer one is cut at that
    // label's width.
    anchors(playerRealName_).left.equalTo(anchors(playerNameLabel_).left);
    anchors(playerRealName_).right.equalTo(anchors(playerNameLabel_).right);
    anchors(playerRealName_).top.equalTo(anchors(playerNameLabel_).bottom).offset(2);
    anchors(playerRealName_).height.equalTo(anchors(playerNameLabel_).height);

    // The tag grid.
    playerColorNotesLabel_->setFont(Fonts::customFont(14));
    playerColorNotesLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    anchors(playerColorNotesLabel_).top.equalTo(anchors(playerRealName_).top);
    anchors(playerColorNotesLabel_).left.equalToSuperview().offset(12);
    container_->setFrameShape(QFrame::NoFrame);
    container_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    container_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The scroll area, its viewport and the grid are all made transparent, so that the note lying
    // beneath them can be seen when only one tag is shown.
    container_->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }")
                              + ChatListView::scrollerStyle());
    collectionView_ = new CollectionView;
    collectionView_->setObjectName(QStringLiteral("collectionView"));
    auto flow = std::make_shared<HorizontalFlow>();
    flow->itemSize = QSizeF(kTagSize, kTagSize);
    flow->minimumLineSpacing = 0;
    collectionView_->setCollectionViewLayout(flow);
    collectionView_->numberOfItems = [this] { return numberOfItems(); };
    collectionView_->makeItem = [this](int index) {
        auto* cell = new ColorNotesCell;
        // While editing, a cell's index is its tag. Otherwise the only cell has index 0 whatever
        // the tag is, so the tag comes from selectedIndex and no marker is drawn.
        if (isEditingColors_) {
            cell->selectedColor = index == selectedIndex;
            cell->setTag(index);
        } else {
            cell->selectedColor = false;
            cell->setTag(selectedIndex);
        }
        cell->applySelection();
        // The handler belongs to the cell, so it holds the popup weakly and does nothing once the
        // popup is gone.
        QPointer<PlayerNotePopupView> self(this);
        cell->onClick = [self, index] {
            if (self)
                self->selectColor(index);
        };
        return cell;
    };
    container_->setWidget(collectionView_);
    // The grid keeps the size reloadGrid gives it; a resizable widget would be fitted to the
    // viewport instead.
    container_->setWidgetResizable(false);
    anchors(container_).top.equalTo(anchors(playerRealName_).bottom);
    anchors(container_).left.equalToSuperview().offset(12);
    // Leaves room for the 38-point icon buttons, which end 10 points from the panel's edge.
    // reloadGrid subtracts the same 12 and 80 by hand, so these margins must change together with
    // it.
    anchors(container_).right.equalToSuperview().offset(-80);
    anchors(container_).bottom.equalTo(anchors(resetButton_).top);

    // Buttons.
    const auto iconButton = [this](BetButton* b, const QPixmap& image, void (PlayerNotePopupView::*action)()) {
        ButtonTitle t;
        t.font = Fonts::customFont(11);
        t.color = Qt::white;
        b->setAttributedTitle(t);
        b->setBgImage(image);
        b->setBordered(false);
        connect(b, &QAbstractButton::clicked, this, action);
    };
    iconButton(editCollectionViewButton_, SkinImages::editMacNoteColor(), &PlayerNotePopupView::editCollectionViewTapped);
    iconButton(editBtn_, SkinImages::macEditNote(), &PlayerNotePopupView::editTapped);
    resetButton_->setTitle(QStringLiteral("Clear All"), Qt::white, 15, 18);
    connect(resetButton_, &QAbstractButton::clicked, this, &PlayerNotePopupView::clearTapped);
    anchors(editCollectionViewButton_).size(38, 38);
    anchors(editCollectionViewButton_).right.equalTo(anchors(resetButton_).right);
    anchors(editCollectionViewButton_).top.equalTo(anchors(container_).top);
    anchors(editBtn_).size(38, 38);
    anchors(editBtn_).right.equalTo(anchors(editCollectionViewButton_).right);
    anchors(editBtn_).top.equalTo(anchors(editCollectionViewButton_).bottom).offset(4);
    anchors(resetButton_).size(76, 36);
    anchors(resetButton_).right.equalToSuperview().offset(-10);
    anchors(resetButton_).bottom.equalToSuperview().offset(-4);

    // The note.
    playerNoteAboveName_->setFont(Fonts::customFont(14));
    playerNoteAboveName_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    anchors(playerNoteAboveName_).top.equalTo(anchors(editBtn_).top);
    anchors(playerNoteAboveName_).left.equalTo(anchors(playerColorNotesLabel_).left);
    playerNoteDescription_->setFont(Fonts::customFont(14));
    playerNoteDescription_->setTextColor(Qt::white);
    playerNoteDescription_->setMaximumNumberOfLines(4);
    playerNoteDescription_->setLineBreakMode(LineBreakMode::WordWrapping);
    playerNoteDescription_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    anchors(playerNoteDescription_).top.equalTo(anchors(playerNoteAboveName_).bottom);
    anchors(playerNoteDescription_).left.equalTo(anchors(playerColorNotesLabel_).left);
    anchors(playerNoteDescription_).right.equalTo(anchors(resetButton_).left);

    // Close.
    // The close image fills the button (a main image would sit 8 points inside a 28-point box).
    closeBtn_->setBgImage(SkinImages::popupClose());
    closeBtn_->setTitle(QString());
    connect(closeBtn_, &QAbstractButton::clicked, this, &PlayerNotePopupView::hide);
    anchors(closeBtn_).size(28, 28);
    anchors(closeBtn_).top.equalToSuperview().offset(8);
    anchors(closeBtn_).right.equalToSuperview().offset(-8);

    reloadGrid();
}

// Without a player the text is empty; with one, a missing user or an empty note gives the "no
// note" text instead.
QString PlayerNotePopupView::noteText() const
{
    if (!player)
        return {};
    const auto user = UserManager::shared()->currentUser;
    const QString note = user ? user->playerNotes.note(player->playerID) : QString();
    return note.isEmpty() ? String::noPlayerNote() : note;
}

void PlayerNotePopupView::show(QWidget* view)
{
    if (!player)
        return;
    playerRealName_->setText(player->realName);
    playerNoteDescription_->setText(noteText());
    playerNameLabel_->setText(player->playerName);
    reloadGrid();
    QivPopup::show(view);
    // The avatar is the panel's sibling and half of it overlaps the panel, so it is brought to the
    // front again after each show.
    avatarImageView_->raise();
}

// Leaves the editing mode as well, so that the popup opens next time with the single tag and the
// note visible.
void PlayerNotePopupView::hide()
{
    QivPopup::hide();
    if (isEditingColors_) {
        isEditingColors_ = false;
        reloadGrid();
    }
}

void PlayerNotePopupView::updatePlayerNote() { playerNoteDescription_->setText(noteText()); }

void PlayerNotePopupView::editCollectionViewTapped()
{
    isEditingColors_ = !isEditingColors_;
    reloadGrid();
}

void PlayerNotePopupView::editTapped()
{
    if (onEditTapped)
        onEditTapped();
}

// Without a player nothing is sent, but the display is still reset and onClearTapped still called.
// That callback comes last, when the popup already shows its new state.
void PlayerNotePopupView::clearTapped()
{
    if (player) {
        PlayerNotesUpdates::sendNote(player->playerID, QString());
        PlayerNotesUpdates::sendColour(player->playerID, -1);
    }
    selectedIndex = 0;
    playerNoteDescription_->setText(noteText());
    reloadGrid();
    if (onClearTapped)
        onClearTapped();
}

void PlayerNotePopupView::selectColor(int item)
{
    // A click on the single tag changes nothing; editing starts with the button beside the grid.
    if (!isEditingColors_) {
        reloadGrid();
        return;
    }
    if (item < 0 || item >= kTagCount)
        return;
    selectedIndex = item;
    // The tag is the engine's before anyone is told to redraw.
    if (player)
        PlayerNotesUpdates::sendColour(player->playerID, selectedIndex);
    // This popup listens to the same event, so the post also runs its own updatePlayerNote.
    postNotification(NotificationNames::themeChanged);
    reloadGrid();
}

// Besides counting, this sets the opacity of the note and its heading, so a reload after a mode
// switch hides or shows them too. Both labels must exist before the grid first asks for its count.
int PlayerNotePopupView::numberOfItems() const
{
    const double alpha = isEditingColors_ ? 0 : 1;
    Animations::setOpacity(playerNoteAboveName_, alpha);
    Animations::setOpacity(playerNoteDescription_, alpha);
    return isEditingColors_ ? kTagCount : 1;
}

void PlayerNotePopupView::reloadGrid()
{
    // Nothing to lay out until setupView has made the grid.
    if (!collectionView_)
        return;
    // Reloaded before measuring, since the rows below are counted from the items of the current
    // mode.
    collectionView_->reloadData();
    // The grid is as wide as its place less 20 points kept clear on the right (for the scroller),
    // and as high as its rows.
    const double width = popupSize().width() - 12 - 80 - 20;
    const auto* flow = static_cast<HorizontalFlow*>(collectionView_->collectionViewLayout());
    // A row of n tags has n - 1 gaps, so one gap is added to the width before dividing by a tag
    // and its gap. At least one tag per row is assumed, which also keeps the next division from
    // being by zero.
    const int perRow = std::max(1, int((width + flow->minimumInteritemSpacing) / (kTagSize + flow->minimumInteritemSpacing)));
    // Rounds up to whole rows: 7 items at 3 per row give (7 + 2) / 3 = 3 rows, and a single item
    // gives 1.
    const int rows = (collectionView_->itemCount() + perRow - 1) / perRow;
    collectionView_->resize(int(width), int(rows * kTagSize + (rows - 1) * flow->minimumLineSpacing));
}

// Null before the grid is made, or when the grid has no such cell at the index.
ColorNotesCell* PlayerNotePopupView::item(int index) const
{
    return collectionView_ ? qobject_cast<ColorNotesCell*>(collectionView_->item(index)) : nullptr;
}

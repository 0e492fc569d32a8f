#pragma once

// The player's private notes on another player, over a table window: the player's avatar and
// two name lines, his colour tag with a button that opens the grid of all 12 tags, the note
// ("No player note." without one), a button that opens the table window's note editor, "Clear
// All" (note and tag removed) and a close button. The table window makes one popup for its life,
// sets the player and his tag before every showing and says what happens after an edit or a
// clear.
//
// A tag picked in the grid is sent to the room before the seats are told to redraw (themeChanged),
// so they show the new tag at once.

#include "widgets/BetButton.h"
#include "widgets/Cells.h"
#include "widgets/ImageViews.h"
#include "widgets/Labels.h"
#include "widgets/popups/QivPopup.h"

#include <QPointer>

#include <functional>
#include <memory>

class ColorNotesCell;
class QScrollArea;
struct Player;

class PlayerNotePopupView : public QivPopup {
    Q_OBJECT
public:
    static constexpr int kTagCount = 12;
    static constexpr double kTagSize = 40;

    explicit PlayerNotePopupView(const QSizeF& size);

    std::function<void()> onClearTapped;
    std::function<void()> onEditTapped;

    bool isEditingColors() const { return isEditingColors_; }
    int selectedIndex = 0; // the player's tag, 0..11; -1 from the engine when he has none
    std::shared_ptr<Player> player;

    // Nothing without a player; otherwise fills the names and the note, then shows.
    void show(QWidget* view) override;
    using QivPopup::show;
    void hide() override;

    // The note shown: empty without a player, "No player note." when he has none.
    QString noteText() const;
    void updatePlayerNote();

    void editCollectionViewTapped();
    void editTapped();
    void clearTapped();
    // A tag of the grid was picked (index in the grid).
    void selectColor(int item);

    // The grid: 12 tags while editing, else the one of selectedIndex.
    int numberOfItems() const;
    CollectionView* collectionView() const { return collectionView_; }
    ColorNotesCell* item(int index) const;

    LabelText* playerNameLabel() const { return playerNameLabel_; }
    LabelText* playerRealName() const { return playerRealName_; }
    LabelText* playerNoteDescription() const { return playerNoteDescription_; }
    LabelText* playerNoteAboveName() const { return playerNoteAboveName_; }
    LabelText* playerColorNotesLabel() const { return playerColorNotesLabel_; }
    AspectFillImage* avatarImageView() const { return avatarImageView_; }
    BetButton* editCollectionViewButton() const { return editCollectionViewButton_; }
    BetButton* editBtn() const { return editBtn_; }
    BetButton* closeBtn() const { return closeBtn_; }
    BetButton* resetButton() const { return resetButton_; }

protected:
    void setupView() override;

private:
    void reloadGrid();

    bool isEditingColors_ = false;
    QPointer<QScrollArea> container_;
    QPointer<CollectionView> collectionView_;
    QPointer<LabelText> playerColorNotesLabel_;
    QPointer<LabelText> playerNoteAboveName_;
    QPointer<AspectFillImage> avatarImageView_;
    QPointer<LabelText> playerNameLabel_;
    QPointer<LabelText> playerRealName_;
    QPointer<LabelText> playerNoteDescription_;
    QPointer<BetButton> editCollectionViewButton_;
    QPointer<BetButton> editBtn_;
    QPointer<BetButton> closeBtn_;
    QPointer<BetButton> resetButton_;
};

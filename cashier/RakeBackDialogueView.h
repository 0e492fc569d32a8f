#pragma once

#include "widgets/LabelRowView.h"
#include "widgets/popups/QivPopup.h"

#include <QList>

#include <memory>

struct Gift;
struct Ticket;
class Button;
class LabelText;
class QScrollArea;
class QVBoxLayout;

// The header strip of the bonus popup: three column titles.
class BonusesTopView : public LabelRowView {
    Q_OBJECT
public:
    explicit BonusesTopView(QWidget* parent = nullptr);
    LabelText* leftLabel() const { return leadingLabel(); }
    LabelText* middleLabel() const { return centreLabel(); }
    LabelText* rightLabel() const { return trailingLabel(); }
};

// One row of the bonus popup: a gift (its kind, amount and unlock button) or a ticket (name,
// value and how many the player holds).
class BonusCell : public BaseView {
    Q_OBJECT
public:
    explicit BonusCell(QWidget* parent = nullptr);

    void setGift(const std::shared_ptr<Gift>& gift);
    void setTicket(const std::shared_ptr<Ticket>& ticket);
    std::shared_ptr<Gift> gift() const { return gift_; }

    LabelText* availableLabel() const { return availableLabel_; }
    LabelText* valueLabel() const { return valueLabel_; }
    LabelText* typeLabel() const { return typeLabel_; }
    Button* unlockButton() const { return unlockButton_; }

protected:
    void setupView() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutRow();
    LabelText* availableLabel_ = nullptr;
    LabelText* valueLabel_ = nullptr;
    LabelText* typeLabel_ = nullptr;
    Button* unlockButton_ = nullptr;
    int type_ = 0;
    std::shared_ptr<Gift> gift_;
    std::shared_ptr<Ticket> ticket_;
};

// The bonus popup (340 x 280): the player's gifts in the selected currency (type 0), each with
// its unlock button, or his tournament tickets (type 1). Made once by the application delegate
// and toggled from the lobby header. An unlock goes to the room; its answer is shown in a
// message over the lobby, and the gifts' new list replaces the rows.
class RakeBackDialogueView : public QivPopup {
    Q_OBJECT
public:
    explicit RakeBackDialogueView(const QSizeF& size = QSizeF(340, 280));

    static constexpr int rowHeight = 50;
    int type = 0;
    // The amount of the unlock waiting for the room's answer; -1 when none.
    qint64 tappedUnlockGifts = -1;

    // Re-reads the player's gifts and tickets and titles the columns for the type.
    void refreshContent();
    QString titleText() const;
    Button* closeButton() const { return closeButton_; }
    BonusesTopView* bonusTopView() const { return bonusTopView_; }
    LabelText* emptyLabel() const { return emptyLabel_; }
    QList<BonusCell*> rows() const { return rows_; }

    // The room's events: the gifts renewed (giftsUpdated), an unlock answered
    // (giftUnlockResult).
    void reloadGifts();
    void checkGift(const Notification& notification);

protected:
    void setupView() override;

private:
    void updateEmptyText();
    void reloadRows();
    void unlock(BonusCell* cell);

    QList<std::shared_ptr<Gift>> gifts_;
    QList<std::shared_ptr<Ticket>> tickets_;
    BonusesTopView* bonusTopView_ = nullptr;
    LabelText* emptyLabel_ = nullptr;
    Button* closeButton_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QVBoxLayout* list_ = nullptr;
    QList<BonusCell*> rows_;
};

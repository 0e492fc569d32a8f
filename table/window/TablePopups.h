#pragma once

// What the table window shows over its table for a moment: the yes-or-no questions (add-on,
// rebuy, leaving while playing, showing the cards, folding when no fold is needed, buying in with
// the rest of the balance), the buy-in popup, the dealer's tipping popup, the note editor for
// another player, the tournament's re-entry offer and the toasts sliding in over the window.
//
// Built once with the window's view, the table view, the window's alert manager and a lookup of
// its table's model (a window that left its table finds none). It sends the answers' commands
// itself; leaving is the window's, asked for by leaveConfirmed(). The popups that have no parent
// while hidden are deleted with it; each is made the first time it is needed.

#include "engine/core/Currency.h"
#include "table/widgets/TableQuestionDelegate.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class AlertManager;
class BuyChipsPopup;
class DealerPopupView;
struct DealerStatus;
class PlayerNoteEditor;
class TableContainerView;
class TableQuestionPopup;
class QWidget;
class ActiveTableModel;
struct HandWinners;
struct AddonOffer;
struct BuyInRequest;
struct ShowCardsRequest;

class TablePopups : public QObject, public TableQuestionDelegate {
    Q_OBJECT
public:
    using ModelLookup = std::function<std::shared_ptr<const ActiveTableModel>()>;
    // Seconds of the winner toast, on the replay table and elsewhere, and of a toast's slide.
    static constexpr double kReplayWinnerToastSeconds = 1.0;
    static constexpr double kWinnerToastSeconds = 2.0;
    static constexpr double kToastSlideSeconds = 0.4;

    TablePopups(QWidget* root, TableContainerView* table, std::shared_ptr<AlertManager> alerts, ModelLookup model,
                QObject* parent);
    ~TablePopups() override;

    // The buy-chips button: the buy-in popup at a cash table, the add-on or rebuy question in a
    // tournament.
    void buyChipsTapped();
    // The buy-in flow with a countdown of `seconds`.
    void showBuyChips(int seconds);
    // Asks `type` about the window's table, without a countdown unless one is given.
    void showGamePopup(TableQuestionType type, std::optional<int> countdownSeconds = std::nullopt);
    // The leave question, while the player plays at the table (false: he does not, nothing asked).
    bool askToLeave();
    bool isLeaveQuestionShowing() const;

    // The room's offers and requests for the window's player.
    void buyInRequested(const BuyInRequest& request);
    void addonOffered(const AddonOffer& offer);
    void showCardsRequested(const ShowCardsRequest& request);
    // Offers the tournament's re-entry, for 30 seconds.
    void showReEntryAlert();

    // The dealer's popup and its tips; the popup follows the model's dealer status.
    void showDealerPopup();
    void tipUpgrade();
    void tipChange();
    void closeDealerButtonTapped();
    void dealerStatusChanged();

    // The note editor for another player, and the redraw after a note was cleared.
    void editPlayerNote(int playerID);
    void playerNoteCleared();

    // A message sliding in over the whole window, shown for `seconds`, sliding out; toasts do
    // not queue, a second one lies over the first.
    void showToast(const QString& text, double seconds);
    void showWinnerToast(const std::shared_ptr<HandWinners>& winners);

    // TableQuestionDelegate: the answers to the window's questions.
    void gamePopupFirstButtonTapped() override;
    void gamePopupSecondButtonTapped() override;
    void gamePopupThirdButtonTapped() override;

    TableQuestionPopup* gamePopup() const;
    BuyChipsPopup* buyChipsPopup() const;
    DealerPopupView* dealerPopUpView() const;
    PlayerNoteEditor* playerNoteEditor() const;

signals:
    // The player answered the leave question with yes.
    void leaveConfirmed();
    // A popup changed the model (an add-on offer): the window redraws its controls.
    void refreshRequested();

private:
    std::shared_ptr<const ActiveTableModel> model() const;
    // What a toast over the table is to leave readable, in the window's coordinates.
    QList<QRectF> toastKeepClear() const;
    // Gives the dealer popup the last status that came with a picture.
    void showLastDealerStatus() const;

    QWidget* root_;
    QPointer<TableContainerView> table_;
    std::shared_ptr<AlertManager> alerts_;
    ModelLookup model_;
    // Made on first use by their accessors.
    mutable QPointer<TableQuestionPopup> gamePopup_;
    mutable QPointer<BuyChipsPopup> buyChipsPopup_;
    mutable QPointer<DealerPopupView> dealerPopUpView_;
    // The last dealer status with a picture, for a dealer popup made after it came.
    std::shared_ptr<DealerStatus> lastDealerStatus_;
    Currency lastDealerCurrency_;
    QPointer<PlayerNoteEditor> playerNoteEditor_;
};

#pragma once

#include "widgets/popups/QivPopup.h"

#include <functional>
#include <memory>

class BetButton;
class LabelText;
struct LobbyTable;

// Original source: TournamentConfirmPopup.
// The confirmation a registration asks for: the heading, the tournament's name, the engine's
// text of what the entry takes (money or a ticket), and Cancel and Register. Register runs
// onRegister and closes the popup; Cancel (and Esc) only closes it.
class TourneyRegisterConfirmPopup : public QivPopup {
    Q_OBJECT
public:
    explicit TourneyRegisterConfirmPopup(const QSizeF& size);

    std::shared_ptr<LobbyTable> tourney;
    std::function<void()> onRegister;

    // Shows the tournament's name and confirmation text; tourney must be set.
    void fillRegisterPopup();

    LabelText* registerLabel() const { return registerLabel_; }
    LabelText* tourneyTitleLabel() const { return tourneyTitleLabel_; }
    LabelText* mainLabel() const { return mainLabel_; }
    BetButton* cancelButton() const { return cancelButton_; }
    BetButton* registerButton() const { return registerBtn_; }

public slots:
    void cancelTapped();
    void registerTapped();

protected:
    void setupView() override;
    virtual void setupLabels();
    virtual void setupButtons();

private:
    LabelText* registerLabel_;
    LabelText* tourneyTitleLabel_;
    LabelText* mainLabel_;
    BetButton* cancelButton_;
    BetButton* registerBtn_;
};

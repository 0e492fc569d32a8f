#pragma once

// The yes-or-no questions a table window asks over its table, and the answers' receiver.

// Which question the popup asks.
// Original name: MacGamePopupType.
enum class TableQuestionType {
    addon,             // take the tournament add-on
    rebuy,             // rebuy into the tournament, once or twice
    leaveTable,        // leave the table while playing
    showCards,         // show the hole cards at the end of a hand
    confirmFold,       // fold although folding is not needed
    buyRemainingFunds, // buy in with the whole remaining balance
};

// Receives the button the player pressed; reads the popup's type to know the question. For the
// add-on and rebuy the first button declines and the second accepts (the third takes two
// rebuys); for the other questions the second accepts and the first only closes.
// Original name: MacGamePopupDelegate.
class TableQuestionDelegate {
public:
    virtual ~TableQuestionDelegate() = default;
    virtual void gamePopupFirstButtonTapped() = 0;
    virtual void gamePopupSecondButtonTapped() = 0;
    virtual void gamePopupThirdButtonTapped() = 0;
};

#pragma once

// The one popup with which a table window asks its short questions (TableQuestionType): a title,
// a description line and a row of two or three answer buttons, optionally with a countdown of
// the seconds left to answer. It sends nothing itself: the answer goes to its delegate, the
// table window, which turns it into an engine command.

#include "table/widgets/TableQuestionDelegate.h"
#include "widgets/popups/QivPopup.h"

#include <QPointer>
#include <QSizeF>

#include <optional>

class Button;
class LabelText;
class QTimer;

// Original name: MacGamePopupView.
class TableQuestionPopup : public QivPopup {
    Q_OBJECT
public:
    explicit TableQuestionPopup(const QSizeF& size);
    ~TableQuestionPopup() override;

    // The panel size of each question.
    static QSizeF sizeFor(TableQuestionType type);

    // Asks `type` about table `tableID` over `view`, the answers going to `delegate`. With a
    // countdown the question goes away unanswered after that many seconds; a countdown below 1
    // has already run out, so nothing is shown and false is returned. Asked while another
    // question is up, the popup stays and shows the new one.
    bool showGamePopup(TableQuestionType type, int tableID, TableQuestionDelegate* delegate, QWidget* view,
                       std::optional<int> countdownSeconds = std::nullopt);

    std::optional<TableQuestionType> type() const { return type_; }
    std::optional<int> tableID() const { return tableID_; }
    TableQuestionDelegate* delegate() const { return del_; }
    // Seconds left to answer; negative once answered or run out. A negative value stops the
    // countdown and hides the popup.
    int visibleSeconds() const { return visibleSeconds_; }
    void setVisibleSeconds(int seconds);
    bool isCountingDown() const;

    LabelText* titleLabel() const { return title_; }
    LabelText* descLabel() const { return descLabel_; }
    Button* buttonOne() const { return buttonOne_; }
    Button* buttonTwo() const { return buttonTwo_; }
    Button* buttonThree() const { return buttonThree_; }
    // The row of the current question's buttons.
    QWidget* buttonStack() const { return stack_; }

    // The steps of a show, in the order showGamePopup runs them.
    void configurePopup();
    void removeButtonStack();
    void buildPopupContent();
    void startCountdown();
    void refreshPopupBackground();

public slots:
    // Esc answers as the first button does ("No", "No thanks").
    void dismiss() override;
    void buttonOneTapped();
    void buttonTwoTapped();
    void buttonThreeTapped();
    void timerTick();

private:
    void resizePanel(const QSizeF& size);
    void answered();
    void stopTimer();
    bool rebuyHasThirdButton() const;

    TableQuestionDelegate* del_ = nullptr;
    LabelText* title_;
    LabelText* descLabel_;
    Button* buttonOne_;
    Button* buttonTwo_;
    Button* buttonThree_;
    QPointer<QWidget> stack_;
    std::optional<int> tableID_;
    std::optional<TableQuestionType> type_;
    QTimer* timer_ = nullptr;
    int visibleSeconds_ = 0;
};

#pragma once

// The waiting list of a full table: the names queued on it and one button to join or leave the
// list, chosen by whether the logged-in player's name is on it. A second button in the corner
// asks the table window to collapse or expand the panel.

#include "widgets/BaseView.h"

#include <QStringList>

#include <optional>

class Button;
class LabelText;
class QScrollArea;
class QVBoxLayout;

class WaitingListView : public BaseView {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 30;

    explicit WaitingListView(QWidget* parent = nullptr);

    bool isShown() const { return isShown_; }
    std::optional<int> currentTableID() const { return currentTableID_; }
    void setCurrentTableID(std::optional<int> tableID) { currentTableID_ = tableID; }
    QStringList listArray() const { return listArray_; }
    void setListArray(const QStringList& names) { listArray_ = names; }

    // The button and the rows for the list as it is now.
    void refreshWaitingList();
    // The heading and the button in the language chosen.
    void localize() override;
    // Collapses (list and button transparent) or expands the panel; the title row stays.
    void toggleWaitingListPanel();

    LabelText* waitingListLabel() const { return waitingListLabel_; }
    Button* joinLeaveButton() const { return joinLeaveButton_; }
    Button* exitButton() const { return exitButton_; }
    QScrollArea* scroll() const { return scroll_; }
    // The names shown, one row each.
    QStringList rows() const;

public slots:
    void joinToggle();

signals:
    // The corner button; the table window collapses or expands the panel.
    void exitTapped();

protected:
    void setupView() override;

private:
    void buildPanel();
    void setupTable();
    bool userIsOnList() const;
    void setButtonTitle(const QString& text);

    bool isShown_ = true;
    std::optional<int> currentTableID_;
    QStringList listArray_;
    QScrollArea* scroll_ = nullptr;
    QWidget* tableView_ = nullptr;
    QVBoxLayout* rowsLayout_ = nullptr;
    LabelText* waitingListLabel_ = nullptr;
    Button* joinLeaveButton_ = nullptr;
    Button* exitButton_ = nullptr;
};

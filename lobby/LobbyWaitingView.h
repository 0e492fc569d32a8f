#pragma once

#include "widgets/BaseView.h"

#include <QPointer>
#include <QStringList>

#include <memory>

class Button;
class LabelText;
class VirtualTableView;
struct LobbyTable;

// The side panel's page with the waiting list of the selected ring table: the user names on the
// list and a Join / Leave button that puts the player on the list or takes him off it. The button
// works only while the table is full and the player has not opened it; after a click its title
// shows what was asked for at once, and the names follow the entry's next update.
class LobbyWaitingView : public BaseView {
    Q_OBJECT
public:
    static constexpr int rowHeight = 40;

    explicit LobbyWaitingView(QWidget* parent = nullptr);

    std::shared_ptr<LobbyTable> table() const { return table_; }
    void setTable(const std::shared_ptr<LobbyTable>& table) { table_ = table; }
    const QStringList& listArray() const { return listArray_; }

    void refreshPanel();
    void reloadNames();
    void joinToggle();
    void localize() override;

    Button* joinButton() const { return joinButton_; }
    LabelText* centerLabel() const { return centerLabel_; }
    LabelText* titleLabel() const { return titleLabel_; }
    VirtualTableView* tableView() const { return tableView_; }

protected:
    void setupView() override;

private:
    bool isOnList() const;
    QWidget* nameRow(int row, QWidget* reusable);

    VirtualTableView* tableView_ = nullptr;
    BaseView* topHeaderView_ = nullptr;
    LabelText* centerLabel_;
    LabelText* titleLabel_ = nullptr;
    Button* joinButton_;
    std::shared_ptr<LobbyTable> table_;
    QStringList listArray_;
};

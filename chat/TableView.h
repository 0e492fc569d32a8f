#pragma once

// The list of the lobby chat: a scroll view holding a one-column list without a header, whose
// rows come from a data source and whose row heights from an optional delegate. It keeps no
// rows of its own: every answer is asked of the data source or the delegate at that moment, and
// both are held weakly (the wrapper never keeps its owner alive; a gone owner counts as none).
// The owner reloads, moves on and scrolls the list through table(); the views of rows that left
// the screen are handed back to the data source to be filled again.

#include "chat/ChatListView.h"
#include "widgets/BaseView.h"

#include <QPointer>

#include <memory>
#include <optional>

struct Message;

// Where the rows come from: the messages shown (their count is the number of rows) and the view
// of each row: `reusable` (a view of the list no longer showing its row, or null) filled again
// for the row, or a new view. The list deletes a reusable view that is not answered. Row heights
// too: a source that has no opinion (nothing) leaves the row at 44 points.
class TableViewDatasource {
public:
    virtual ~TableViewDatasource() = default;
    virtual const QList<std::shared_ptr<Message>>& messages() const = 0;
    virtual QWidget* messageCell(int row, QWidget* reusable) = 0;
    virtual std::optional<double> heightForRow(int) { return std::nullopt; }
};

class TableView : public BaseView {
    Q_OBJECT
public:
    static constexpr double kDefaultRowHeight = 44;

    explicit TableView(QWidget* parent = nullptr);

    // It must be a QObject (the owner's view); it is held weakly.
    template <class T>
    void setDatasource(T* datasource)
    {
        datasourceObject_ = datasource;
        datasource_ = datasource;
    }
    TableViewDatasource* datasource() const { return datasourceObject_ ? datasource_ : nullptr; }

    // Rows never take a selection while this is false (the default, and the lobby's value).
    bool isSelectable = false;

    ChatListView* table() const { return table_; }
    // The answers the list gets.
    int numberOfRows() const;
    double heightOfRow(int row) const;
    QWidget* viewForRow(int row, QWidget* reusable = nullptr) const;

protected:
    void setupView() override;

private:
    ChatListView* table_;
    QPointer<QObject> datasourceObject_;
    TableViewDatasource* datasource_ = nullptr;
};

#pragma once

#include <QAbstractScrollArea>
#include <QHash>
#include <QList>
#include <QMargins>
#include <QPointer>

#include <functional>

// A one-column list of rows of one height that makes row views only for the rows it shows.
//
// The owner answers two questions: how many rows there are (numberOfRows) and which view shows
// a row (viewForRow, handed a view the table no longer shows, to be filled again, or null). Views
// that scroll out of sight are kept for the next rows that scroll in, so a list of any length
// holds about one screenful of row views. reloadData() asks again for every row on screen,
// reloadRows() for the changed rows among them.
//
// A mouse press on a row selects it at once (selectionIsChanging), before the button is
// released; a double click reports the row it hit (doubleClicked). The table keeps no colours of
// its own for the selection: the owner shows it while filling the rows.
class VirtualTableView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit VirtualTableView(QWidget* parent = nullptr);
    ~VirtualTableView() override;

    std::function<int()> numberOfRows;
    // The view of a row: `reusable` refilled, or a new view. The table owns the views.
    std::function<QWidget*(int row, QWidget* reusable)> viewForRow;

    int rowHeight() const { return rowHeight_; }
    void setRowHeight(int height);

    // Space around the viewport (an overlay along an edge that the rows should not pass under).
    using QAbstractScrollArea::setViewportMargins;

    // Space kept below the last row (the rows can scroll clear of an overlay).
    QMargins contentInsets() const { return insets_; }
    void setContentInsets(const QMargins& insets);

    // Asks for the number of rows and for every row on screen again.
    void reloadData();
    // Asks again for the rows from `first` to `last` (either order) that are on screen, and for no
    // other; the number of rows is unchanged.
    void reloadRows(int first, int last);
    // One row moved from `from` to `to` (the rows between shift by one): the views on screen go
    // with the rows they show, only a row that comes on screen is filled, and the moved row is
    // asked for again; the number of rows is unchanged.
    void moveRow(int from, int to);
    int rowCount() const { return rows_; }

    // The row under a point of the viewport, or -1.
    int rowAt(const QPoint& viewportPos) const;
    // The row of the last mouse press or double click, or -1 when it hit no row.
    int clickedRow() const { return clickedRow_; }
    int selectedRow() const { return selectedRow_; }
    void selectRow(int row);

    // The shown part of the list, in list coordinates (y from the top of the first row).
    QRect visibleRect() const;
    // The rows a rectangle of the list covers: first and count.
    std::pair<int, int> rowsInRect(const QRect& rect) const;
    // The view showing a row: null when the row is not on screen (none is made).
    QWidget* viewAtRow(int row) const;
    // How many row views exist, shown or kept for reuse.
    int rowViewCount() const { return int(shown_.size() + spare_.size()); }

    void scrollToRow(int row);

signals:
    void selectionIsChanging(int row);
    void doubleClicked(int row);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void updateScrollRange();
    // Places the views of the rows on screen; with `refill`, asks for every one of them again.
    // `refilled` is a view about to be filled again, whose place does not count in the shift.
    void layoutRows(bool refill, const QWidget* refilled = nullptr);

    int rowHeight_ = 44;
    int rows_ = 0;
    int clickedRow_ = -1;
    int selectedRow_ = -1;
    QMargins insets_;
    QHash<int, QPointer<QWidget>> shown_; // row -> view
    QList<QPointer<QWidget>> spare_;
};

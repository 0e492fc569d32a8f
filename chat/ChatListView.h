#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QHash>
#include <QList>
#include <QMargins>
#include <QPointer>

#include <functional>

// A one-column list of rows of their own heights, for the chat panels. The owner answers how
// many rows there are, how high each is and which view shows a row; the list has views only
// for the rows on screen, so a long history costs only its heights. A view whose row left the
// screen is handed back to the owner to be filled for the next row that comes in (the list
// keeps about a screenful of them), so a running log that adds a line and drops one at the
// top fills one view again instead of making one. Rows cannot be selected; clicks reach the
// row views.
class ChatListView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ChatListView(QWidget* parent = nullptr);
    ~ChatListView() override;

    // The thin scroller of the chat panels on their dark backgrounds (a style sheet).
    static QString scrollerStyle();

    std::function<int()> numberOfRows;
    std::function<double(int row)> heightOfRow; // 44 without it
    // The view of a row: `reusable` (a view no longer showing its row, or null) filled again, or
    // a new view. The list owns the views; a reusable view not answered is deleted.
    std::function<QWidget*(int row, QWidget* reusable)> viewForRow;

    // The list's own surface, drawn under the rows in one colour: the list then moves its rows by
    // copying what is drawn (a new line at the end paints only itself). Without one the list is
    // transparent and a move draws every row again.
    void setSurfaceColor(const QColor& color);

    // Space above the first row and below the last one.
    QMargins contentInsets() const { return insets_; }
    void setContentInsets(const QMargins& insets);

    // Asks again for the rows, their heights and the views on screen.
    void reloadData();
    // The owner's rows moved on as a running log does: `removed` rows left the top and `added`
    // rows came at the end, the others are unchanged. Their views stay and move with one scroll
    // of the list; only the new rows on screen get views (and paint). With `toEnd` the list
    // then shows its end, else the same rows as before.
    void rowsShifted(int removed, int added, bool toEnd);
    int rowCount() const { return int(tops_.size()) - 1; }
    // The top of a row in the list (insets included), and the list's whole height.
    double rowTop(int row) const;
    double rowHeight(int row) const;
    double contentHeight() const;

    // Scrolls so the last row's bottom (and the bottom inset) is in view.
    void scrollToEnd();
    // Scrolls as little as needed to bring the row into view.
    void scrollRowToVisible(int row);
    // Scrolls the list's top to y (clamped).
    void scrollToY(double y);
    double scrollY() const;

    // The view showing a row, when the row is on screen.
    QWidget* viewAtRow(int row) const;
    // The rows that have a view now.
    QList<int> rowsWithViews() const;
    // How many row views exist, shown or kept for reuse.
    int rowViewCount() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void updateScrollRange();
    // Places the views of the rows on screen and fills views for the rows that have none; with
    // `refill`, every row on screen is filled again (its own view handed back first).
    void layoutRows(bool refill = false);
    void dropViews();
    void moveRows(int dy);
    int rowAtY(double y) const;

    QList<double> tops_{0}; // top of each row, and the end after the last one (no insets)
    QMargins insets_;
    QHash<int, QPointer<QWidget>> views_;
    QList<QPointer<QWidget>> spare_; // hidden, for the rows that come on screen
    QColor surface_;
    bool shifting_ = false; // the list's rows and scroll are being moved together
};

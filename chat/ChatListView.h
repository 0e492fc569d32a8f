#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QHash>
#include <QList>
#include <QMargins>
#include <QPointer>

#include <functional>

// A one-column list of rows of their own heights, for the chat panels. The owner answers how
// many rows there are, how high each is and which view shows a row; the list makes views only
// for the rows on screen (a row scrolled out of sight loses its view, the next one to scroll in
// gets a new one), so a long history costs only its heights. Rows cannot be selected; clicks
// reach the row views.
class ChatListView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ChatListView(QWidget* parent = nullptr);
    ~ChatListView() override;

    // The thin scroller of the chat panels on their dark backgrounds (a style sheet).
    static QString scrollerStyle();

    std::function<int()> numberOfRows;
    std::function<double(int row)> heightOfRow; // 44 without it
    std::function<QWidget*(int row)> viewForRow; // a new view; the list owns it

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

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void updateScrollRange();
    void layoutRows();
    void moveRows(int dy);
    int rowAtY(double y) const;

    QList<double> tops_{0}; // top of each row, and the end after the last one (no insets)
    QMargins insets_;
    QHash<int, QPointer<QWidget>> views_;
    QColor surface_;
    bool shifting_ = false; // the list's rows and scroll are being moved together
};

/*
 * Keeps widgets only for the rows in the viewport and places them from the scroll bar's value.
 * Scrolling, resizing and data changes end in layoutRows or reloadRows, which ask viewForRow for
 * widgets and keep them by row in shown_; those that leave go to rows coming in or wait in spare_.
 * The row count is taken from the owner only in reloadData, so no row appears before the callbacks
 * are set and it is called. A row's viewport position is its list position minus the scroll value
 * plus the top inset.
 */
#include "widgets/VirtualTableView.h"

#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>

#include <utility>

VirtualTableView::VirtualTableView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setSingleStep(rowHeight_ / 2);
    viewport()->setAutoFillBackground(false);
}

VirtualTableView::~VirtualTableView() = default;

void VirtualTableView::setRowHeight(int height)
{
    // Stays at least 1 because rowsInRect and rowAt divide by it.
    rowHeight_ = qMax(1, height);
    verticalScrollBar()->setSingleStep(rowHeight_ / 2);
    updateScrollRange();
    layoutRows(true);
}

void VirtualTableView::setContentInsets(const QMargins& insets)
{
    insets_ = insets;
    updateScrollRange();
    layoutRows(false);
}

void VirtualTableView::reloadData()
{
    // The count and selection are settled before the range: a shorter list can make the scroll bar
    // clamp its value, which calls scrollContentsBy and lays rows out while updateScrollRange is
    // still running.
    rows_ = numberOfRows ? qMax(0, numberOfRows()) : 0;
    if (selectedRow_ >= rows_)
        selectedRow_ = -1;
    updateScrollRange();
    layoutRows(true);
}

void VirtualTableView::reloadRows(int first, int last)
{
    if (first > last)
        std::swap(first, last);
    // With rows 5 to 9 on screen, a request for 7 to 20 refills 7 to 9. With none on screen the
    // count is 0 and the loop does not run.
    const auto [shownFirst, shownCount] = rowsInRect(visibleRect());
    const int from = qMax(first, shownFirst);
    const int to = qMin(last, shownFirst + shownCount - 1);
    const int offset = verticalScrollBar()->value() - insets_.top();
    const int width = viewport()->width();
    for (int row = from; row <= to; ++row) {
        QPointer<QWidget> view = shown_.value(row);
        QWidget* made = viewForRow ? viewForRow(row, view) : nullptr;
        // A different or null answer means the old view was not reused. deleteLater waits for the
        // event loop, so a view whose own event led here outlives its handler.
        if (view && made != view) {
            view->hide();
            view->deleteLater();
        }
        if (!made) {
            shown_.remove(row);
            continue;
        }
        if (made->parentWidget() != viewport())
            made->setParent(viewport());
        shown_.insert(row, made);
        made->setGeometry(0, row * rowHeight_ - offset, width, rowHeight_);
        if (made->isHidden())
            made->show();
    }
}

void VirtualTableView::moveRow(int from, int to)
{
    if (from == to) {
        reloadRows(from, to);
        return;
    }
    // Rekeys into a new hash, since changing keys in place could overwrite a neighbour not yet
    // moved. Moving 2 to 5 turns rows 3, 4, 5 into 2, 3, 4; moving 5 to 2 turns 2, 3, 4 into 3, 4,
    // 5.
    QHash<int, QPointer<QWidget>> moved;
    const QPointer<QWidget> movedView = shown_.take(from);
    for (auto it = shown_.cbegin(); it != shown_.cend(); ++it) {
        int row = it.key();
        if (from < to && row > from && row <= to)
            --row;
        else if (from > to && row >= to && row < from)
            ++row;
        moved.insert(row, it.value());
    }
    if (movedView)
        moved.insert(to, movedView);
    shown_ = moved;
    // Places the views (the moved one is filled again below), makes spare those off screen, fills
    // a row come on screen.
    layoutRows(false, movedView);
    if (movedView)
        reloadRows(to, to);
}

void VirtualTableView::updateScrollRange()
{
    // Ten rows of 44 with a bottom inset of 60 make 500; in a viewport 300 high the value runs
    // from 0 to 200.
    const int content = rows_ * rowHeight_ + insets_.top() + insets_.bottom();
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(qMax(1, viewport()->height()));
    bar->setRange(0, qMax(0, content - viewport()->height()));
}

QRect VirtualTableView::visibleRect() const
{
    return QRect(0, verticalScrollBar()->value() - insets_.top(), viewport()->width(), viewport()->height());
}

std::pair<int, int> VirtualTableView::rowsInRect(const QRect& rect) const
{
    if (rows_ == 0 || rect.height() <= 0)
        return {0, 0};
    // With rows of 44, a top of 100 and a height of 200 reach y 299, giving rows 2 to 6, count 5.
    // Past the end, first becomes rows_ and last rows_ - 1, so the count is 0.
    const int first = qBound(0, rect.top() / rowHeight_, rows_);
    const int last = qBound(-1, (rect.bottom()) / rowHeight_, rows_ - 1);
    return {first, qMax(0, last - first + 1)};
}

int VirtualTableView::rowAt(const QPoint& viewportPos) const
{
    const int y = viewportPos.y() + verticalScrollBar()->value() - insets_.top();
    // Tested before dividing, because -10 / 44 truncates to 0 and would hit the first row.
    if (y < 0 || viewportPos.x() < 0 || viewportPos.x() >= viewport()->width())
        return -1;
    const int row = y / rowHeight_;
    return row < rows_ ? row : -1;
}

QWidget* VirtualTableView::viewAtRow(int row) const
{
    return shown_.value(row);
}

void VirtualTableView::selectRow(int row)
{
    selectedRow_ = row >= 0 && row < rows_ ? row : -1;
}

void VirtualTableView::scrollToRow(int row)
{
    if (row < 0 || row >= rows_)
        return;
    const QRect visible = visibleRect();
    // Scrolls the least that shows the whole row: without insets, row 10 of 44 ends at 484, so a
    // viewport 300 high at the top moves to 184. bottom() is the last pixel inside, hence the + 1
    // below.
    const int top = row * rowHeight_;
    if (top < visible.top())
        verticalScrollBar()->setValue(top + insets_.top());
    else if (top + rowHeight_ > visible.bottom() + 1)
        verticalScrollBar()->setValue(top + rowHeight_ - viewport()->height() + insets_.top());
}

void VirtualTableView::layoutRows(bool refill, const QWidget* refilled)
{
    const auto [first, count] = rowsInRect(visibleRect());
    const int offset = verticalScrollBar()->value() - insets_.top();
    const int width = viewport()->width();
    // Views of rows that left the screen are handed to the rows that came on it as they are:
    // hiding a view and showing it again costs more than filling it.
    QList<QPointer<QWidget>> leaving;
    bool together = !refill; // every view that stays goes the same way
    int shift = 0;
    for (auto it = shown_.begin(); it != shown_.end();) {
        if (!it.value()) {
            it = shown_.erase(it);
        } else if (it.key() < first || it.key() >= first + count) {
            leaving.append(it.value());
            it = shown_.erase(it);
        } else {
            if (it.value() != refilled) {
                // The distance this view still has to travel: after scrolling from 0 to 30 it is
                // -30 for each. One view with another distance, or none, rules out the common
                // scroll.
                const int dy = it.key() * rowHeight_ - offset - it.value()->y();
                together = together && dy != 0 && (shift == 0 || dy == shift);
                shift = dy;
            }
            ++it;
        }
    }
    // Rows that all shift by the same distance (a scroll, a row moved from or to off screen)
    // go by one scroll of the viewport: the backing store copies what it shows and paints only
    // the strip uncovered. Moving the views one by one would paint each of them again.
    if (together && shift != 0)
        viewport()->scroll(0, shift);
    for (int row = first; row < first + count; ++row) {
        QPointer<QWidget> view = shown_.value(row);
        if (!view || refill) {
            // A refilled row offers its own view first, then views that just left, then spares.
            // Entries whose view has been deleted are skipped, and null is passed on when none
            // remain.
            QWidget* reusable = view;
            while (!reusable && !leaving.isEmpty())
                reusable = leaving.takeFirst();
            while (!reusable && !spare_.isEmpty())
                reusable = spare_.takeLast();
            QWidget* made = viewForRow ? viewForRow(row, reusable) : nullptr;
            if (reusable && made != reusable) {
                reusable->hide();
                reusable->deleteLater();
            }
            if (!made) {
                shown_.remove(row);
                continue;
            }
            if (made->parentWidget() != viewport())
                made->setParent(viewport());
            view = made;
            shown_.insert(row, view);
        }
        // After a common scroll the kept views already stand here, so this moves only the others.
        view->setGeometry(0, row * rowHeight_ - offset, width, rowHeight_);
        if (view->isHidden())
            view->show();
    }
    for (const QPointer<QWidget>& view : std::as_const(leaving)) {
        if (!view)
            continue;
        view->hide();
        spare_.append(view);
    }
    // Keep at most a screenful of spares.
    while (spare_.size() > count + 2) {
        if (QWidget* w = spare_.takeFirst())
            w->deleteLater();
    }
}

void VirtualTableView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRange();
    layoutRows(false);
}

void VirtualTableView::scrollContentsBy(int, int)
{
    // The deltas are not needed, since positions come from the bar's value.
    layoutRows(false);
}

void VirtualTableView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    // A press on empty space sets this to -1 but leaves the selection as it was.
    clickedRow_ = rowAt(event->position().toPoint());
    event->accept();
    if (clickedRow_ < 0)
        return;
    selectedRow_ = clickedRow_;
    emit selectionIsChanging(clickedRow_);
}

void VirtualTableView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseDoubleClickEvent(event);
        return;
    }
    // Qt sends the second press of a double click here instead of to mousePressEvent, so no
    // selection is signalled again. A miss is reported as -1.
    clickedRow_ = rowAt(event->position().toPoint());
    event->accept();
    emit doubleClicked(clickedRow_);
}

void VirtualTableView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        event->accept();
    else
        QAbstractScrollArea::mouseReleaseEvent(event);
}

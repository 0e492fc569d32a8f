#include "chat/ChatListView.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

ChatListView::ChatListView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setStyleSheet(scrollerStyle());
}

QString ChatListView::scrollerStyle()
{
    return QStringLiteral("QScrollBar:vertical { width: 6px; background: transparent; margin: 2px 0; }"
                          " QScrollBar::handle:vertical { background: rgba(255, 255, 255, 90); border-radius: 3px; min-height: 16px; }"
                          " QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                          " QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }");
}

ChatListView::~ChatListView() = default;

void ChatListView::setSurfaceColor(const QColor& color)
{
    surface_ = color;
    // An opaque surface lets the window copy it when the rows move instead of drawing them again.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent, color.isValid() && color.alpha() == 255);
    viewport()->update();
}

void ChatListView::paintEvent(QPaintEvent* event)
{
    if (!surface_.isValid())
        return QAbstractScrollArea::paintEvent(event);
    QPainter p(viewport());
    p.fillRect(event->rect(), surface_);
}

void ChatListView::moveRows(int dy)
{
    if (dy == 0 || views_.isEmpty())
        return;
    viewport()->scroll(0, dy);
    if (!viewport()->testAttribute(Qt::WA_OpaquePaintEvent))
        return;
    // The copy takes what is drawn, also where a rounded ancestor's mask leaves the list unseen:
    // that part of the copy is drawn again where it landed.
    QRegion unseen;
    for (QWidget* w = viewport()->parentWidget(); w && !w->isWindow(); w = w->parentWidget()) {
        if (w->mask().isEmpty())
            continue;
        const QPoint at = viewport()->mapTo(w, QPoint(0, 0));
        unseen += (QRegion(QRect(at, viewport()->size())) - w->mask()).translated(-at);
    }
    if (!unseen.isEmpty())
        viewport()->update(unseen.translated(0, dy) & viewport()->rect());
}

void ChatListView::setContentInsets(const QMargins& insets)
{
    insets_ = insets;
    updateScrollRange();
    layoutRows();
}

double ChatListView::rowTop(int row) const
{
    if (row < 0 || row >= rowCount())
        return 0;
    return insets_.top() + tops_.at(row);
}

double ChatListView::rowHeight(int row) const
{
    if (row < 0 || row >= rowCount())
        return 0;
    return tops_.at(row + 1) - tops_.at(row);
}

double ChatListView::contentHeight() const { return insets_.top() + tops_.last() + insets_.bottom(); }

void ChatListView::reloadData()
{
    const int n = numberOfRows ? std::max(0, numberOfRows()) : 0;
    tops_.clear();
    tops_.reserve(n + 1);
    double y = 0;
    tops_.append(y);
    for (int r = 0; r < n; ++r) {
        const double h = heightOfRow ? heightOfRow(r) : 44.0;
        y += (std::isfinite(h) && h > 0) ? h : 0.0;
        tops_.append(y);
    }
    updateScrollRange();
    layoutRows(true);
}

void ChatListView::rowsShifted(int removed, int added, bool toEnd)
{
    const int before = rowCount();
    const int n = numberOfRows ? std::max(0, numberOfRows()) : 0;
    if (removed < 0 || added < 0 || removed > before || n != before - removed + added || !viewForRow) {
        reloadData();
        if (toEnd)
            scrollToEnd();
        return;
    }
    // The rows kept keep their heights; the new ones are asked.
    const double removedHeight = tops_.at(removed);
    QList<double> tops;
    tops.reserve(n + 1);
    for (int r = removed; r <= before; ++r)
        tops.append(tops_.at(r) - removedHeight);
    double y = tops.last();
    for (int r = before - removed; r < n; ++r) {
        const double h = heightOfRow ? heightOfRow(r) : 44.0;
        y += (std::isfinite(h) && h > 0) ? h : 0.0;
        tops.append(y);
    }
    tops_ = std::move(tops);
    QHash<int, QPointer<QWidget>> views;
    for (auto it = views_.cbegin(); it != views_.cend(); ++it) {
        if (!it.value())
            continue;
        if (it.key() < removed)
            spare_.append(it.value()); // filled again for a new row below
        else
            views.insert(it.key() - removed, it.value());
    }
    views_ = std::move(views);

    const double scrolledBefore = scrollY();
    shifting_ = true;
    updateScrollRange();
    if (toEnd)
        scrollToEnd();
    else
        scrollToY(scrolledBefore - removedHeight);
    shifting_ = false;
    // The kept views all move by the same distance: the rows gone above and the scroll.
    moveRows(int(std::lround(scrolledBefore - removedHeight - scrollY())));
    layoutRows();
}

void ChatListView::updateScrollRange()
{
    const int overflow = int(std::ceil(contentHeight())) - viewport()->height();
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setRange(0, std::max(0, overflow));
}

double ChatListView::scrollY() const { return verticalScrollBar()->value(); }

void ChatListView::scrollToY(double y) { verticalScrollBar()->setValue(int(std::lround(y))); }

void ChatListView::scrollToEnd() { verticalScrollBar()->setValue(verticalScrollBar()->maximum()); }

void ChatListView::scrollRowToVisible(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    const double top = rowTop(row);
    const double bottom = top + rowHeight(row);
    const double y = scrollY();
    if (top < y)
        scrollToY(top);
    else if (bottom > y + viewport()->height())
        scrollToY(bottom - viewport()->height());
}

int ChatListView::rowAtY(double y) const
{
    // The last row whose top is at or above y.
    const double inList = y - insets_.top();
    const auto it = std::upper_bound(tops_.cbegin(), tops_.cend() - 1, inList);
    return std::clamp(int(it - tops_.cbegin()) - 1, 0, std::max(0, rowCount() - 1));
}

void ChatListView::dropViews()
{
    for (const auto& v : std::as_const(views_))
        delete v.data();
    views_.clear();
    for (const auto& v : std::as_const(spare_))
        delete v.data();
    spare_.clear();
}

void ChatListView::layoutRows(bool refill)
{
    const int n = rowCount();
    if (n == 0 || !viewForRow) {
        dropViews();
        return;
    }
    const double y = scrollY();
    const double h = viewport()->height();
    const int first = rowAtY(y);
    // A row is placed at its rounded top: one whose top rounds to the last pixel row shows there.
    const int last = rowAtY(y + std::max(0.0, h - 0.5));
    // Views of rows that left the screen are kept to be filled again; refilled rows hand back
    // their own view first.
    QHash<int, QPointer<QWidget>> own;
    for (auto it = views_.begin(); it != views_.end();) {
        if (!it.value()) {
            it = views_.erase(it);
        } else if (it.key() < first || it.key() > last) {
            spare_.append(it.value());
            it = views_.erase(it);
        } else if (refill) {
            own.insert(it.key(), it.value());
            it = views_.erase(it);
        } else {
            ++it;
        }
    }
    spare_.removeAll(nullptr);
    const int width = viewport()->width();
    for (int r = first; r <= last; ++r) {
        QPointer<QWidget> v = views_.value(r);
        if (!v) {
            // The view that left last is likely still shown: filled again, it only moves.
            QWidget* reusable = own.take(r);
            if (!reusable && !spare_.isEmpty())
                reusable = spare_.takeLast();
            QWidget* made = viewForRow(r, reusable);
            if (reusable && made != reusable)
                delete reusable;
            if (!made)
                continue;
            if (made->parentWidget() != viewport())
                made->setParent(viewport());
            v = made;
            views_.insert(r, v);
        }
        const QRect frame(0, int(std::lround(rowTop(r) - y)), width, int(std::lround(rowHeight(r))));
        if (v->geometry() != frame)
            v->setGeometry(frame);
        if (v->isHidden())
            v->show();
    }
    for (const auto& v : std::as_const(own))
        if (v)
            spare_.append(v);
    // The views kept aside are hidden; about a screenful of them is enough.
    for (const auto& v : std::as_const(spare_))
        if (v && !v->isHidden())
            v->hide();
    const qsizetype keep = qsizetype(last - first + 1) + 2;
    while (spare_.size() > keep)
        delete spare_.takeFirst().data();
}

QWidget* ChatListView::viewAtRow(int row) const { return views_.value(row).data(); }

int ChatListView::rowViewCount() const
{
    int count = 0;
    for (const auto& v : views_)
        count += v ? 1 : 0;
    for (const auto& v : spare_)
        count += v ? 1 : 0;
    return count;
}

QList<int> ChatListView::rowsWithViews() const
{
    QList<int> rows = views_.keys();
    std::sort(rows.begin(), rows.end());
    return rows;
}

void ChatListView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRange();
    layoutRows();
}

void ChatListView::scrollContentsBy(int, int dy)
{
    if (shifting_)
        return;
    // The views on screen move together (the list's surface moves along where it can), then
    // the rows that came into view get theirs.
    moveRows(dy);
    layoutRows();
}

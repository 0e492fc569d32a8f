/*
 * Paints one history row from text that is shaped once and kept. configureTransaction turns the
 * transaction into a Look and compares it with the last one; only a difference discards the shaped
 * lines and asks for a repaint. The shaping itself waits for paintEvent, so several changes before
 * one paint cost a single shaping. The column positions are computed from the row's size with the
 * header's constants, which keeps the texts under their titles. setTransaction only stores, so
 * configureTransaction has to follow it.
 */
#include "cashier/CashierHistoryCell.h"

#include "cashier/CashierLabelView.h"
#include "engine/core/Strings.h"
#include "engine/skin/Skin.h"
#include "widgets/Buttons.h"
#include "widgets/Labels.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr double kFontSize = 10;
constexpr int kDateLines = 2;
constexpr double kStatusHeight = 18;
constexpr double kPendingLift = 10;   // the state of a pending withdrawal sits this much above the middle
constexpr double kCancelOverhang = 6; // the cancel button is this much wider than the state on each side
constexpr double kTextPadding = 2;    // on either side of a text, inside its column

// A span from `from`, `length` long, on whole pixels: each end rounded on its own.
std::pair<int, int> onPixels(double from, double length)
{
    // Rounding the ends rather than the length keeps neighbouring spans on a common pixel edge.
    // From 8.4 with length 77.4 the ends are 8 and 86 (85.8 rounded), so the width is 78, where
    // rounding the length alone would give 77. A negative length gives width 0.
    const long lo = std::lround(from);
    const long hi = std::lround(from + length);
    return {int(lo), int(std::max(0L, hi - lo))};
}

QRect rectOf(double x, double y, double width, double height)
{
    const auto [left, w] = onPixels(x, width);
    const auto [top, h] = onPixels(y, height);
    return QRect(left, top, w, h);
}

// The lines a column shows of `text` in `width`, broken as a label in that column breaks them.
QStringList linesOf(const QString& text, const QFont& font, double width, bool wrap, int maxLines)
{
    // Columns that don't wrap pass a width of 0 instead of their own; their overlong text is cut
    // by the clip in paintEvent.
    return labelLines(text, font, wrap ? width : 0, LineBreakMode::WordWrapping, maxLines);
}

} // namespace

// Holds everything the row's texts and its button depend on, so comparing two Looks is enough to
// tell whether they must change. The texts are already localized, so a change of language shows up
// as a difference too.
CashierHistoryCell::Look CashierHistoryCell::lookOf(const Transaction& t)
{
    return {String::newLineInsteadOfSpace(t.dateText()), t.typeText(), t.amountText(), t.statusText(),
            t.status == wire::TransactionStatus::pending};
}

std::array<QRect, CashierHistoryCell::columnCount> CashierHistoryCell::columnRects(const QSize& size, bool withdrawalPending)
{
    // As the header lays its columns out, each edge on the pixel nearest to it.
    using H = CashierLabelView;
    const double w = size.width();
    const double h = size.height();
    // In a row 390 wide the date runs from 8 to 86 (a fifth is 78), the type from 94 to 211, and
    // the amount starts at 219. The status is placed from the right edge instead: 390 - 46 - 40 =
    // 304.
    const double dateX = H::columnGap;
    const double typeX = dateX + H::dateShare * w + H::columnGap;
    const double amountX = typeX + H::typeShare * w + H::columnGap;
    // In a row 50 high the state starts at 25 - 9 = 16, or at 6 when it is lifted to make room for
    // the cancel button.
    const double statusY = h / 2 - kStatusHeight / 2 - (withdrawalPending ? kPendingLift : 0);
    return {rectOf(dateX, 0, H::dateShare * w, h), rectOf(typeX, 0, H::typeShare * w, h), rectOf(amountX, 0, H::amountShare * w, h),
            rectOf(w - H::statusCentreFromRight - H::statusWidth / 2, statusY, H::statusWidth, kStatusHeight)};
}

QRect CashierHistoryCell::cancelRect(const QSize& size)
{
    const double w = size.width();
    const double statusLeft = w - CashierLabelView::statusCentreFromRight - CashierLabelView::statusWidth / 2;
    // The button starts exactly where the lifted state ends: in a row 50 high, 25 + 9 - 10 = 24,
    // so it covers 24 to 42. If the lift changes, both move together.
    const double statusBottom = size.height() / 2.0 + kStatusHeight / 2 - kPendingLift;
    return rectOf(statusLeft - kCancelOverhang, statusBottom, CashierLabelView::statusWidth + 2 * kCancelOverhang, kStatusHeight);
}

CashierHistoryCell::CashierHistoryCell(QWidget* parent) : BaseView(parent) {}

CashierHistoryCell::~CashierHistoryCell() = default;

void CashierHistoryCell::setupView()
{
    setBackgroundColor(Colors::greyDarkBg());
    font_ = Fonts::customFont(kFontSize);
    // Measured once, since the font stays the same for the life of the row; paintEvent places its
    // baselines from these two values.
    const QFontMetricsF fm(font_);
    lineHeight_ = fm.height();
    ascent_ = fm.ascent();
    cancelWithdraw_ = new Button(this);
    cancelWithdraw_->setObjectName(QStringLiteral("cancelWithdraw"));
    cancelWithdraw_->applyType(ButtonKind::destructive);
    cancelWithdraw_->setTitle(String::cancel(), Qt::white, 10, 18);
    cancelWithdraw_->animate = false;
    cancelWithdraw_->hide();
}

void CashierHistoryCell::configureTransaction()
{
    if (!transaction_)
        return;
    Look look = lookOf(*transaction_);
    // Rows are filled again on every reload, often with the same content; stopping here keeps the
    // shaped lines and saves the repaint.
    if (look == look_)
        return;
    look_ = std::move(look);
    shapedValid_ = false;
    cancelWithdraw_->setGeometry(cancelRect(size()));
    cancelWithdraw_->setVisible(look_.withdrawalPending);
    update();
}

// The currency is read at the moment of the click, so a reused row cancels for the transaction it
// shows now. False when the row has no transaction, no callback is set, or the callback sent
// nothing.
bool CashierHistoryCell::cancelTapped()
{
    return transaction_ && onCancel && onCancel(transaction_->currencyID);
}

void CashierHistoryCell::localize()
{
    // The button's title is not part of the Look, so it is renewed separately from the texts.
    cancelWithdraw_->setTitle(String::cancel(), Qt::white, 10, 18);
    configureTransaction();
}

void CashierHistoryCell::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    // The line breaks and column positions depend on the size, so the shaped lines can't be kept.
    shapedValid_ = false;
    cancelWithdraw_->setGeometry(cancelRect(size()));
}

void CashierHistoryCell::shapeColumns()
{
    const std::array<QRect, columnCount> rects = columnRects(size(), look_.withdrawalPending);
    // In the order of the Column enum, which is also the order of columnRects; the three must
    // change together.
    const QString* texts[columnCount] = {&look_.date, &look_.type, &look_.amount, &look_.status};
    for (int c = 0; c < columnCount; ++c) {
        Shaped& s = shaped_[size_t(c)];
        s.rect = rects[size_t(c)];
        s.lines.clear();
        const double width = s.rect.width() - 2 * kTextPadding;
        for (const QString& line : linesOf(*texts[c], font_, width, c == date, c == date ? kDateLines : 0))
            s.lines.append(ShapedLine::shape(line, font_, this, layoutDirection()));
    }
    shapedValid_ = true;
}

void CashierHistoryCell::paintEvent(QPaintEvent* event)
{
    BaseView::paintEvent(event);
    if (!shapedValid_)
        shapeColumns();
    const auto& palette = Skin::current().palette;
    const QColor text = palette ? palette->textColor : QColor(Qt::white);
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font_);
    for (int c = 0; c < columnCount; ++c) {
        const Shaped& s = shaped_[size_t(c)];
        // Columns outside the area to repaint are skipped, which matters when only a strip of the
        // row is uncovered.
        if (s.lines.isEmpty() || !event->rect().intersects(s.rect))
            continue;
        // Each text is cut at its column, as a label of the column's size would be.
        p.setClipRect(s.rect);
        p.setPen(c == status ? Colors::inactiveText() : text);
        const QRectF bounds = QRectF(s.rect).adjusted(kTextPadding, 0, -kTextPadding, 0);
        const double top = bounds.y() + (bounds.height() - lineHeight_ * double(s.lines.size())) / 2;
        for (qsizetype i = 0; i < s.lines.size(); ++i) {
            const ShapedLine& line = s.lines[i];
            // The state is aligned right and the others left, so a state that is too wide loses
            // its beginning at the clip, the others their end.
            const double x = c == status ? bounds.right() - line.width : bounds.x();
            line.draw(p, x, top + double(i) * lineHeight_ + ascent_);
        }
    }
}

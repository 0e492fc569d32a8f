/*
 * Lays out and fills one row of the hand history, and works out how high such a row must be.
 * setHistory keeps the record, turns its card text into cards_, fills the label and reloads the
 * card strip, which reads cards_ through callbacks. A resize fills the label again, because both
 * the wrapping and the number of lines shown follow from the row's size. heightFor and fillLabel
 * measure with the same font and the same textWidthFor, so a row given the height from heightFor
 * has room for its whole text; change one and the other must follow.
 */
#include "table/window/HandHistoryCell.h"

#include "engine/core/Strings.h"
#include "engine/skin/Skin.h"
#include "engine/table/Card.h"
#include "engine/table/GameTypes.h"
#include "table/widgets/ClickThroughCollectionView.h"
#include "table/widgets/OverlapCollectionViewLayout.h"
#include "table/widgets/PlayerCardCell.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"
#include "widgets/ViewExtensions.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {
constexpr double panelInset = 7;
constexpr double labelLeft = 8;
constexpr double cardsWidth = 90;
constexpr double labelPadding = 4; // the label draws its text 2 in from either side
constexpr double textGap = 4;      // between the text and the cards

// `text` broken into the lines that fit `width` (explicit line breaks kept).
QStringList wrapped(const QString& text, const QFont& font, double width)
{
    QStringList out;
    for (const QString& para : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(para, font);
        QTextOption option;
        // A word longer than the line is split instead of running on under the cards.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        int lines = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width has to be set before the line is asked for its length, since the width
            // decides how much text the line takes.
            line.setLineWidth(width);
            // Trimming drops the space left at the point where the line was broken.
            out.append(para.mid(line.textStart(), line.textLength()).trimmed());
            ++lines;
        }
        layout.endLayout();
        // A paragraph that gave no line still adds an empty one, so it counts in the row's height.
        // The result therefore has at least one entry, even for empty text.
        if (lines == 0)
            out.append(QString());
    }
    return out;
}
} // namespace

HandHistoryCell::HandHistoryCell(QWidget* parent) : BaseView(parent) {}

void HandHistoryCell::setupView()
{
    containerView_ = BaseView::make<BaseView>();
    containerView_->setParent(this);
    anchors(containerView_).pinEdgesToSuperview(panelInset);
    roundCorners(containerView_, 10);

    label_ = new LabelText(containerView_);
    label_->setObjectName(QStringLiteral("handHistoryLabel"));
    label_->setMaximumNumberOfLines(0);
    // Presses on the text go through to what lies beneath, so the label does not get in the way of
    // choosing the row.
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    anchors(label_).centerY.equalToSuperview();
    anchors(label_).left.equalToSuperview().offset(labelLeft);
    // The text is fitted beside the cards (fillLabel); never under them.
    anchors(label_).right.lessThanOrEqualToSuperview().offset(-cardsWidth);

    separatorView_ = BaseView::make<BaseView>();
    separatorView_->setParent(this);
    separatorView_->setBackgroundColor(QColor(255, 255, 255, int(0.6 * 255)));
    anchors(separatorView_).bottom.equalToSuperview();
    anchors(separatorView_).left.equalTo(anchors(containerView_).left);
    anchors(separatorView_).right.equalTo(anchors(containerView_).right);
    anchors(separatorView_).height.equalTo(0.65);

    // Comes after the label is made and placed, because the card strip is anchored to the label's
    // top.
    setupCards();
    // Paints a selection that was set before the panel existed; setSelected could only store it
    // then.
    setSelected(selected_);
}

void HandHistoryCell::setupCards()
{
    auto layout = std::make_shared<OverlapCollectionViewLayout>();
    layout->centerYDiff = 8;
    layout->preferredSize = QSizeF(19, 38);
    cardsCV_ = new ClickThroughCollectionView(containerView_);
    cardsCV_->setObjectName(QStringLiteral("handHistoryCards"));
    cardsCV_->setCollectionViewLayout(layout);
    // Count and cells are read from cards_ at the time of the call, so changing the cards takes a
    // new list followed by reloadData.
    cardsCV_->numberOfItems = [this] { return int(cards_.size()); };
    cardsCV_->makeItem = [this](int index) -> BaseCollectionCell* {
        auto* cell = new PlayerCardCell();
        cell->useBigCards = true;
        if (index >= 0 && index < cards_.size())
            cell->card = cards_.at(index);
        cell->updateCardCell();
        return cell;
    };
    anchors(cardsCV_).right.equalToSuperview();
    anchors(cardsCV_).top.equalTo(anchors(label_).top);
    anchors(cardsCV_).bottom.equalToSuperview();
    anchors(cardsCV_).width.equalTo(cardsWidth);
}

void HandHistoryCell::setSelected(bool selected)
{
    selected_ = selected;
    if (containerView_)
        containerView_->setBackgroundColor(selected ? Colors::greyDarkBg() : Colors::greyBgLight());
}

// Wraps and shortens the plain text first and escapes it last. With a width of 0 only the text's
// own line breaks are used and nothing is cut.
QString HandHistoryCell::rowText(const HandHistory& h, const QFont& font, double width, int maxLines)
{
    // Outside text: escaped before it becomes part of the rich text.
    const QString newLine = QStringLiteral("<br>");
    const QString number = QString::number(h.handNumber) + QStringLiteral(",");
    const QString game = Variant2(h.variant).getStringName() + QStringLiteral(", ");
    const QString text = h.detailsText();
    QStringList details = width > 0 ? wrapped(text, font, width) : text.split(QLatin1Char('\n'));
    if (width > 0 && maxLines > 0) {
        const QFontMetricsF metrics(font);
        const int room = std::max(1, maxLines - 2);
        if (details.size() > room) {
            // The rest of the result on the last line there is room for, cut with an ellipsis.
            const QString rest = details.mid(room - 1).join(QLatin1Char(' '));
            details = details.mid(0, room - 1);
            details.append(metrics.elidedText(rest, Qt::ElideRight, width));
        }
    }
    // Escaping waits until the text is measured and cut; otherwise an entity such as &amp; would
    // be measured at its written length and could be cut in half.
    for (QString& line : details)
        line = line.toHtmlEscaped();
    const QString first = number + newLine;
    const QString second = game.toHtmlEscaped() + newLine + details.join(newLine);
    // The three values go in with a single arg call, so a %1 or %2 inside the result text is not
    // taken for a placeholder.
    return QStringLiteral("<span style=\"color:#ffffff\">%1</span><span style=\"color:%2\">%3</span>")
        .arg(first, QColor(Qt::gray).name(), second);
}

// For a row 300 wide the panel is 286, and 286 - 8 - 90 - 4 - 4 leaves 180 for the text. The lower
// limit of 1 matters because rowText takes a width of 0 as a wish not to wrap at all.
double HandHistoryCell::textWidthFor(double cellWidth)
{
    const double panel = cellWidth - 2 * panelInset;
    return std::max(1.0, panel - labelLeft - cardsWidth - labelPadding - textGap);
}

double HandHistoryCell::textWidth() const { return textWidthFor(width()); }

int HandHistoryCell::heightFor(const HandHistory& h, double cellWidth)
{
    // The number, the game, and the result as it wraps.
    const QFont font = Fonts::customFont(11);
    const qsizetype lines = 2 + wrapped(h.detailsText(), font, textWidthFor(cellWidth)).size();
    const QFontMetricsF metrics(font);
    // With 4 lines of 14 each this gives 56 + 14 + 2 = 72. textLines then finds a panel of 58 and
    // again 4 lines, so nothing is cut.
    return int(std::ceil(double(lines) * std::max(metrics.height(), metrics.lineSpacing()) + 2 * panelInset + 2));
}

int HandHistoryCell::textLines() const
{
    const double panel = height() - 2 * panelInset;
    // Three is the least rowText fills: the number, the game and one line of the result.
    return std::max(3, int(panel / QFontMetricsF(Fonts::customFont(11)).height()));
}

void HandHistoryCell::fillLabel()
{
    // A resize can bring a call here before there is a label or a record.
    if (!label_ || !history_)
        return;
    const QFont font = Fonts::customFont(11);
    label_->setFont(font);
    label_->setAttributedText(rowText(*history_, font, textWidth(), textLines()));
    // The whole result, also when the row shows it cut.
    setToolTip(QStringLiteral("%1, %2, %3").arg(QString::number(history_->handNumber),
                                                Variant2(history_->variant).getStringName(), history_->details));
}

void HandHistoryCell::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    fillLabel();
}

void HandHistoryCell::setHistory(const std::optional<HandHistory>& history)
{
    history_ = history;
    // Rows are reused, so the cards of the hand shown before are dropped first, also when there is
    // no new record. The reload at the end then empties the strip.
    cards_.clear();
    if (history_) {
        for (const QString& text : history_->cards.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            cards_.append(Card::fromText(text));
        fillLabel();
    }
    if (cardsCV_)
        cardsCV_->reloadData();
}

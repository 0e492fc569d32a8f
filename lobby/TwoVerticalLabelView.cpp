/*
 * Stacks two one-line labels and fits the lower one to the width. The setters keep the optional
 * text as given and show an absent one as empty. fitBottom() chooses the lower label's font and
 * line count, and placeLabels() reads both to work out the heights, so the fitting has to come
 * first.
 */
#include "lobby/TwoVerticalLabelView.h"

#include "engine/skin/Skin.h"
#include "widgets/Labels.h"

#include <QFontMetricsF>
#include <QStringList>

#include <algorithm>
#include <cmath>

TwoVerticalLabelView::TwoVerticalLabelView(QWidget* parent)
    : BaseView(parent), topLabel_(new LabelText(QStringLiteral("Top"), this)),
      bottomLabel_(new LabelText(QStringLiteral("Bottom"), this))
{
    for (LabelText* l : {topLabel_, bottomLabel_}) {
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        l->setMaximumNumberOfLines(1);
        l->setLineBreakMode(LineBreakMode::TruncatingTail);
    }
    bottomLabel_->setTextColor(QColor(0x8E, 0x8E, 0x93)); // the system's grey
    bottomLabel_->setFont(Fonts::customFont(bottomSize));
}

void TwoVerticalLabelView::setupView() { placeLabels(); }

// No new placing is needed here: the upper label's height comes from its font, not from its text.
void TwoVerticalLabelView::setTopText(const std::optional<QString>& text)
{
    topText_ = text;
    if (topLabel_->text() != text.value_or(QString())) // setting a label lays it out again
        topLabel_->setText(text.value_or(QString()));
}

void TwoVerticalLabelView::setBottomText(const std::optional<QString>& text)
{
    bottomText_ = text;
    if (bottomLabel_->text() != text.value_or(QString())) {
        bottomLabel_->setText(text.value_or(QString()));
        fitBottom();
        placeLabels();
    }
}

void TwoVerticalLabelView::fitBottom()
{
    if (width() <= 0)
        return; // placed later: its resize fits it
    const QString text = bottomLabel_->text();
    const double room = width() - 4; // a label draws 2 points inside each side
    const auto oneLine = [&text, room](const QFont& f) { return QFontMetricsF(f).horizontalAdvance(text) <= room; };
    QFont font = Fonts::customFontFitting(bottomSize, smallestBottomSize, oneLine);
    int lines = 1;
    if (!oneLine(font)) {
        // Two lines, each word whole on its line.
        const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // The search starts again from the full size, since now only the widest word has to fit.
        // In a view 104 wide the room is 100: a text 120 wide at size 11 is still about 104 wide
        // at 9.5, so it breaks, while words 70 and 45 wide keep size 11.
        font = Fonts::customFontFitting(bottomSize, smallestBottomSize, [&words, room](const QFont& f) {
            const QFontMetricsF fm(f);
            return std::all_of(words.begin(), words.end(), [&fm, room](const QString& w) { return fm.horizontalAdvance(w) <= room; });
        });
        // A single word has nowhere to break, so it stays on one line and is cut at its tail.
        lines = words.size() > 1 ? 2 : 1;
    }
    if (bottomLabel_->font() != font)
        bottomLabel_->setFont(font);
    if (bottomLabel_->maximumNumberOfLines() != lines) {
        bottomLabel_->setMaximumNumberOfLines(lines);
        bottomLabel_->setLineBreakMode(lines > 1 ? LineBreakMode::WordWrapping : LineBreakMode::TruncatingTail);
    }
}

void TwoVerticalLabelView::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    fitBottom();
    placeLabels();
}

void TwoVerticalLabelView::placeLabels()
{
    // One line of each font, stacked and centred; cut to the view's height when it is shorter.
    const double top = std::ceil(QFontMetricsF(topLabel_->font()).height());
    const double bottom = std::ceil(QFontMetricsF(bottomLabel_->font()).height()) * std::max(1, bottomLabel_->maximumNumberOfLines());
    double total = top + spacing + bottom;
    // With lines of 16 and 14 the total is 31.4. A view 40 high keeps scale 1 and starts the upper
    // line at 4.3; one 25 high scales both lines and the gap by about 0.8 and starts at 0.
    const double scale = total > height() && total > 0 ? height() / total : 1.0;
    total *= scale;
    const double y = (height() - total) / 2;
    topLabel_->setGeometry(0, int(std::round(y)), width(), int(std::round(top * scale)));
    bottomLabel_->setGeometry(0, int(std::round(y + (top + spacing) * scale)), width(), int(std::round(bottom * scale)));
}

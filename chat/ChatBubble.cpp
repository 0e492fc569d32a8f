#include "chat/ChatBubble.h"

#include "engine/skin/Skin.h"
#include "widgets/platform/Anchors.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>

namespace {
double coveringSecondsSet = 5;
}

ChatBubble::ChatBubble(QWidget* parent) : BaseView(parent)
{
    setObjectName(QStringLiteral("chatBubble"));
}

double ChatBubble::coveringSeconds() { return coveringSecondsSet; }

void ChatBubble::setCoveringSeconds(double seconds) { coveringSecondsSet = std::max(0.0, seconds); }

void ChatBubble::setupView()
{
    setCornerRadius(20, true);
    backgroundContainerView_ = new BaseView(this);
    backgroundContainerView_->setObjectName(QStringLiteral("chatBubbleBody"));
    backgroundContainerView_->setBackgroundColor(Qt::white);
    backgroundContainerView_->setCornerRadius(14, true);
    anchors(backgroundContainerView_).pinEdgesToSuperview();

    lbl_ = new LabelText(backgroundContainerView_);
    lbl_->setObjectName(QStringLiteral("chatBubbleLabel"));
    lbl_->setFont(Fonts::customBoldFont(11));
    lbl_->setTextColor(Qt::black);
    lbl_->setAlignment(Qt::AlignCenter);
    lbl_->setLineBreakMode(LineBreakMode::WordWrapping);
    lbl_->setMaximumNumberOfLines(0);
}

// The label's constraints are added at the first layout, once.
void ChatBubble::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    if (addedConstraints_ || !lbl_)
        return;
    addedConstraints_ = true;
    anchors(lbl_).centerY.equalTo(anchors(backgroundContainerView_).centerY).offset(-kLabelLift);
    anchors(lbl_).left.equalTo(anchors(backgroundContainerView_).left).offset(kLabelLeft);
    anchors(lbl_).right.equalTo(anchors(backgroundContainerView_).right).offset(-kLabelRight);
}

QSizeF ChatBubble::textSizeFor(const QString& text)
{
    // Lines break between words, and inside a word that is wider than a line (a pasted address),
    // as the label draws them.
    const QFont font = Fonts::customBoldFont(11);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Each line as high as the layout makes it but the last, which is a line of the font high,
    // as the font measures a text.
    const QFontMetricsF fm(font);
    double width = 0, height = 0, last = 0;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid() && height < kTextHeight; line = layout.createLine()) {
            line.setLineWidth(kTextWidth);
            width = std::max(width, line.naturalTextWidth());
            height += last;
            last = line.height();
        }
        layout.endLayout();
    }
    if (last > 0)
        height += fm.height();
    return {std::min(width, kTextWidth), std::min(height, kTextHeight)};
}

QSizeF ChatBubble::sizeFor(const QString& text)
{
    const QSizeF t = textSizeFor(text);
    return {t.width() + kExtraWidth, t.height() + kExtraHeight};
}

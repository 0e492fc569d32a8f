#include "chat/ChatBubble.h"

#include "engine/skin/Skin.h"
#include "widgets/platform/Anchors.h"

#include <QFontMetricsF>

ChatBubble::ChatBubble(QWidget* parent) : BaseView(parent)
{
    setObjectName(QStringLiteral("chatBubble"));
}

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

QSizeF ChatBubble::sizeFor(const QString& text)
{
    const QRectF r = QFontMetricsF(Fonts::customBoldFont(11))
                         .boundingRect(QRectF(0, 0, kTextWidth, 1000), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    return {r.width() + kExtraWidth, r.height() + kExtraHeight};
}

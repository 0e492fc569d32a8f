#include "chat/ChatBubble.h"

#include "engine/skin/Skin.h"
#include "widgets/Labels.h"

#include <QPainter>
#include <QPainterPath>

ChatBubble::ChatBubble(QWidget* parent) : BaseView(parent)
{
    setObjectName(QStringLiteral("chatBubble"));
}

void ChatBubble::setupView()
{
    lbl_ = new LabelText(this);
    lbl_->setObjectName(QStringLiteral("chatBubbleLabel"));
    lbl_->setFont(Fonts::customBoldFont(11));
    lbl_->setTextColor(Qt::black);
    lbl_->setAlignment(Qt::AlignCenter);
    lbl_->setLineBreakMode(LineBreakMode::WordWrapping);
    lbl_->setMaximumNumberOfLines(0);
}

void ChatBubble::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    if (lbl_) {
        const QRectF box = QRectF(rect()).adjusted(0, 0, 0, -kTailHeight);
        lbl_->setGeometry(box.adjusted(8, 4, -8, -4).toRect());
    }
}

void ChatBubble::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -kTailHeight);
    if (box.height() <= 0 || box.width() <= 0)
        return;
    const double radius = qMin(10.0, box.height() / 2);
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    const double cx = box.center().x();
    QPainterPath tail;
    tail.moveTo(cx - 6, box.bottom() - 1);
    tail.lineTo(cx, box.bottom() + kTailHeight - 1);
    tail.lineTo(cx + 6, box.bottom() - 1);
    tail.closeSubpath();
    shape = shape.united(tail);
    p.fillPath(shape.translated(0, 1), QColor(0, 0, 0, 70));
    p.fillPath(shape, Qt::white);
}

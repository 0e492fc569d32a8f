/*
 * Paints one picture per card, each turned about its own middle, from the images, angles and
 * frames the pile holds. The canvas keeps no card data itself and reads the pile again at every
 * paint. The pile is held weakly, so a canvas that outlives it has margin 0 and paints nothing.
 */
#include "table/widgets/CardBackPileCanvas.h"

#include "table/widgets/CardBackPile.h"
#include "widgets/ImageViews.h"

#include <QPainter>

CardBackPileCanvas::CardBackPileCanvas(CardBackPile* pile) : pile_(pile)
{
    setObjectName(QStringLiteral("foldCardsCanvas"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

double CardBackPileCanvas::margin() const
{
    // A pile of 40 by 30 gives 40 on each side.
    return pile_ ? kMargin * std::max(pile_->width(), pile_->height()) : 0;
}

void CardBackPileCanvas::paintEvent(QPaintEvent*)
{
    if (!pile_)
        return;
    QPainter p(this);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // The pile's origin in this canvas.
    const QPointF origin = pile_->mapTo(parentWidget(), QPointF(0, 0)) - QPointF(pos());
    const QList<QPixmap> images = pile_->images();
    const QList<double> angles = pile_->angles();
    for (int i = 0; i < images.size(); ++i) {
        // Card frames are in the pile's coordinates, so they are moved by its origin here before
        // the picture is fitted.
        const QRectF frame = pile_->cardFrame(i).translated(origin);
        const QRectF card = AspectFitImage::fitRect(images[i].deviceIndependentSize(), frame);
        p.save();
        // QPainter turns about its origin: the frame's middle is moved there, then back, inside
        // save and restore so no turn carries over to the next card.
        p.translate(frame.center());
        p.rotate(-angles.value(i)); // turned counter-clockwise, as the pile fans out
        p.translate(-frame.center());
        p.drawPixmap(card, images[i], QRectF(images[i].rect()));
        p.restore();
    }
}

/*
 * Draws a fanned pile of card backs on a separate canvas that reaches past the pile's edges,
 * because the cards are offset and tilted beyond them. The pile holds the pictures and angles in
 * two lists of equal length, and the canvas reads them at each paint. A new count rebuilds both
 * lists with upright cards, and a short timer then fans them out.
 */
#include "table/widgets/CardBackPile.h"

#include "engine/protocol/NotificationNames.h"
#include "table/widgets/TableCardBack.h"
#include "widgets/ImageViews.h"
#include "widgets/platform/Anchors.h"

#include <QEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QTimer>

#include <algorithm>

CardBackPile::CardBackPile(QWidget* parent) : BaseView(parent), overhang_(std::make_unique<OverhangingViews>(this))
{
    setObjectName(QStringLiteral("foldCardsView"));
}

CardBackPile::~CardBackPile() = default;

void CardBackPile::setupView()
{
    canvas_ = new CardBackPileCanvas(this);
    overhang_->add(canvas_);
    rebuildFoldCards();
    if (!listensToTheme_) {
        listensToTheme_ = true;
        addListener(&CardBackPile::applyTheme, NotificationNames::themeChanged);
    }
}

bool CardBackPile::event(QEvent* e)
{
    const bool handled = BaseView::event(e);
    overhang_->ownerEvent(e);
    // The margin depends on the pile's size, so a resize needs new constraints, as does a new
    // parent. Events can arrive before setupView() has made the canvas.
    if ((e->type() == QEvent::ParentChange || e->type() == QEvent::Resize) && canvas_) {
        const double m = canvas_->margin();
        Anchors::remakeConstraints(canvas_, [this, m](ViewAnchors& a) {
            a.left.equalTo(anchors(this).left).offset(-m);
            a.right.equalTo(anchors(this).right).offset(m);
            a.top.equalTo(anchors(this).top).offset(-m);
            a.bottom.equalTo(anchors(this).bottom).offset(m);
        });
        canvas_->update();
    }
    return handled;
}

void CardBackPile::setCardCount(int count)
{
    count = std::max(0, count);
    if (count == cardCount_)
        return;
    cardCount_ = count;
    rebuildFoldCards();
}

QRectF CardBackPile::cardFrame(int index) const
{
    // Each card lies 9 further right: in a pile 60 wide, the card at index 2 runs from 20 to 72,
    // past the edge.
    return QRectF(9.0 * index + 2, 0, width() - 8, height() - 8);
}

void CardBackPile::rebuildFoldCards()
{
    images_.clear();
    angles_.clear();
    const QPixmap back = TableCardBack::image();
    for (int i = 0; i < cardCount_; ++i) {
        images_.append(back);
        angles_.append(0);
    }
    if (canvas_)
        canvas_->update();
    // With the pile as context, the call is dropped if the pile is destroyed within the 100 ms.
    QTimer::singleShot(100, this, &CardBackPile::rotateCards);
}

void CardBackPile::rotateCards()
{
    auto* random = QRandomGenerator::global();
    double base = 8;
    for (int i = 0; i < angles_.size(); ++i) {
        // The first card turns by 14 to under 26 degrees. The base then grows by 7 to under 13, so
        // the second gets 21 to under 39.
        angles_[i] = base + 6 + random->bounded(12.0);
        base += 7 + random->bounded(6.0);
    }
    if (canvas_)
        canvas_->update();
}

void CardBackPile::applyTheme()
{
    const QPixmap back = TableCardBack::image();
    for (QPixmap& image : images_)
        image = back;
    if (canvas_)
        canvas_->update();
}

CardBackPileCanvas::CardBackPileCanvas(CardBackPile* pile) : pile_(pile)
{
    setObjectName(QStringLiteral("foldCardsCanvas"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

double CardBackPileCanvas::margin() const
{
    return pile_ ? kMargin * std::max(pile_->width(), pile_->height()) : 0;
}

// mapTo() needs the canvas's parent to be an ancestor of the pile. With the pile at 100,50 in that
// parent and the canvas at 70,20, the origin is 30,30.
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
        const QRectF frame = pile_->cardFrame(i).translated(origin);
        const QRectF card = AspectFitImage::fitRect(images[i].deviceIndependentSize(), frame);
        // Each card turns about its own frame's centre; restoring the painter keeps its turn from
        // adding to the next card's.
        p.save();
        p.translate(frame.center());
        p.rotate(-angles.value(i)); // turned counter-clockwise, as the pile fans out
        p.translate(-frame.center());
        p.drawPixmap(card, images[i], QRectF(images[i].rect()));
        p.restore();
    }
}

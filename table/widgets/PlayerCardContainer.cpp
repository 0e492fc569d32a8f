/*
 * Shows a hand as overlapping card views and lets the user pick cards by clicking. setCards()
 * returns early when the views already show the hand, else reloadCards() fills a pool of views
 * that grows but is not shrunk, apart from views destroyed elsewhere. cardFrame() is the one
 * source of positions, used both for direct placing and for the animated layout. Clicks go through
 * toggleSelection() to setSelectedIndexes(), which updates the views, starts the animation and
 * then tells the owner.
 */
#include "table/widgets/PlayerCardContainer.h"

#include "table/widgets/SingleCardView.h"
#include "table/widgets/TableCardBack.h"
#include "widgets/ImageViews.h"
#include "widgets/platform/Animations.h"

#include <QtMath>

PlayerCardContainer::PlayerCardContainer(QWidget* parent) : BaseView(parent)
{
    setObjectName(QStringLiteral("playerCardContainer"));
}

QList<SingleCardView*> PlayerCardContainer::cardViews() const
{
    QList<SingleCardView*> out;
    for (int i = 0; i < cards_.size(); ++i)
        if (SingleCardView* v = viewAt(i))
            out.append(v);
    return out;
}

SingleCardView* PlayerCardContainer::viewAt(int index) const
{
    // Bounded by cards_ as well as by the pool, so a hidden spare view is not returned; a view
    // destroyed meanwhile gives null.
    return index >= 0 && index < cards_.size() && index < cardViews_.size() ? cardViews_[index].data() : nullptr;
}

namespace {
// Every field a card view draws from, not only the card's rank and suit.
bool sameCard(const std::optional<Card>& a, const std::optional<Card>& b)
{
    if (a.has_value() != b.has_value())
        return false;
    if (!a)
        return true;
    return a->type == b->type && a->number == b->number && a->isPublic == b->isPublic
           && a->isRabbitHunting == b->isRabbitHunting && a->isDimmed == b->isDimmed && a->isShifted == b->isShifted
           && a->showsRabbitBadge == b->showsRabbitBadge;
}

QPixmap faceOf(const std::optional<Card>& card)
{
    const QPixmap face = card ? card->image(false) : QPixmap();
    return face.isNull() ? TableCardBack::image() : face;
}
} // namespace

// Compares the request with the stored cards, with each view's own card and with the image it has
// now. The image keys catch a changed deck or card back, where the cards are equal but the faces
// are not.
bool PlayerCardContainer::showsCards(const QList<std::optional<Card>>& cards) const
{
    if (cards.size() != cards_.size() || cardViews_.size() < cards.size())
        return false;
    for (int i = 0; i < cards.size(); ++i) {
        const SingleCardView* view = cardViews_[i];
        if (!view || view->isHidden() || !view->imageV() || !sameCard(cards[i], cards_[i]) || !sameCard(view->card, cards[i])
            || view->imageV()->image().cacheKey() != faceOf(cards[i]).cacheKey())
            return false;
    }
    return true;
}

void PlayerCardContainer::setCards(const QList<std::optional<Card>>& cards)
{
    // The same cards, drawn with the same faces, keep their views (and any move under way).
    if (showsCards(cards))
        return;
    cards_ = cards;
    reloadCards();
}

void PlayerCardContainer::setCards(const std::optional<QList<Card>>& cards)
{
    QList<std::optional<Card>> list;
    // Face-down cards become empty entries, the form in which the other overload and faceOf()
    // expect them.
    for (const Card& c : cards.value_or(QList<Card>{}))
        list.append(c.isBack() ? std::nullopt : std::optional<Card>(c));
    setCards(list);
}

QRect PlayerCardContainer::cardFrame(int index) const
{
    const SingleCardView* view = viewAt(index);
    // Without an image there is no aspect ratio to compute a width from, so the view's present
    // geometry is the answer.
    if (!view || !view->imageV() || view->imageV()->image().isNull())
        return view ? view->geometry() : QRect();
    const QSizeF image = view->imageV()->image().deviceIndependentSize();
    const double h = cardHeight();
    const double w = image.height() > 0 ? h * image.width() / image.height() : 0;
    // Each card starts half a card after the one before. With a height of 90 and a 60 x 90 image,
    // card 1 is at x = 30, and its y is 30 when lowered, 18 when shifted and 0 when picked.
    const double x = index * w / 2;
    // Picked cards stand at the top of the row, a winning card a fifth lower, the rest a third.
    double y = h * kHang;
    const std::optional<Card>& card = cards_.value(index);
    // Tested before the pick, so a card both shifted and picked stands at a fifth of its height.
    if (card && card->isShifted)
        y = h / 5;
    else if (selectedIndexes_.contains(index))
        y = 0;
    return QRectF(x, y, w, h).toRect();
}

void PlayerCardContainer::placeCard(int index)
{
    SingleCardView* view = viewAt(index);
    if (view && view->imageV() && !view->imageV()->image().isNull())
        view->setGeometry(cardFrame(index));
}

void PlayerCardContainer::applyClickHandler(SingleCardView* view)
{
    if (selectionEnabled_) {
        // The guarded pointer turns a click that comes after the container is gone into a no-op.
        QPointer<PlayerCardContainer> self(this);
        view->onClick = [self](int tag) {
            if (self)
                self->toggleSelection(tag);
        };
    } else {
        view->onClick = nullptr;
    }
}

void PlayerCardContainer::reloadCards()
{
    // The card views there are take the new cards; only those beyond them are made, and those
    // no longer needed are hidden, so a new hand makes and deletes nothing.
    cardViews_.removeAll(nullptr);
    for (int i = 0; i < cards_.size(); ++i) {
        const bool reused = i < cardViews_.size();
        SingleCardView* view = reused ? cardViews_[i].data() : BaseView::make<SingleCardView>(this);
        if (!reused)
            cardViews_.append(view);
        // A move still under way to the last cards' place would carry the card off its new one.
        Animations::cancel(view, QStringLiteral("frame"));
        view->card = cards_[i];
        // The image has to be set before placeCard(), which takes the card's width from it and
        // does nothing without one.
        view->imageV()->setImage(faceOf(cards_[i]));
        // Tags count from 1; toggleSelection() subtracts the 1 again, so tag 1 is position 0.
        view->setTag(i + 1);
        // The pick is kept by position and setCards() does not clear it, so a new card at a picked
        // position is shown picked.
        const bool picked = selectedIndexes_.contains(i);
        view->isSelected = picked;
        view->setDimmed(picked || (cards_[i] && cards_[i]->isDimmed));
        applyClickHandler(view);
        placeCard(i);
        // Shown only after placing, so a spare view does not appear at its former place first.
        if (view->isHidden())
            view->show();
    }
    // Spare views lose their handler, pick and card, so nothing of the former hand stays with them
    // while they wait hidden.
    for (int i = int(cards_.size()); i < cardViews_.size(); ++i) {
        SingleCardView* view = cardViews_[i];
        Animations::cancel(view, QStringLiteral("frame"));
        view->onClick = nullptr;
        view->isSelected = false;
        view->card.reset();
        if (!view->isHidden())
            view->hide();
    }
}

void PlayerCardContainer::setCardHeight(double height)
{
    cardHeight_ = height;
    for (int i = 0; i < cards_.size(); ++i)
        placeCard(i);
}

void PlayerCardContainer::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    // Unless the owner set a card height, it follows from the view's height: 120 gives cards of
    // 90, so a resize moves and scales them all.
    for (int i = 0; i < cards_.size(); ++i)
        placeCard(i);
}

void PlayerCardContainer::layoutCardsAnimated()
{
    if (cardViews().isEmpty())
        return;
    Animations::group(Timing(kAnimationSeconds, Animations::easeInOut()), [this] {
        for (int i = 0; i < cards_.size(); ++i) {
            SingleCardView* view = viewAt(i);
            // cardFrame() already reads the new pick here, so selectedIndexes_ must be set before
            // this layout starts.
            if (view && view->imageV() && !view->imageV()->image().isNull())
                Animations::frame(view, cardFrame(i));
        }
    });
}

void PlayerCardContainer::setSelectedIndexes(const QList<int>& indexes)
{
    selectedIndexes_ = indexes;
    // Every card shows whether it is picked, also when an owner clears the pick.
    for (int i = 0; i < cards_.size(); ++i) {
        if (SingleCardView* view = viewAt(i)) {
            view->isSelected = selectedIndexes_.contains(i);
            const std::optional<Card>& card = cards_.value(i);
            view->setDimmed(view->isSelected || (card && card->isDimmed));
        }
    }
    layoutCardsAnimated();
    // Called last, when the stored pick and the views agree. There is no test for an unchanged
    // pick, so setting the same one again is reported as well.
    if (cardSelectionChange)
        cardSelectionChange(selectedIndexes_);
}

void PlayerCardContainer::toggleSelection(int tag)
{
    const int p = tag - 1;
    if (p < 0 || p >= cards_.size())
        return;
    // Works on a copy, as setSelectedIndexes() does the storing, redrawing and reporting.
    QList<int> picked = selectedIndexes_;
    if (picked.contains(p))
        picked.removeAll(p);
    else
        picked.append(p);
    setSelectedIndexes(picked);
}

void PlayerCardContainer::setSelectionEnabled(bool enabled)
{
    if (enabled == selectionEnabled_)
        return;
    selectionEnabled_ = enabled;
    for (SingleCardView* v : cardViews())
        applyClickHandler(v);
    // Reported through the callback in place at this moment: PokerPlayerCell::setCardSelection()
    // switches picking first and replaces the callback afterwards, so the former one hears of the
    // cleared pick.
    if (!enabled)
        setSelectedIndexes({});
}

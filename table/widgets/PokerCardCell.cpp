/*
 * Shows either one card or a pair of cards one above the other, each with its own dimming overlay
 * and badge. The constructor makes all six views without a parent, and setupView() later hangs
 * them into the item's view. The two setCard() forms then switch between the layouts by remaking
 * the constraints of both images, and isRunItTwice_ records which form is shown. The one-card form
 * skips the work when nothing visible would change; the pair form is always drawn again.
 */
#include "table/widgets/PokerCardCell.h"

#include "engine/core/UserDefaults.h"
#include "engine/skin/art/SkinImages.h"
#include "widgets/BaseView.h"
#include "widgets/ImageViews.h"
#include "widgets/platform/Anchors.h"
#include "widgets/platform/Animations.h"

PokerCardCell::PokerCardCell(double overflow, QObject* parent) : BaseCollectionCell(parent), overflow_(overflow)
{
    cardImageView_ = new PokerImageView();
    cardImageView_->setObjectName(QStringLiteral("cardImageView"));
    disolveOverlayView_ = new BaseView();
    disolveOverlayView_->setObjectName(QStringLiteral("dimOverlay"));
    rabbitHuntingImageView_ = new PokerImageView();
    rabbitHuntingImageView_->setObjectName(QStringLiteral("rabbitBadge"));
    runItTwiceCardImageView_ = new PokerImageView();
    runItTwiceCardImageView_->setObjectName(QStringLiteral("runItTwiceCardImageView"));
    runItTwiceDisolveOverlayView_ = new BaseView();
    runItTwiceDisolveOverlayView_->setObjectName(QStringLiteral("runItTwiceDimOverlay"));
    runItTwiceRabbitHuntingImageView_ = new PokerImageView();
    runItTwiceRabbitHuntingImageView_->setObjectName(QStringLiteral("runItTwiceRabbitBadge"));
}

QRect PokerCardCell::slot() const
{
    // The image has no parent until setupView() has run, and the slot is empty until then.
    const QWidget* v = cardImageView_ ? cardImageView_->parentWidget() : nullptr;
    if (!v)
        return {};
    const int m = int(overflow_);
    // With an overflow of 20, a view 160 high has its slot from 20 to 140.
    return v->rect().adjusted(0, m, 0, -m);
}

// Runs before the views get their parents in setupView(), so an override cannot count on
// parentWidget() here.
void PokerCardCell::setupOverlays()
{
    for (PokerImageView* badge : {rabbitHuntingImageView_.data(), runItTwiceRabbitHuntingImageView_.data()}) {
        badge->setImage(SkinImages::rabbitHuntingImage());
        badge->hide();
    }
    for (BaseView* overlay : {disolveOverlayView_.data(), runItTwiceDisolveOverlayView_.data()}) {
        overlay->setHidesAtZeroAlpha(true); // an undimmed card's overlay is out of the paint walk
        overlay->setBackgroundColor(QColor::fromRgbF(0, 0, 0, float(kDimAlpha)));
        Animations::setOpacity(overlay, 0);
    }
}

void PokerCardCell::setupView()
{
    setupOverlays();
    QWidget* item = view();
    // In Qt, setParent() hides a widget, so the image and overlay are shown explicitly. The badge
    // is left hidden; the setCard() forms decide whether it appears.
    const auto build = [item](PokerImageView* image, BaseView* overlay, PokerImageView* badge) {
        image->setParent(item);
        overlay->setParent(image);
        badge->setParent(image);
        anchors(overlay).pinEdgesToSuperview();
        anchors(badge).pinEdgesToSuperview();
        image->show();
        overlay->show();
    };
    build(cardImageView_, disolveOverlayView_, rabbitHuntingImageView_);
    build(runItTwiceCardImageView_, runItTwiceDisolveOverlayView_, runItTwiceRabbitHuntingImageView_);
    // The attribute covers child widgets too, so clicks on a card, its overlay or its badge pass
    // to the item's view.
    for (QWidget* w : {static_cast<QWidget*>(cardImageView_.data()), static_cast<QWidget*>(runItTwiceCardImageView_.data())})
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Reads cornerRadius(), which depends on isRunItTwice_, so both setCard() forms set that flag
// before calling this.
void PokerCardCell::applyRadius()
{
    // The overlay shows the rounded card; a card is clipped to the rounding only under it.
    for (BaseView* overlay : {disolveOverlayView_.data(), runItTwiceDisolveOverlayView_.data()})
        overlay->setCornerRadius(cornerRadius(), false);
}

QPixmap PokerCardCell::faceFor(const Card& card) const
{
    // The type matters to the one-card form alone; a pair takes the big faces whatever the type
    // is.
    switch (type) {
    case PokerCardCellType::normal: return card.image(false);
    case PokerCardCellType::big: return card.image(true);
    case PokerCardCellType::preview: return card.previewImage();
    }
    return {};
}

void PokerCardCell::setCard(const std::optional<Card>& card)
{
    QWidget* item = view();
    // The same card with the same face (the deck may have changed) keeps all it has.
    const QPixmap newFace = card ? faceFor(*card) : QPixmap();
    // The constraints test matters for a first call with no card: all else may already match, yet
    // the image has not been placed. After prepareForReuse() the image key differs from that of a
    // real face, so the same card is drawn again.
    if (!isRunItTwice_ && card.has_value() == card_.has_value() && (!card || card->looksLike(*card_))
        && newFace.cacheKey() == cardImageView_->image().cacheKey() && !Anchors::constraints(cardImageView_).isEmpty())
        return;
    card_ = card;
    // Everything of a former pair is undone here: second card, its image, badge and overlay, and
    // the flag that selects the rounding.
    runItTwiceCard_.reset();
    isRunItTwice_ = false;
    applyRadius();
    runItTwiceCardImageView_->setImage(QPixmap());
    rabbitHuntingImageView_->hide();
    runItTwiceRabbitHuntingImageView_->hide();
    Animations::setOpacity(runItTwiceDisolveOverlayView_, 0);
    const QPixmap& face = newFace;
    Animations::setOpacity(disolveOverlayView_, card && card->isDimmed ? 1 : 0);
    rabbitHuntingImageView_->setVisible(card && card->showsRabbitBadge);

    const double m = overflow_;
    const bool shifted = card && card->isShifted && type != PokerCardCellType::preview;
    Anchors::remakeConstraints(cardImageView_, [&](ViewAnchors& a) {
        // Both branches give the same size. In a view 160 high with an overflow of 20, the plain
        // card spans 20 to 140 and the shifted one 40 to 160; a smaller overflow would put the
        // shifted card past the view's bottom.
        if (shifted) {
            a.height.equalTo(anchors(item).height).offset(-2 * m);
            a.bottom.equalTo(anchors(item).bottom).offset(-m + kShiftDown);
            // Centred, as the plain card.
            a.centerX.equalTo(anchors(item).centerX);
        } else {
            a.top.equalTo(anchors(item).top).offset(m);
            a.bottom.equalTo(anchors(item).bottom).offset(-m);
            a.centerX.equalTo(anchors(item).centerX);
        }
        // The width follows the height: a card 120 high is about 88.5 wide.
        a.width.equalTo(anchors(cardImageView_).height).multipliedBy(kCardAspect);
    });
    // The unused second image shrinks to nothing instead of being hidden, so the pair form needs
    // only new constraints to bring it back.
    Anchors::remakeConstraints(runItTwiceCardImageView_, [&](ViewAnchors& a) {
        a.width.equalTo(0);
        a.height.equalTo(0);
        a.left.equalTo(anchors(item).left);
        a.top.equalTo(anchors(item).top);
    });
    Anchors::layoutIfNeeded(item);
    cardImageView_->setImage(face);
}

void PokerCardCell::setCard(const std::optional<Card>& card, const std::optional<Card>& runItTwiceCard)
{
    QWidget* item = view();
    card_ = card;
    runItTwiceCard_ = runItTwiceCard;
    // Besides choosing the rounding, this flag keeps the next one-card call from taking its early
    // return while a pair is on show.
    isRunItTwice_ = true;
    applyRadius();
    Animations::setOpacity(disolveOverlayView_, card && card->isDimmed ? 1 : 0);
    Animations::setOpacity(runItTwiceDisolveOverlayView_, runItTwiceCard && runItTwiceCard->isDimmed ? 1 : 0);
    // Both badges follow their own card (the first one as in the one-card form).
    rabbitHuntingImageView_->setVisible(card && card->showsRabbitBadge);
    runItTwiceRabbitHuntingImageView_->setVisible(runItTwiceCard && runItTwiceCard->showsRabbitBadge);

    const double m = overflow_;
    const bool vertical = UserDefaults::isVertical();
    // The width leads here: an item 64 wide gives a card 60 wide and about 76.3 high. In the
    // vertical setting the pair hangs from the slot's top; otherwise it is centred, with the first
    // card ending 2 above the middle.
    Anchors::remakeConstraints(cardImageView_, [&](ViewAnchors& a) {
        a.left.equalTo(anchors(item).left).offset(2);
        a.right.equalTo(anchors(item).right).offset(-2);
        a.height.equalTo(anchors(cardImageView_).width).multipliedBy(kPairAspect);
        if (vertical)
            a.top.equalTo(anchors(item).top).offset(m);
        else
            a.bottom.equalTo(anchors(item).centerY).offset(-2);
    });
    // Edges and height are tied to the first image, so both cards stay the same size. The gap is 2
    // in the vertical setting and 4 otherwise, 2 on each side of the middle.
    Anchors::remakeConstraints(runItTwiceCardImageView_, [&](ViewAnchors& a) {
        a.left.equalTo(anchors(cardImageView_).left);
        a.right.equalTo(anchors(cardImageView_).right);
        a.height.equalTo(anchors(cardImageView_).height);
        if (vertical)
            a.top.equalTo(anchors(cardImageView_).bottom).offset(2);
        else
            a.top.equalTo(anchors(item).centerY).offset(2);
    });
    Anchors::layoutIfNeeded(item);
    cardImageView_->setImage(card ? card->image(true) : QPixmap());
    runItTwiceCardImageView_->setImage(runItTwiceCard ? runItTwiceCard->image(true) : QPixmap());
}

// Only the images are cleared; the stored cards, overlays and badges stay as they were until the
// next setCard().
void PokerCardCell::prepareForReuse()
{
    view();
    cardImageView_->setImage(QPixmap());
    runItTwiceCardImageView_->setImage(QPixmap());
}

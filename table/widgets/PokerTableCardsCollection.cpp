/*
 * Lays out a poker board in a collection: first the shared cards, one to a cell, then cells that
 * pair the two community lists position by position. The card lists are the only source of what
 * shows; the collection reads them back through closures whenever it counts, makes or configures
 * cells. So new cards must be stored before a reload is asked for. A scale change places the
 * collection anew and reloads it, while new cards reload just the positions that look different.
 */
#include "table/widgets/PokerTableCardsCollection.h"

#include "table/widgets/PokerCardCell.h"
#include "widgets/Cells.h"
#include "widgets/platform/Anchors.h"

#include <QEvent>

PokerTableCardsCollection::PokerTableCardsCollection(QWidget* parent)
    : BaseView(parent), overhang_(std::make_unique<OverhangingViews>(this))
{
    setObjectName(QStringLiteral("pokerTableCardsCollection"));
}

PokerTableCardsCollection::~PokerTableCardsCollection() = default;

void PokerTableCardsCollection::setupView()
{
    setBackgroundColor(Qt::transparent);
    collection_ = new CollectionView();
    collection_->setObjectName(QStringLiteral("boardCollection"));
    flow_ = std::make_shared<HorizontalFlow>();
    flow_->minimumLineSpacing = 2;
    collection_->setCollectionViewLayout(flow_);
    // These closures read the lists at the moment they are called, not as they were at setup.
    collection_->numberOfItems = [this] { return numberOfItems(); };
    collection_->makeItem = [this](int index) -> BaseCollectionCell* { return makeItem(index); };
    collection_->configureItem = [this](BaseCollectionCell* item, int index) {
        if (auto* cell = qobject_cast<PokerCardCell*>(item))
            configureItem(cell, index);
    };
    overhang_->add(collection_);
    placeCollection();
}

void PokerTableCardsCollection::placeCollection()
{
    const double s = contentScale_;
    // The overflow margin is not scaled: at scale 1.5 a cell is 1.5 times the card height plus the
    // same 2 * kOverflow. The collection's height below gets the same addition, so it reaches past
    // this view by the margin above and below at scale 1.
    flow_->itemSize = QSizeF(cardWidth * s, cardHeight * s + 2 * kOverflow);
    flow_->minimumInteritemSpacing = 2 * s;
    Anchors::remakeConstraints(collection_, [this, s](ViewAnchors& a) {
        a.centerX.equalTo(anchors(this).centerX);
        a.centerY.equalTo(anchors(this).centerY);
        a.width.equalTo(anchors(this).width).multipliedBy(s);
        a.height.equalTo(anchors(this).height).multipliedBy(s).offset(2 * kOverflow);
    });
}

void PokerTableCardsCollection::setContentScale(double scale)
{
    // Written as a negation so that NaN is turned away along with zero and negative scales.
    if (!(scale > 0) || scale == contentScale_)
        return;
    contentScale_ = scale;
    // Before setup the scale is just kept; setupView() applies it through placeCollection().
    if (!collection_)
        return;
    placeCollection();
    collection_->reloadData();
}

bool PokerTableCardsCollection::event(QEvent* e)
{
    const bool handled = BaseView::event(e);
    if (overhang_->ownerEvent(e))
        placeCollection();
    return handled;
}

void PokerTableCardsCollection::setCards(const QList<Card>& cards, const QList<Card>& communityT1Cards,
                                         const QList<Card>& communityT2Cards)
{
    // The collection is used below without a null check, so setup has to come first.
    if (!isSetUp())
        finishInit();
    // Most of the table's redraws leave the board as it is.
    if (looksAlike(cards_, cards) && looksAlike(communityT1Cards_, communityT1Cards)
        && looksAlike(communityT2Cards_, communityT2Cards) && collection_->itemCount() == numberOfItems())
        return;
    // What each position shows before and after: only the positions that change are set anew.
    const QList<Shown> before = shownItems();
    // The lists must change between the two snapshots, or there would be nothing to compare.
    applyUnfoldItemsFrom(cards_, cards);
    applyUnfoldItemsFrom(communityT1Cards_, communityT1Cards);
    applyUnfoldItemsFrom(communityT2Cards_, communityT2Cards);
    const QList<Shown> after = shownItems();
    QList<int> changed;
    for (qsizetype i = 0; i < after.size(); ++i)
        if (i >= before.size() || !(before[i] == after[i]))
            changed.append(int(i));
    // Cells change at once: nothing here animates. The cells are kept (hidden when not needed).
    collection_->reloadItems(changed);
}

bool PokerTableCardsCollection::Shown::operator==(const Shown& o) const
{
    const auto same = [](const std::optional<Card>& a, const std::optional<Card>& b) {
        return a.has_value() == b.has_value() && (!a || a->looksLike(*b));
    };
    // The pair flag counts too: a shared card and a pair holding just that card are different.
    return pair == o.pair && same(card, o.card) && same(second, o.second);
}

QList<PokerTableCardsCollection::Shown> PokerTableCardsCollection::shownItems() const
{
    QList<Shown> out;
    const int n = numberOfItems();
    for (int index = 0; index < n; ++index) {
        if (index < cards_.size()) {
            out.append({false, cards_[index], std::nullopt});
            continue;
        }
        // With 3 shared cards, index 4 gives j = 1, the second card of each community list. A list
        // too short for j gives no card. configureItem() splits the index the same way, and the
        // two must agree or changed cells would be missed.
        const int j = index - int(cards_.size());
        const auto at = [j](const QList<Card>& list) {
            return j < list.size() ? std::optional<Card>(list[j]) : std::nullopt;
        };
        out.append({true, at(communityT1Cards_), at(communityT2Cards_)});
    }
    return out;
}

void PokerTableCardsCollection::reloadFaces()
{
    // Reloads everything, since setCards() would skip cards that look the same.
    if (collection_)
        collection_->reloadData();
}

void PokerTableCardsCollection::configureItem(PokerCardCell* cell, int index)
{
    if (index < cards_.size()) {
        cell->setCard(cards_[index]);
    } else {
        const int j = index - int(cards_.size());
        const auto at = [j](const QList<Card>& list) {
            return j < list.size() ? std::optional<Card>(list[j]) : std::nullopt;
        };
        cell->setCard(at(communityT1Cards_), at(communityT2Cards_));
    }
}

int PokerTableCardsCollection::numberOfItems() const
{
    // The first community list alone sets the number of pairs: if it is empty the second is not
    // shown, and extra cards in the second get no cell.
    return int(communityT1Cards_.isEmpty() ? cards_.size() : cards_.size() + communityT1Cards_.size());
}

PokerCardCell* PokerTableCardsCollection::cell(int index) const
{
    return collection_ ? qobject_cast<PokerCardCell*>(collection_->item(index)) : nullptr;
}

PokerCardCell* PokerTableCardsCollection::makeItem(int index)
{
    auto* cell = new PokerCardCell(kOverflow);
    cell->type = PokerCardCellType::big;
    // Filled at once from the current lists, so index must be below numberOfItems().
    configureItem(cell, index);
    return cell;
}

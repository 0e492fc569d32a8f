#include "engine/table/Card.h"

#include "engine/core/UserDefaults.h"
#include "engine/skin/SkinControllerDataSource.h"
#include "engine/skin/SkinHeaderSection.h"
#include "engine/skin/art/SkinImages.h"

namespace {
// The player's deck choice, kept by the table-look settings as the chosen item + 1:
// 1 the classic deck, 2 the four-colour deck.
int chosenDeck()
{
    bool ok = false;
    const int deck = UserDefaults::value(SkinControllerDataSource::keyFor(SkinHeaderSection::deck)).toInt(&ok);
    return ok && deck >= 1 && deck <= SkinImages::deckCount() ? deck : 1;
}

QPixmap face(const Card& card, SkinImages::CardForm form)
{
    if (card.isBack())
        return {};
    return SkinImages::card(card.number, card.type, form, chosenDeck());
}
} // namespace

QPixmap Card::image(bool big) const
{
    return face(*this, big ? SkinImages::CardForm::Big : SkinImages::CardForm::Normal);
}

QPixmap Card::previewImage() const
{
    return face(*this, SkinImages::CardForm::Preview);
}

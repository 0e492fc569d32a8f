#include "engine/skin/art/SkinImages.h"

#include "engine/core/UserDefaults.h"
#include "engine/skin/Skin.h"
#include "engine/skin/art/ArtKit.h"
#include "engine/protocol/Wire.h"

#include <QGuiApplication>
#include <QHash>
#include <QThread>

namespace {

const skinart::Catalogue& catalogue()
{
    static const skinart::Catalogue c = [] {
        skinart::Catalogue cat;
        skinart::addIconArt(cat);
        skinart::addSeatArt(cat);
        skinart::addTableArt(cat);
        skinart::addCardArt(cat);
        return cat;
    }();
    return c;
}

// Painted images, never evicted: within one skin the same name always gives the same pixmap.
// Kept per skin, since the skins paint their own felt, trim, card backs and logo. Emptied when
// the application object goes away, so no pixmap outlives the GUI it belongs to.
QHash<QString, QPixmap>& cache()
{
    static QHash<QString, QPixmap> c;
    return c;
}

QString cacheKey(const QString& name)
{
    return QString::number(Skin::current().skinID) + QLatin1Char('/') + name;
}

void clearCache()
{
    cache().clear();
}

QString formSuffix(SkinImages::CardForm form)
{
    switch (form) {
    case SkinImages::CardForm::Big: return QStringLiteral("_big");
    case SkinImages::CardForm::Preview: return QStringLiteral("_preview");
    case SkinImages::CardForm::Normal: break;
    }
    return {};
}

} // namespace

QPixmap SkinImages::named(const QString& name)
{
    // Pixmaps belong to the GUI thread of a running GUI application.
    const auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app || QThread::currentThread() != app->thread())
        return {};
    auto& c = cache();
    const QString key = cacheKey(name);
    const auto hit = c.constFind(key);
    if (hit != c.constEnd())
        return *hit;
    const auto& cat = catalogue();
    const auto entry = cat.entries.constFind(name);
    if (entry == cat.entries.constEnd())
        return {};
    const QPixmap pm = skinart::canvas(entry->size, entry->paint);
    if (c.isEmpty())
        qAddPostRoutine(clearCache);
    c.insert(key, pm);
    return pm;
}

QStringList SkinImages::knownNames()
{
    return catalogue().order;
}

QString SkinImages::custom(const QString& name)
{
    return name + QLatin1Char('_') + QString::number(Skin::current().skinID);
}

QString SkinImages::themed(const QString& name)
{
    const auto theme = UserDefaults::selectedTheme();
    if (!UserDefaults::isUsingTheme() || !theme || theme->isEmpty())
        return name;
    return name + QLatin1Char('_') + *theme;
}

QString SkinImages::cardName(int rank, int suit, CardForm form, int deck)
{
    if (rank < 2 || rank > 14 || suit < 0 || suit > 3 || deck < 1 || deck > deckCount())
        return {};
    return (deck == 1 ? QStringLiteral("card_") : QStringLiteral("card4_")) + QLatin1Char(wire::rankLetter(rank))
           + QLatin1Char(wire::suitLetter(suit)) + formSuffix(form);
}

QPixmap SkinImages::card(int rank, int suit, CardForm form, int deck)
{
    const QString name = cardName(rank, suit, form, deck);
    return name.isEmpty() ? QPixmap() : named(name);
}

QPixmap SkinImages::cardBack(int index, CardForm form)
{
    if (index < 1 || index > cardBackCount())
        return {};
    return named(QStringLiteral("card_back_%1").arg(index) + formSuffix(form));
}

int SkinImages::cardBackCount() { return skinart::cardBackCount(); }
int SkinImages::deckCount() { return 2; }
int SkinImages::tableCount() { return skinart::tableCount(); }
int SkinImages::backgroundCount() { return skinart::backgroundCount(); }
int SkinImages::cardSizeCount() { return 3; }

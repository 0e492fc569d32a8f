/*
 * Builds image names from catalogue positions and finds the art behind a name. A position within
 * the counts of itemCountFor() becomes a name through nameForItemAtIP(); image() turns such a name
 * into a pixmap, while artName() only settles which art it stands for. Both try the name as given
 * and then without the current skin's number, and the two must keep the same order and rule, or a
 * view asking by art name would show something other than image() does.
 */
#include "engine/skin/SkinHeaderSection.h"

#include "engine/skin/Skin.h"
#include "engine/core/Strings.h"
#include "engine/skin/art/SkinImages.h"

namespace {
QString baseName(int section)
{
    switch (section) {
    case SkinHeaderSection::deck: return QStringLiteral("deck");
    case SkinHeaderSection::table: return QStringLiteral("table");
    case SkinHeaderSection::cardBack: return QStringLiteral("card_back");
    case SkinHeaderSection::background: return QStringLiteral("background");
    case SkinHeaderSection::cardSize: return QStringLiteral("card_size");
    }
    return {};
}

QString titleKey(int section)
{
    switch (section) {
    case SkinHeaderSection::deck: return QStringLiteral("LABEL.DECK");
    case SkinHeaderSection::table: return QStringLiteral("LABEL.TABLE");
    case SkinHeaderSection::cardBack: return QStringLiteral("LABEL.CARD_BACK");
    case SkinHeaderSection::background: return QStringLiteral("LABEL.BACKGROUND");
    case SkinHeaderSection::cardSize: return QStringLiteral("LABEL.CARD_SIZE");
    }
    return {};
}

bool inCatalogue(const SkinHeaderSection::IndexPath& ip)
{
    return ip.section >= 0 && ip.section < SkinHeaderSection::sectionCount && ip.item >= 0
           && ip.item < SkinHeaderSection::itemCountFor(ip.section);
}
} // namespace

int SkinHeaderSection::itemCountFor(int section)
{
    switch (section) {
    case deck: return SkinImages::deckCount();
    case table: return SkinImages::tableCount();
    case cardBack: return SkinImages::cardBackCount();
    case background: return SkinImages::backgroundCount();
    case cardSize: return SkinImages::cardSizeCount();
    }
    return 0;
}

QList<SkinHeaderSection> SkinHeaderSection::generate()
{
    QList<SkinHeaderSection> out;
    for (int s = 0; s < sectionCount; ++s)
        out.append({String::clean(titleKey(s)), itemCountFor(s)});
    return out;
}

QString SkinHeaderSection::nameForItemAtIP(const IndexPath& ip)
{
    if (!inCatalogue(ip))
        return {};
    // Items count from 0 but artwork names from 1: item 2 of the table section gives "table_3".
    return baseName(ip.section) + QLatin1Char('_') + QString::number(ip.item + 1);
}

QString SkinHeaderSection::previewNameForItemAtIP(const IndexPath& ip)
{
    const QString name = nameForItemAtIP(ip);
    return name.isEmpty() ? name : name + QStringLiteral("_preview");
}

QString SkinHeaderSection::artName(const QString& name)
{
    if (name.isEmpty())
        return {};
    if (!SkinImages::sizeOf(name).isEmpty())
        return name;
    // Only the number of the skin in use is cut off. With skinID 113, "table_3_113" is retried as
    // "table_3", while a name ending in another skin's number finds nothing.
    const QString suffix = QLatin1Char('_') + QString::number(Skin::current().skinID);
    if (name.endsWith(suffix) && !SkinImages::sizeOf(name.chopped(suffix.size())).isEmpty())
        return name.chopped(suffix.size());
    return {};
}

QPixmap SkinHeaderSection::image(const QString& name)
{
    if (name.isEmpty())
        return {};
    QPixmap p = SkinImages::named(name);
    if (!p.isNull())
        return p;
    // Reached only when the skin has no art under the full name, so a skin's own painting wins
    // over the house's.
    const QString suffix = QLatin1Char('_') + QString::number(Skin::current().skinID);
    if (name.endsWith(suffix))
        return SkinImages::named(name.chopped(suffix.size()));
    return {};
}

#include "engine/skin/art/SkinImages.h"

#include "engine/core/AppLifetime.h"
#include "engine/core/UserDefaults.h"
#include "engine/skin/Skin.h"
#include "engine/skin/art/ArtKit.h"
#include "engine/protocol/Wire.h"

#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QtMath>
#include <QThread>

#include <iterator>

namespace {

const skinart::Catalogue& catalogue()
{
    static const skinart::Catalogue c = [] {
        skinart::Catalogue cat;
        skinart::addIconArt(cat);
        skinart::addSeatArt(cat);
        skinart::addTableArt(cat);
        skinart::addCardArt(cat);
        skinart::addDealerArt(cat);
        skinart::addBannerArt(cat);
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

// By skin and pixel ratio (a screen of a higher ratio added later gets its own paintings).
QString cacheKey(const QString& name)
{
    return QString::number(Skin::current().skinID) + QLatin1Char('@') + QString::number(skinart::paintRatio())
           + QLatin1Char('/') + name;
}

// The painted images' names by their cache keys (nameOf).
QHash<qint64, QString>& names()
{
    static QHash<qint64, QString> n;
    return n;
}

// View-sized paintings, by skin, name, pixel size and mode. An entry no view holds any more (the
// cache's copy is the only one) is let go when another is added.
QHash<QString, QPixmap>& viewCache()
{
    static QHash<QString, QPixmap> c;
    return c;
}

void dropUnheldPaintings()
{
    auto& c = viewCache();
    for (auto it = c.begin(); it != c.end();)
        it = it->isDetached() ? c.erase(it) : std::next(it);
}

void clearCache()
{
    cache().clear();
    names().clear();
    viewCache().clear();
}

// Whether every pixel of a premultiplied painting is fully opaque.
bool isOpaque(const QImage& painting)
{
    for (int y = 0; y < painting.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(painting.constScanLine(y));
        for (int x = 0; x < painting.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return false;
    }
    return true;
}

qint64 bytesOf(const QPixmap& p) { return qint64(p.width()) * p.height() * ((p.depth() + 7) / 8); }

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

bool SkinImages::isArtName(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != QLatin1Char('_'))
            return false;
    }
    return true;
}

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
    clearWithTheApplication(clearCache);
    c.insert(key, pm);
    names().insert(pm.cacheKey(), name);
    return pm;
}

QPixmap SkinImages::namedForView(const QString& name, const QSizeF& viewSize, qreal pixelRatio, Qt::AspectRatioMode mode)
{
    const auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app || QThread::currentThread() != app->thread() || viewSize.isEmpty() || pixelRatio <= 0)
        return {};
    const auto& cat = catalogue();
    const auto entry = cat.entries.constFind(name);
    if (entry == cat.entries.constEnd())
        return {};
    const QSize pixels(qMax(1, qCeil(viewSize.width() * pixelRatio)), qMax(1, qCeil(viewSize.height() * pixelRatio)));
    const QString key = cacheKey(name) + QStringLiteral("@%1x%2x%3/%4")
                                             .arg(pixels.width()).arg(pixels.height()).arg(pixelRatio).arg(int(mode));
    auto& c = viewCache();
    if (const auto hit = c.constFind(key); hit != c.constEnd())
        return *hit;
    dropUnheldPaintings();
    QImage painting(pixels, QImage::Format_ARGB32_Premultiplied);
    painting.setDevicePixelRatio(pixelRatio);
    painting.fill(Qt::transparent);
    {
        // The drawing scaled to fill (or fit) the view, centred; what falls outside is cut off.
        const QRectF view(QPointF(0, 0), viewSize);
        const QSizeF drawn = entry->size.scaled(viewSize, mode);
        QPainter p(&painting);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        p.setClipRect(view);
        p.translate(view.center() - QPointF(drawn.width() / 2, drawn.height() / 2));
        p.scale(drawn.width() / entry->size.width(), drawn.height() / entry->size.height());
        entry->paint(p, QRectF(QPointF(0, 0), entry->size));
    }
    // A painting that covers every pixel (a backdrop, a felt) is kept without alpha: the views
    // showing it copy its pixels instead of blending them, with no second, opaque copy of it.
    if (isOpaque(painting))
        painting.convertTo(QImage::Format_RGB32);
    const QPixmap pm = QPixmap::fromImage(std::move(painting));
    clearWithTheApplication(clearCache);
    c.insert(key, pm);
    return pm;
}

QSizeF SkinImages::sizeOf(const QString& name)
{
    const auto& cat = catalogue();
    const auto entry = cat.entries.constFind(name);
    return entry == cat.entries.constEnd() ? QSizeF() : entry->size;
}

QString SkinImages::nameOf(const QPixmap& pixmap)
{
    return pixmap.isNull() ? QString() : names().value(pixmap.cacheKey());
}

void SkinImages::release(const QStringList& releasedNames)
{
    auto& c = cache();
    for (const QString& name : releasedNames) {
        const auto it = c.find(cacheKey(name));
        if (it == c.end() || !it->isDetached())
            continue;
        names().remove(it->cacheKey());
        c.erase(it);
    }
    dropUnheldPaintings();
}

qint64 SkinImages::keptBytes()
{
    qint64 total = 0;
    for (const QPixmap& p : cache())
        total += bytesOf(p);
    for (const QPixmap& p : viewCache())
        total += bytesOf(p);
    return total;
}

qreal SkinImages::pixelRatio() { return skinart::paintRatio(); }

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

#include "table/widgets/TableCardBack.h"

#include "engine/core/UserDefaults.h"
#include "engine/skin/art/SkinImages.h"
#include "engine/skin/SkinControllerDataSource.h"
#include "engine/skin/SkinHeaderSection.h"

#include <QPainter>
#include <QPixmapCache>

namespace TableCardBack {

QPixmap image()
{
    const QPixmap chosen = SkinControllerDataSource::cardBackImage();
    if (chosen.isNull())
        return placeholder();
    // The choice is stored as the item + 1; without one the first back is chosen.
    bool ok = false;
    const int stored = UserDefaults::value(SkinControllerDataSource::keyFor(SkinHeaderSection::cardBack)).toString().toInt(&ok);
    const QPixmap big = SkinImages::cardBack(ok ? stored : 1, SkinImages::CardForm::Big);
    return big.isNull() ? chosen : big;
}

QPixmap placeholder()
{
    // Drawn once: the card views keep a card whose face is the same image as it is.
    const QString key = QStringLiteral("tableCardBack:placeholder");
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return cached;
    const QPixmap back = [] {
        const qreal ratio = 2.0;
        QPixmap pm(QSize(40, 60) * ratio);
        pm.setDevicePixelRatio(ratio);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r(0.5, 0.5, 39, 59);
        p.setPen(QPen(QColor(0xa9, 0xab, 0xb0), 1));
        p.setBrush(QColor(0xf4, 0xf3, 0xef));
        p.drawRoundedRect(r, 4, 4);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x3a, 0x3e, 0x47));
        p.drawRoundedRect(r.adjusted(3, 3, -3, -3), 2.5, 2.5);
        return pm;
    }();
    QPixmapCache::insert(key, back);
    return back;
}

} // namespace TableCardBack

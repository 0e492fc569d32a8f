#include "table/window/TableBackdrop.h"

#include "engine/core/AppLifetime.h"
#include "widgets/BaseView.h"
#include "widgets/ImageViews.h"

#include <QEvent>
#include <QGraphicsEffect>
#include <QHash>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QRegion>
#include <QTimer>

#include <utility>

namespace {

// What the felt over the backdrop is made from: the backdrop's picture and the part of it under
// the view, the table picture and its place in the view.
struct BackdropKey {
    qint64 under = 0;
    QString underArt;
    QSize underSize;
    QPoint at;
    QSize size;
    qint64 table = 0;
    QString tableArt;
    QRect tableRect;
    double tableAlpha = 1;
    QRgb tableFill = 0;
    double tableRadius = 0;
    qreal dpr = 1;
    bool operator==(const BackdropKey&) const = default;
};

size_t qHash(const BackdropKey& k, size_t seed = 0)
{
    return qHashMulti(seed, k.under, k.underArt, k.underSize.width(), k.underSize.height(), k.at.x(), k.at.y(),
                      k.size.width(), k.size.height(), k.table, k.tableArt, k.tableRect.x(), k.tableRect.y(),
                      k.tableRect.width(), k.tableRect.height(), k.tableAlpha, k.tableFill, k.tableRadius, k.dpr);
}

// A look that is a plain picture: no fill around it, no corners, no border, no gradient.
bool plainLook(const LayerLook& look)
{
    return look.cornerRadius <= 0 && look.borderWidth <= 0 && !look.gradient;
}

} // namespace

TableBackdrop::TableBackdrop(BaseView* view, std::function<AspectFillImage*()> tablePicture)
    : QObject(view), view_(view), tablePicture_(std::move(tablePicture))
{
}

AspectFillImage* TableBackdrop::beneath() const
{
    QWidget* parent = view_->parentWidget();
    if (!parent || view_->isWindow() || !tablePicture_() || view_->graphicsEffect() || view_->alpha() < 1
        || !plainLook(view_->layer()) || view_->layer().backgroundColor.alpha() > 0
        || view_->testAttribute(Qt::WA_TranslucentBackground))
        return nullptr;
    const QRect shown = view_->geometry() & parent->rect();
    if (shown.isEmpty())
        return nullptr;
    // The nearest view beneath this one that it overlaps must be the backdrop, and cover it.
    const QObjectList& siblings = parent->children();
    for (qsizetype i = siblings.indexOf(view_) - 1; i >= 0; --i) {
        auto* w = qobject_cast<QWidget*>(siblings.at(i));
        if (!w || w->isWindow() || w->isHidden() || !w->geometry().intersects(shown))
            continue;
        auto* picture = qobject_cast<AspectFillImage*>(w);
        if (!picture || !picture->geometry().contains(shown) || picture->graphicsEffect() || picture->alpha() < 1
            || !plainLook(picture->layer()) || !picture->children().isEmpty())
            return nullptr;
        return picture;
    }
    return nullptr;
}

void TableBackdrop::refresh()
{
    AspectFillImage* under = beneath();
    if (under != backdrop_) {
        if (backdrop_)
            backdrop_->removeEventFilter(this);
        backdrop_ = under;
        if (under)
            under->installEventFilter(this);
    }
    // Only a backdrop that is a solid picture hides what lies beneath it.
    const bool paints = under && under->testAttribute(Qt::WA_OpaquePaintEvent);
    if (paints == paintsBackdrop_)
        return;
    paintsBackdrop_ = paints;
    backdropShown_ = QPixmap();
    view_->setAttribute(Qt::WA_OpaquePaintEvent, paints);
    tablePicture_()->setVisible(!paints);
    view_->update();
}

QPixmap TableBackdrop::picture()
{
    AspectFillImage* under = backdrop_;
    AspectFillImage* table = tablePicture_();
    const qreal dpr = view_->devicePixelRatioF();
    BackdropKey key;
    key.under = under->contents().cacheKey();
    key.underArt = under->artName();
    key.underSize = under->size();
    key.at = view_->pos() - under->pos();
    key.size = view_->QWidget::size();
    key.table = table->contents().cacheKey();
    key.tableArt = table->artName();
    key.tableRect = table->geometry();
    key.tableAlpha = table->alpha();
    key.tableFill = table->layer().backgroundColor.rgba();
    key.tableRadius = table->layer().cornerRadius;
    key.dpr = dpr;
    backdropUnder_ = key.under;
    backdropUnderArt_ = key.underArt;
    static QHash<BackdropKey, QPixmap> shared;
    if (const auto hit = shared.constFind(key); hit != shared.constEnd())
        return *hit;
    for (auto it = shared.begin(); it != shared.end();)
        it = it->isDetached() ? shared.erase(it) : std::next(it);
    QPixmap picture((QSizeF(view_->QWidget::size()) * dpr).toSize());
    picture.setDevicePixelRatio(dpr);
    picture.fill(view_->palette().color(QPalette::Window)); // never seen: the backdrop covers all that shows
    {
        // Both as Qt draws them, one over the other (their own drawing alone: no window
        // background under either).
        const QRect beneath = view_->geometry() & under->geometry();
        const QRegion underPart(beneath.translated(-under->pos()));
        under->render(&picture, beneath.topLeft() - view_->pos(), underPart, QWidget::RenderFlags());
        QPixmap felt((QSizeF(table->size()) * dpr).toSize());
        felt.setDevicePixelRatio(dpr);
        felt.fill(Qt::transparent);
        table->render(&felt, QPoint(), QRegion(table->rect()), QWidget::RenderFlags());
        QPainter p(&picture);
        p.drawPixmap(table->pos(), felt);
    }
    clearWithTheApplication([] { shared.clear(); });
    shared.insert(key, picture);
    return picture;
}

bool TableBackdrop::paint(QPaintEvent* event)
{
    if (!paintsBackdrop_ || !backdrop_ || !tablePicture_())
        return false;
    backdropShown_ = picture();
    if (!backdrop_->testAttribute(Qt::WA_OpaquePaintEvent)) // a new backdrop with transparency
        QTimer::singleShot(0, this, &TableBackdrop::refresh);
    // Only the exposed part is copied.
    QPainter p(view_);
    const qreal dpr = backdropShown_.devicePixelRatio();
    for (const QRect& r : event->region()) {
        const QRect part = r & view_->rect();
        if (!part.isEmpty())
            p.drawPixmap(part.topLeft(), backdropShown_, QRectF(QPointF(part.topLeft()) * dpr, QSizeF(part.size()) * dpr));
    }
    return true;
}

bool TableBackdrop::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == backdrop_) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ZOrderChange:
        case QEvent::Destroy:
            QTimer::singleShot(0, this, &TableBackdrop::refresh);
            break;
        case QEvent::Paint:
            // A backdrop that has just become solid is painted with the felt from now on; a new
            // picture in the backdrop (a new theme) is painted again.
            if (paintsBackdrop_
                && (backdrop_->contents().cacheKey() != backdropUnder_ || backdrop_->artName() != backdropUnderArt_))
                view_->update();
            if (!paintsBackdrop_ || !backdrop_->testAttribute(Qt::WA_OpaquePaintEvent))
                QTimer::singleShot(0, this, &TableBackdrop::refresh);
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

#include "widgets/controllers/OverlayManager.h"

#include "engine/skin/Skin.h"
#include "widgets/platform/Anchors.h"
#include "widgets/platform/Animations.h"
#include "widgets/popups/PopupKit.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>

OverlayView::OverlayView(QWidget* parent)
    : ClickAbsorbView(parent)
    , label_(popupkit::makeLabel(QString(), Fonts::customBoldFont(20)))
{
    label_->setWordWrap(false);
}

OverlayView::OverlayView(const QRect& frame, QWidget* parent) : OverlayView(parent)
{
    setGeometry(frame);
}

void OverlayView::setupView()
{
    setBackgroundColor(QColor::fromRgbF(0, 0, 0, 0.5f));
    setTag(Tag);
    // The words stand on a solid plate of their own: the layer is translucent, and whatever lies
    // under the view's centre (the login's password field and its word) would read through
    // them, a second text tangled with the first as the layer fades.
    label_->setStyleSheet(QStringLiteral("color: white; background: rgb(20, 20, 20); border-radius: 10px;"
                                         " padding: 6px 16px;"));
    label_->setParent(this);
    anchors(label_).centerInSuperview();
}

OverlayView* OverlayManager::findOverlay(QWidget* view)
{
    if (!view)
        return nullptr;
    const auto children = view->children();
    for (QObject* child : children) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w)
            continue;
        int tag = -1;
        if (auto* base = qobject_cast<BaseView*>(w))
            tag = base->tag();
        else if (const QVariant v = w->property("tag"); v.isValid())
            tag = v.toInt();
        if (tag == OverlayView::Tag)
            return qobject_cast<OverlayView*>(w); // the first with the tag decides
    }
    return nullptr;
}

void OverlayManager::showOverlay(QWidget* view, const QString& text, bool autoHide, QObject* context)
{
    if (!view)
        return;
    if (OverlayView* overlay = findOverlay(view)) {
        overlay->label()->setText(text);
        overlay->label()->show();
        Anchors::setNeedsLayout(overlay);
    } else {
        overlay = BaseView::make<OverlayView>();
        overlay->label()->setText(text);
        overlay->setParent(view);
        anchors(overlay).pinEdgesToSuperview();
        overlay->setGeometry(view->rect());
        overlay->show();
        overlay->raise();
    }
    if (autoHide) {
        QPointer<QWidget> target(view);
        QTimer::singleShot(AutoHideDelayMs, context ? context : view, [target] {
            if (target)
                hideOverlay(target, true);
        });
    }
}

void OverlayManager::hideOverlay(QWidget* view, bool animated)
{
    OverlayView* overlay = findOverlay(view);
    if (!overlay)
        return;
    QPointer<OverlayView> o(overlay);
    auto remove = [o] {
        if (!o)
            return;
        o->hide();
        o->setParent(nullptr);
        o->deleteLater();
    };
    // The words go at once: fading, they would mix with what comes back from under the layer
    // (a faint "Connected" over the login's password field).
    overlay->label()->hide();
    if (animated)
        Animations::fade(overlay, std::nullopt, 0.0, FadeSeconds, remove);
    else
        remove();
}

#include "widgets/popups/PopupManager.h"

#include "engine/account/User.h"
#include "engine/account/UserManager.h"
#include "engine/skin/Skin.h"
#include "engine/skin/art/SkinImages.h"
#include "widgets/Buttons.h"
#include "widgets/ImageViews.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"
#include "widgets/platform/Animations.h"
#include "widgets/popups/ClickAbsorbView.h"
#include "widgets/popups/LoginPopupView.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPushButton>
#include <QTimer>

namespace {

const Setting* settings()
{
    return UserManager::shared()->setting.get();
}

bool hasOffer(const Setting& s) { return s.popupID && *s.popupID != 0; }

// The height of a text in the announcement's font within a width.
double textHeight(const QString& text, double width)
{
    const QFontMetricsF metrics(Fonts::customFont(14));
    return metrics.boundingRect(QRectF(0, 0, width, 1000), Qt::TextWordWrap, text).height();
}

} // namespace

PopupManager::PopupManager(QObject* parent) : QObject(parent) {}

PopupManager::~PopupManager()
{
    // Between two shows the backdrop belongs to no view: it is the manager's.
    if (backgroundView_ && !backgroundView_->parent())
        delete backgroundView_.data();
}

PopupManager* PopupManager::shared()
{
    static QPointer<PopupManager> instance;
    if (!instance)
        instance = new PopupManager(QCoreApplication::instance());
    return instance;
}

int PopupManager::popupHeight()
{
    const Setting* s = settings();
    if (!s)
        return 0;
    if (!s->popupImageURL.isEmpty())
        return imageHeight;
    return qCeil(textHeight(s->popupTitle, 190) + textHeight(s->popupDescription, 232) + 16 + 18);
}

void PopupManager::show(QWidget* view)
{
    const Setting* s = settings();
    if (isShowing_ || !view || !s)
        return;
    isShowing_ = true;
    // Made on first use; the backdrop owns the panel, and goes with the view it covers.
    if (!backgroundView_) {
        backgroundView_ = BaseView::make<ClickAbsorbView>();
        backgroundView_->setObjectName(QStringLiteral("announcementBackdrop"));
        // A covered view that goes takes the backdrop with it: the announcement is over.
        connect(backgroundView_, &QObject::destroyed, this, [this] { isShowing_ = false; });
    }
    if (!blurView_) {
        blurView_ = BaseView::make<LoginPopupView>(backgroundView_.data());
        connect(blurView_->closeButton(), &QAbstractButton::clicked, this, &PopupManager::hide);
        connect(blurView_->registerButton(), &QAbstractButton::clicked, this, &PopupManager::registerTapped);
    }
    Animations::cancel(backgroundView_);
    Animations::setOpacity(backgroundView_, 0);
    blurView_->setHasRegister(hasOffer(*s));
    fillContent();

    Anchors::removeConstraints(blurView_);
    anchors(blurView_).width.equalTo(LoginPopupView::panelWidth);
    anchors(blurView_).centerInSuperview();
    anchors(blurView_).height.equalTo(popupHeight());

    backgroundView_->setBackgroundColor(QColor::fromRgbF(0.5, 0.5, 0.5, 0.5));
    Anchors::removeConstraints(backgroundView_);
    backgroundView_->setParent(view);
    // Pinned to the view's edges: a view that grows after the show (the main window growing from
    // the login's size to the lobby's) stays covered, and none of its clicks gets through.
    anchors(backgroundView_).pinEdgesToSuperview();
    backgroundView_->setGeometry(view->rect());
    backgroundView_->show();
    backgroundView_->raise();
    blurView_->hide(); // until it grows in
    Anchors::layoutSubtree(backgroundView_);

    QTimer::singleShot(entryDelayMs, backgroundView_, [this] {
        Animations::fade(backgroundView_, std::nullopt, 1.0);
        animatePopup(true);
    });
}

void PopupManager::fillContent()
{
    const Setting* s = settings();
    if (!s || !blurView_)
        return;
    blurView_->registerButton()->setBgImage(SkinImages::ctaAccent());
    blurView_->titleLabel()->setText(s->popupTitle);
    blurView_->descLbl()->setText(s->popupDescription);
    blurView_->mainImageView()->setImage(QPixmap());
    if (!s->popupImageURL.isEmpty())
        blurView_->mainImageView()->loadImage(s->popupImageURL);
    blurView_->registerButton()->setVisible(hasOffer(*s));
}

void PopupManager::animatePopup(bool entry)
{
    if (!blurView_)
        return;
    // Out to the scale (1.11 growing in, 0.76 shrinking away) and back, while it fades in or out.
    const Timing out(0.2, QEasingCurve::OutQuad);
    Animations::SnapshotScale grow{1.0, entry ? 1.11 : 0.76, entry ? 0.0 : 1.0, entry ? 1.0 : 0.0, !entry};
    Animations::snapshotScale(blurView_, grow, out, [this, entry] {
        if (!entry || !blurView_ || !isShowing_)
            return;
        Animations::snapshotScale(blurView_, Animations::SnapshotScale{1.11, 1.0, 1.0, 1.0, false},
                                  Timing(0.2, QEasingCurve::InQuad));
    });
}

void PopupManager::registerTapped()
{
    hide();
}

void PopupManager::hide()
{
    if (!isShowing_ || !backgroundView_ || !blurView_)
        return;
    // The panel takes no second click while it leaves.
    blurView_->setEnabled(false);
    Animations::group(Animations::DefaultSeconds, [this] {
        animatePopup(false);
        Animations::fade(backgroundView_, std::nullopt, 0.0);
    }, [this] {
        if (blurView_) {
            blurView_->setEnabled(true);
            blurView_->hide();
        }
        if (backgroundView_) {
            backgroundView_->hide();
            Anchors::removeConstraints(backgroundView_);
            backgroundView_->setParent(nullptr);
        }
        isShowing_ = false;
    });
}

#include "table/widgets/ChipView.h"

#include "engine/cashier/CurrencyManager.h"
#include "engine/core/AppLifetime.h"
#include "engine/core/UserDefaults.h"
#include "engine/skin/Skin.h"
#include "engine/skin/art/SkinImages.h"
#include "widgets/ImageViews.h"
#include "widgets/Labels.h"
#include "widgets/ViewExtensions.h"

#include <QCache>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace {

// The pictures of flying chips' items kept for all windows (a few kilobytes each); emptied when
// the application goes, before the pixmaps' painting does.
QCache<QString, QPixmap>& heldPictures()
{
    static QCache<QString, QPixmap> shared(256 * 1024); // bytes in all
    return shared;
}

} // namespace

ChipView::ChipView(QWidget* parent) : BaseView(parent)
{
    setObjectName(QStringLiteral("chipView"));
    // A seat's chip rests at alpha 0 while its place is not in use (most tables use fewer places
    // than the layout has): out of the paint walk then, instead of drawn through an opacity effect.
    setHidesAtZeroAlpha(true);
    chipIcon_ = new AspectFitImage(SkinImages::chip());
    chipIcon_->setObjectName(QStringLiteral("chipIcon"));
    moneyAmountLabel_ = new LabelText();
    moneyAmountLabel_->setObjectName(QStringLiteral("moneyAmountLabel"));
    moneyAmountLabel_->setFont(Fonts::customBoldFont(9));
    const SkinConfig& skin = Skin::current();
    moneyAmountLabel_->setTextColor(skin.palette ? skin.palette->textColor : QColor(Qt::white));
    moneyAmountLabel_->setAlignment(Qt::AlignCenter);
}

void ChipView::setupView()
{
    chipIcon_->hide();
    moneyAmountLabel_->clear();

    chipIcon_->setParent(this);
    moneyAmountLabel_->setParent(this);
    placeItems();

    widthConstraint_ = anchors(this).width.equalTo(30);
}

void ChipView::setAmount(double amount, const Currency& currency, double fontSize)
{
    if (!isSetUp())
        finishInit();
    moneyAmount_ = amount;
    if (!(amount > 0)) {
        widthConstraint_->setConstant(0);
        chipIcon_->hide();
        // Most seats show no bet on most redraws: an empty label stays as it is.
        if (!moneyAmountLabel_->text().isEmpty())
            moneyAmountLabel_->clear();
        return;
    }
    chipIcon_->show();
    const QFont font = Fonts::customBoldFont(fontSize);
    if (moneyAmountLabel_->font() != font)
        moneyAmountLabel_->setFont(font);
    const double multiplier = currency.multiplier > 0 ? currency.multiplier : 1;
    const QString text =
        CurrencyManager::manager()->formatAmount(amount / multiplier, true, currency.chipFormatFlag, true, currency);
    // The text's width is measured once for each text and font.
    if (measuredText_ != text || measuredFont_ != font) {
        measuredText_ = text;
        measuredFont_ = font;
        measuredWidth_ = QFontMetricsF(font).boundingRect(QRectF(0, 0, 100, 100), Qt::AlignLeft, text).width();
    }
    const double textWidth = measuredWidth_;
    const QList<ConstraintPtr> heights = Anchors::heightConstraints(this);
    double h = kDefaultHeight;
    for (auto it = heights.crbegin(); it != heights.crend(); ++it) {
        // The height the owner gave the view (not the icon's, which is made from it).
        if ((*it)->firstItem() == this && (*it)->firstAttribute() == LayoutAttribute::Height) {
            h = (*it)->constant();
            break;
        }
    }
    widthConstraint_->setConstant(h + textWidth + 6 + (isHighlight_ ? 16 : 0));
    if (moneyAmountLabel_->text() != text)
        moneyAmountLabel_->setText(text);
    if (isHighlight_) {
        QColor tint = Colors::navigationSolid();
        tint.setAlphaF(0.7f);
        // A pot's chip is given its look with every amount: a look it has already stays as it is.
        if (backgroundColor() != tint)
            setBackgroundColor(tint);
        if (layer().cornerRadius != 8 || !layer().masksToBounds)
            roundCorners(this, 8);
    }
}

void ChipView::updateChipImage()
{
    if (!isSetUp())
        finishInit();
    chipIcon_->setImage(UserDefaults::isVertical() ? SkinImages::verticalPotChip() : SkinImages::chip());
    isHighlight_ = true;
}

void ChipView::holdItems()
{
    if (!isSetUp())
        finishInit();
    if (itemsHeld_)
        releaseItems();
    // Both items hang on the left edge and the middle line alone: no width moves them.
    Anchors::layoutIfNeeded(this);
    Anchors::removeConstraints(chipIcon_);
    Anchors::removeConstraints(moneyAmountLabel_);
    itemsHeld_ = true;
    heldIconShown_ = !chipIcon_->isHidden();
    heldLabelShown_ = !moneyAmountLabel_->isHidden();
    // The items are drawn as they would draw themselves, in one pass (a width that shrinks on the
    // way cuts the picture as it would cut them), and leave the paint walk. A view with a look of
    // its own (a pot's) keeps its items live: the picture would hold them alone.
    const QRect area = childrenRect();
    if (area.isEmpty() || isHighlight_ || backgroundColor().alpha() > 0)
        return;
    // Flights carry the same few amounts again and again, in every window: the picture of a pair
    // of items is made once (its key is all the picture is made of).
    const qreal ratio = devicePixelRatioF();
    const auto placed = [](const QWidget* w) {
        return QStringLiteral("%1,%2,%3,%4").arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height());
    };
    const QString key = QLatin1String("chipItems:") + QString::number(ratio) + QLatin1Char(':')
                        + (heldIconShown_ ? QString::number(chipIcon_->image().cacheKey()) + QLatin1Char('@') + placed(chipIcon_) : QString())
                        + QLatin1Char(':') + placed(moneyAmountLabel_) + QLatin1Char(':')
                        + QString::number(moneyAmountLabel_->textColor().rgba()) + QLatin1Char(':') + moneyAmountLabel_->font().key()
                        + QLatin1Char(':') + moneyAmountLabel_->text();
    QCache<QString, QPixmap>& pictures = heldPictures();
    if (const QPixmap* kept = pictures.object(key)) {
        heldPicture_ = *kept;
    } else {
        QImage drawn((QSizeF(area.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        drawn.setDevicePixelRatio(ratio);
        drawn.fill(Qt::transparent);
        render(&drawn, QPoint(), QRegion(area), QWidget::DrawChildren);
        // The picture holds the pixels alone: the image keeps the engine that painted it (far
        // bigger than a chip's pixels) as long as it lives.
        heldPicture_ = QPixmap::fromImage(drawn.copy());
        clearWithTheApplication([] { heldPictures().clear(); });
        pictures.insert(key, new QPixmap(heldPicture_), std::max<qsizetype>(1, drawn.sizeInBytes()));
    }
    heldPictureAt_ = area.topLeft();
    chipIcon_->hide();
    moneyAmountLabel_->hide();
}

void ChipView::releaseItems()
{
    if (!isSetUp())
        finishInit();
    if (!itemsHeld_)
        return; // laid out by its constraints all along
    itemsHeld_ = false;
    heldPicture_ = QPixmap();
    chipIcon_->setVisible(heldIconShown_);
    moneyAmountLabel_->setVisible(heldLabelShown_);
    placeItems();
}

void ChipView::paintEvent(QPaintEvent* event)
{
    BaseView::paintEvent(event);
    if (heldPicture_.isNull())
        return;
    QPainter p(this);
    p.drawPixmap(heldPictureAt_, heldPicture_);
}

void ChipView::placeItems()
{
    Anchors::remakeConstraints(chipIcon_, [this](ViewAnchors& a) {
        a.centerY.equalToSuperview();
        a.left.equalToSuperview().offset(8);
        a.height.equalTo(anchors(this).height).offset(-8);
        a.width.equalTo(anchors(chipIcon_).height);
    });
    Anchors::remakeConstraints(moneyAmountLabel_, [this](ViewAnchors& a) {
        a.left.equalTo(anchors(chipIcon_).right).offset(4);
        a.centerY.equalToSuperview();
    });
}

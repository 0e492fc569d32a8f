/*
 * Keeps one of two currency buttons chosen and makes the engine's filter follow that choice. Setup
 * and clicks both end in applySelection(), which derives everything from selectedIndex_: the
 * icons, the buttons' selected state, the stored filter value and the signal. The icons are
 * fetched by name on every pass, so greying starts from the coloured original and not from a copy
 * greyed earlier.
 */
#include "lobby/LobbyCurrencyView.h"

#include "engine/lobby/PokerFilters.h"
#include "engine/skin/Skin.h"
#include "engine/skin/art/SkinImages.h"
#include "lobby/CurrencyButton.h"
#include "widgets/ImageViews.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"

#include <QImage>

namespace {
constexpr double kSwitchInset = 8;
const QString kSwitchFirstIcon = QStringLiteral("btc_icon");
const QString kSwitchSecondIcon = QStringLiteral("eth_icon");

// The chosen currency's icon as drawn; the other one greyed. The icons carry their symbol in
// another colour, which a flat tint would wipe out.
QPixmap switchIconLook(const QPixmap& icon, bool chosen)
{
    if (icon.isNull() || chosen)
        return icon;
    // This format stores each pixel as a 32-bit QRgb with colour not premultiplied by alpha. The
    // cast of the scan line below relies on the first, and lowering alpha on its own relies on the
    // second.
    QImage grey = icon.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const int g = qGray(line[x]);
            // Multiplying before dividing matters in integer arithmetic, as 6 / 10 alone would be
            // 0. An opaque pixel goes from alpha 255 to 153, and a fully transparent one stays at
            // 0.
            line[x] = qRgba(g, g, g, qAlpha(line[x]) * 6 / 10);
        }
    }
    QPixmap out = QPixmap::fromImage(grey);
    out.setDevicePixelRatio(icon.devicePixelRatio());
    return out;
}
} // namespace

LobbyCurrencyView::LobbyCurrencyView(QWidget* parent)
    : BaseView(parent), firstButton_(BaseView::make<CurrencyButton>()), secondButton_(BaseView::make<CurrencyButton>())
{
}

void LobbyCurrencyView::setupView()
{
    firstButton_->setObjectName(QStringLiteral("firstCurrencyButton"));
    secondButton_->setObjectName(QStringLiteral("secondCurrencyButton"));
    firstButton_->image()->setImage(SkinImages::named(kSwitchFirstIcon));
    secondButton_->image()->setImage(SkinImages::named(kSwitchSecondIcon));
    secondButton_->textLabel()->setText(QStringLiteral("ETH"));
    secondButton_->image()->action = [this] { select(1); };
    firstButton_->image()->action = [this] { select(0); };

    firstButton_->setParent(this);
    anchors(firstButton_).left.equalToSuperview().offset(kSwitchInset);
    anchors(firstButton_).top.equalToSuperview().offset(kSwitchInset);
    anchors(firstButton_).bottom.equalToSuperview().offset(-kSwitchInset);
    anchors(firstButton_).width.equalTo(buttonWidth);
    secondButton_->setParent(this);
    anchors(secondButton_).top.equalToSuperview().offset(kSwitchInset);
    anchors(secondButton_).bottom.equalToSuperview().offset(-kSwitchInset);
    anchors(secondButton_).left.equalTo(anchors(firstButton_).right).offset(kSwitchInset);
    anchors(secondButton_).width.equalTo(buttonWidth);

    selectedIndex_ = 0;
    // Setup takes the same path as a click, so a currency stored earlier is replaced by the first
    // one.
    applySelection();
}

void LobbyCurrencyView::select(int index)
{
    selectedIndex_ = index;
    applySelection();
}

void LobbyCurrencyView::applySelection()
{
    const QPixmap first = SkinImages::named(kSwitchFirstIcon);
    const QPixmap second = SkinImages::named(kSwitchSecondIcon);
    firstButton_->image()->setImage(switchIconLook(first, selectedIndex_ == 0));
    secondButton_->image()->setImage(switchIconLook(second, selectedIndex_ == 1));
    firstButton_->isSelected = selectedIndex_ == 0;
    firstButton_->updateSelection();
    secondButton_->isSelected = selectedIndex_ == 1;
    secondButton_->updateSelection();

    const Currency currency = Skin::shared()->currency(selectedIndex_ != 0 ? secondCurrencyID : firstCurrencyID);
    // The store is written before the signal goes out, so a listener that reads the filter finds
    // the new value.
    PokerFilters::shared()->setFilter(QStringLiteral("Currency"), currency.filterValue());
    emit filterChosen(currency.filterValue());
}

#include "lobby/LobbyCurrencyView.h"

#include "engine/lobby/PokerFilters.h"
#include "engine/skin/Skin.h"
#include "engine/skin/art/SkinImages.h"
#include "lobby/CurrencyButton.h"
#include "widgets/ImageViews.h"
#include "widgets/Labels.h"
#include "widgets/ViewExtensions.h"
#include "widgets/platform/Anchors.h"

namespace {
constexpr double kSwitchInset = 8;
const QString kSwitchFirstIcon = QStringLiteral("btc_icon");
const QString kSwitchSecondIcon = QStringLiteral("eth_icon");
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
    firstButton_->image()->setImage(first.isNull() ? QPixmap() : tinted(first, selectedIndex_ == 0 ? Qt::white : Qt::gray));
    secondButton_->image()->setImage(second.isNull() ? QPixmap() : tinted(second, selectedIndex_ == 0 ? Qt::gray : Qt::white));
    firstButton_->isSelected = selectedIndex_ == 0;
    firstButton_->updateSelection();
    secondButton_->isSelected = selectedIndex_ == 1;
    secondButton_->updateSelection();

    const Currency currency = Skin::shared()->currency(selectedIndex_ != 0 ? secondCurrencyID : firstCurrencyID);
    PokerFilters::shared()->setFilter(QStringLiteral("Currency"), currency.filterValue());
    emit filterChosen(currency.filterValue());
}

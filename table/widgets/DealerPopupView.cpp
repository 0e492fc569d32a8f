#include "table/widgets/DealerPopupView.h"

#include "engine/core/Amount.h"
#include "engine/skin/art/SkinImages.h"
#include "engine/core/Strings.h"
#include "engine/skin/Skin.h"
#include "engine/table/DealerStatus.h"
#include "table/widgets/DealerOptionView.h"
#include "widgets/BetButton.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"
#include "widgets/SpendingControl.h"


namespace {
constexpr double kOptionTitleFontSize = 9;
constexpr double kCloseSize = 28;
constexpr double kCloseInset = 4;
// An option's distance from the popup's sides: the close icon and a gap of 4 beside it.
constexpr double kOptionInset = kCloseInset + kCloseSize + 4;
constexpr double kOptionGap = 24; // between the options, where "OR" stands
}

DealerPopupView::DealerPopupView(const QSizeF& size)
    : QivPopup(size)
    , closeButton_(new Button(containerView()))
    , option1_(new DealerOptionView(containerView()))
    , option2_(new DealerOptionView(containerView()))
    , orLabel_(new LabelText(String::or_(), containerView()))
{
    closeButton_->setObjectName(QStringLiteral("close"));
    option1_->setObjectName(QStringLiteral("option1"));
    option2_->setObjectName(QStringLiteral("option2"));
    orLabel_->setObjectName(QStringLiteral("or"));
    const SkinConfig& skin = Skin::current();
    if (skin.palette)
        orLabel_->setTextColor(skin.palette->textColor);
}

void DealerPopupView::setupView()
{
    QivPopup::setupView();
    PopupBackgroundView* box = containerView();
    closeButton_->setBgImage(SkinImages::popupClose());
    closeButton_->setTitle(QString());
    // The close icon in the corner, clear of the right picture's ring; the pictures stand in
    // from both sides as far, with room for "OR" between them.
    anchors(closeButton_).top.equalToSuperview().offset(kCloseInset);
    anchors(closeButton_).right.equalToSuperview().offset(-kCloseInset);
    anchors(closeButton_).size(kCloseSize, kCloseSize);

    anchors(option1_).bottom.equalToSuperview().offset(-10);
    anchors(option1_).left.equalToSuperview().offset(kOptionInset);
    anchors(option1_).top.equalToSuperview().offset(10);
    anchors(option1_).width.equalTo(anchors(box).width).multipliedBy(0.5).offset(-kOptionInset - kOptionGap / 2);

    anchors(option2_).right.equalToSuperview().offset(-kOptionInset);
    anchors(option2_).top.equalTo(anchors(option1_).top);
    anchors(option2_).bottom.equalTo(anchors(option1_).bottom);
    anchors(option2_).width.equalTo(anchors(option1_).width);

    anchors(orLabel_).bottom.equalToSuperview().offset(-10);
    anchors(orLabel_).height.equalTo(38);
    anchors(orLabel_).centerX.equalToSuperview();

    connect(closeButton_, &QAbstractButton::clicked, this, &DealerPopupView::closeDealerButtonTapped);
    // A tip is given once; the table window sends it and hides the popup.
    SpendingControl::attach(option1_->button(), this, [this] { emit tipUpgradeTapped(); return true; });
    SpendingControl::attach(option2_->button(), this, [this] { emit tipChangeTapped(); return true; });
}

QString DealerPopupView::tipTitle(qint64 tip, const Currency& currency, const QString& what)
{
    // In the currency's display unit with its sign and decimals (a tip of 10 cents reads $0.10);
    // a currency without a usable multiplier shows the tip as it is.
    return String::dealerTipTo().arg(Amount::format(tip, currency), what);
}

void DealerPopupView::localize()
{
    orLabel_->setText(String::or_());
}

void DealerPopupView::updateDealerOptions()
{
    if (!dealerStatus_)
        return;
    const DealerStatus& s = *dealerStatus_;
    const qint64 a1 = s.upgradeTip.value_or(0);
    const qint64 a2 = s.changeTip.value_or(0);
    const QString dealer = s.dealerImage.value_or(QString());

    if (a1 != 0) {
        option1_->showPicture(s.upgradeImage.isEmpty() ? dealer : s.upgradeImage);
        option1_->setTitle(tipTitle(a1, tipCurrency_, String::dealerStrip()), kOptionTitleFontSize);
    } else {
        option1_->setTitle(DealerOptionView::noTipTitle(), kOptionTitleFontSize);
        option1_->showPicture(dealer);
    }
    if (a2 != 0) {
        option2_->showPicture(s.changeImage.isEmpty() ? dealer : s.changeImage);
        option2_->setTitle(tipTitle(a2, tipCurrency_, String::dealerReplace()), kOptionTitleFontSize);
    } else {
        option2_->setTitle(DealerOptionView::noTipTitle(), kOptionTitleFontSize);
        option2_->showPicture(dealer);
    }
}

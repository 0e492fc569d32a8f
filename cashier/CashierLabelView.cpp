/*
 * Lays out the header's four titles by constraints relative to its own width, so they stretch with
 * the panel. setupView makes the labels, has localize fill in their texts, then styles and places
 * them. CashierHistoryCell::columnRects repeats this arithmetic with the same constants, so a
 * change to the chain of columns here has to be made there too.
 */
#include "cashier/CashierLabelView.h"

#include "engine/core/Strings.h"
#include "engine/skin/Skin.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"

CashierLabelView::CashierLabelView(QWidget* parent) : BaseView(parent) {}

void CashierLabelView::setupView()
{
    dateLbl_ = new LabelText(this);
    typeLbl_ = new LabelText(this);
    amountLbl_ = new LabelText(this);
    statusLbl_ = new LabelText(this);
    dateLbl_->setObjectName(QStringLiteral("dateLbl"));
    typeLbl_->setObjectName(QStringLiteral("typeLbl"));
    amountLbl_->setObjectName(QStringLiteral("amountLbl"));
    statusLbl_->setObjectName(QStringLiteral("statusLbl"));
    localize();
    const auto& palette = Skin::current().palette;
    for (LabelText* l : labels()) {
        l->setFont(Fonts::customFont(12));
        if (palette)
            l->setTextColor(palette->textColor);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    // Each column starts 8 after the end of the one before. In a header 500 wide the date runs
    // from 8 to 108, the type from 116 to 266 and the amount from 274 to 384.
    anchors(dateLbl_).left.equalToSuperview().offset(columnGap);
    anchors(dateLbl_).width.equalTo(anchors(this).width).multipliedBy(dateShare);
    anchors(typeLbl_).left.equalTo(anchors(dateLbl_).right).offset(columnGap);
    anchors(typeLbl_).width.equalTo(anchors(this).width).multipliedBy(typeShare);
    anchors(amountLbl_).left.equalTo(anchors(typeLbl_).right).offset(columnGap);
    anchors(amountLbl_).width.equalTo(anchors(this).width).multipliedBy(amountShare);
    for (LabelText* l : {dateLbl_, typeLbl_, amountLbl_}) {
        anchors(l).centerY.equalToSuperview();
        anchors(l).height.equalToSuperview();
    }
    // Placed from the right edge, whatever the shares of the other columns: at 500 wide the centre
    // is 454 and the label runs from 414 to 494.
    anchors(statusLbl_).centerX.equalTo(anchors(this).right).offset(-statusCentreFromRight);
    anchors(statusLbl_).centerY.equalToSuperview();
    anchors(statusLbl_).height.equalTo(18);
    anchors(statusLbl_).width.equalTo(statusWidth);
    // Must come after the loop above, which gives all four labels the palette's text colour and
    // would overwrite this one.
    statusLbl_->setTextColor(Colors::accentText());
}

void CashierLabelView::localize()
{
    // The labels are null until setupView has run; they are made together, so testing one is
    // enough.
    if (!dateLbl_)
        return;
    dateLbl_->setText(String::date());
    typeLbl_->setText(String::type());
    amountLbl_->setText(String::amount());
    statusLbl_->setText(String::status());
}

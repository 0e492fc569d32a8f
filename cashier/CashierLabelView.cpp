#include "cashier/CashierLabelView.h"

#include "engine/core/Strings.h"
#include "engine/skin/Skin.h"
#include "widgets/Buttons.h"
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
    anchors(dateLbl_).left.equalToSuperview().offset(8);
    anchors(dateLbl_).width.equalTo(anchors(this).width).multipliedBy(0.2);
    anchors(typeLbl_).left.equalTo(anchors(dateLbl_).right).offset(8);
    // The amount's column takes what a signed amount with its currency needs at 10 points
    // ("+$12,345.67", "-KD 400.000"); the type keeps room for "Transfer to" and a name.
    anchors(typeLbl_).width.equalTo(anchors(this).width).multipliedBy(0.3);
    anchors(amountLbl_).left.equalTo(anchors(typeLbl_).right).offset(8);
    anchors(amountLbl_).width.equalTo(anchors(this).width).multipliedBy(0.22);
    for (LabelText* l : {dateLbl_, typeLbl_, amountLbl_}) {
        anchors(l).centerY.equalToSuperview();
        anchors(l).height.equalToSuperview();
    }
    // Wide enough for the longest status of every language; its cancel button (6 wider on each
    // side) stays inside the row.
    anchors(statusLbl_).centerX.equalTo(anchors(this).right).offset(-46);
    anchors(statusLbl_).centerY.equalToSuperview().identifier(QStringLiteral("statusCenterY"));
    anchors(statusLbl_).height.equalTo(18);
    anchors(statusLbl_).width.equalTo(80);
    statusLbl_->setTextColor(Colors::accentText());

    cancelWithdraw_ = new Button(this);
    cancelWithdraw_->setObjectName(QStringLiteral("cancelWithdraw"));
    cancelWithdraw_->applyType(ButtonKind::destructive);
    cancelWithdraw_->setTitle(String::cancel(), Qt::white, 10, 18);
    cancelWithdraw_->animate = false;
    anchors(cancelWithdraw_).top.equalTo(anchors(statusLbl_).bottom);
    anchors(cancelWithdraw_).height.equalTo(18);
    anchors(cancelWithdraw_).left.equalTo(anchors(statusLbl_).left).offset(-6);
    anchors(cancelWithdraw_).right.equalTo(anchors(statusLbl_).right).offset(6);
    cancelWithdraw_->hide();
}

void CashierLabelView::localize()
{
    if (cell_ || !dateLbl_)
        return;
    dateLbl_->setText(String::date());
    typeLbl_->setText(String::type());
    amountLbl_->setText(String::amount());
    statusLbl_->setText(String::status());
}

void CashierLabelView::applyLabelFonts()
{
    for (LabelText* l : labels())
        l->setFont(Fonts::customFont(cell_ ? 10 : 12));
}

void CashierLabelView::setWithdrawalPending(bool pending)
{
    withdrawalPending_ = pending;
    cancelWithdraw_->setVisible(pending);
    for (const ConstraintPtr& c : Anchors::constraints(statusLbl_))
        if (c->identifier() == QLatin1String("statusCenterY"))
            c->setConstant(pending ? -10 : 0);
}

/*
 * Lays out the announcement panel and switches its register row on and off. The constructor makes
 * the title, image and text; setupView() has setupLabels() style them and make the two buttons,
 * then anchors everything. The title hangs from the top and the text stands on the register row at
 * the bottom, with the image filling what is left between. setHasRegister() may come before or
 * after this setup.
 */
#include "widgets/popups/LoginPopupView.h"

#include "engine/core/Strings.h"
#include "engine/skin/Skin.h"
#include "engine/skin/art/SkinImages.h"
#include "widgets/Buttons.h"
#include "widgets/ImageViews.h"
#include "widgets/Labels.h"

#include <QPushButton>

LoginPopupView::LoginPopupView(QWidget* parent)
    : BaseView(parent), titleLabel_(new LabelText(this)), mainImageView_(new AspectFitImage(QPixmap(), QRect(), this)),
      descLbl_(new LabelText(this))
{
    titleLabel_->setObjectName(QStringLiteral("announcementTitle"));
    mainImageView_->setObjectName(QStringLiteral("announcementImage"));
    descLbl_->setObjectName(QStringLiteral("announcementText"));
}

void LoginPopupView::setupView()
{
    setBackgroundColor(Colors::navigationSolid());
    setCornerRadius(8, true);
    // Must come before the stacking and the anchors below, which use the buttons that this call
    // creates.
    setupLabels(14);

    // Stacking as added: title, close, image, text, register.
    closeButton_->raise();
    mainImageView_->raise();
    descLbl_->raise();
    registerButton_->raise();

    anchors(titleLabel_).top.equalToSuperview().offset(6);
    anchors(titleLabel_).left.equalToSuperview().offset(10);
    // The title wraps before the close button. At a panel width of 260 the button takes the last
    // 40 points, so the title runs from 10 to 220.
    anchors(titleLabel_).right.equalTo(anchors(closeButton_).left);
    anchors(closeButton_).right.equalToSuperview();
    anchors(closeButton_).size(40, 40);
    anchors(closeButton_).centerY.equalTo(anchors(titleLabel_).centerY);
    anchors(mainImageView_).top.equalTo(anchors(titleLabel_).bottom).offset(6);
    anchors(mainImageView_).left.equalToSuperview();
    anchors(mainImageView_).right.equalToSuperview();
    // Where the panel has less room than the texts and the register row ask for (an offer without
    // an image), the image gives way first.
    anchors(mainImageView_).bottom.equalTo(anchors(descLbl_).top).priority(LayoutPriority::DefaultHigh);
    // The text is placed from the bottom up. In a panel H high with the register row, the row
    // starts at H - 52 and the text ends at H - 58; without it, the text ends at H - 14.
    anchors(descLbl_).bottom.equalTo(anchors(registerButton_).top).offset(-6);
    anchors(descLbl_).left.equalToSuperview().offset(4);
    anchors(descLbl_).right.equalToSuperview().offset(-4);
    // Applies the flag as it stands, including a value set before the button existed.
    setHasRegister(hasRegister_);
}

// Can be called again with another font size: styles are set anew, but each button is made only
// once, so connections and anchors on it stay valid.
void LoginPopupView::setupLabels(double fontSize)
{
    const SkinConfig& skin = Skin::current();
    const QColor text = skin.palette ? skin.palette->textColor : QColor(Qt::white);
    titleLabel_->setFont(Fonts::customFont(fontSize));
    titleLabel_->setTextColor(text);
    titleLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    titleLabel_->setMaximumNumberOfLines(0);
    titleLabel_->setLineBreakMode(LineBreakMode::WordWrapping);
    descLbl_->setTextColor(text);
    descLbl_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    descLbl_->setFont(Fonts::customFont(fontSize));
    descLbl_->setMaximumNumberOfLines(0);
    descLbl_->setLineBreakMode(LineBreakMode::WordWrapping);

    if (!registerButton_) {
        registerButton_ = new Button(this);
        registerButton_->setObjectName(QStringLiteral("announcementRegister"));
    }
    registerButton_->setBgImage(SkinImages::ctaAccent());
    registerButton_->setBordered(false);
    registerButton_->setTitle(String::register_(), Qt::white, 15, 18);
    if (!closeButton_) {
        closeButton_ = new QPushButton(this);
        closeButton_->setObjectName(QStringLiteral("announcementClose"));
    }
    closeButton_->setIcon(QIcon(SkinImages::popupClose()));
    closeButton_->setFlat(true);
    closeButton_->setCursor(Qt::PointingHandCursor);
    closeButton_->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
}

void LoginPopupView::setHasRegister(bool on)
{
    hasRegister_ = on;
    // Before setupLabels() has made the button only the flag is stored; setupView() applies it
    // later.
    if (!registerButton_)
        return;
    // The old set has to go first, or heights of 44 and 0 would both be in force after a change.
    Anchors::deactivate(registerConstraints_);
    registerConstraints_ = {
        anchors(registerButton_).width.equalTo(94),
        anchors(registerButton_).centerX.equalToSuperview(),
        anchors(registerButton_).bottom.equalToSuperview().offset(-8),
        anchors(registerButton_).height.equalTo(on ? registerHeight : 0),
    };
}

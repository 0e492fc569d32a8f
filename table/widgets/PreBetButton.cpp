#include "table/widgets/PreBetButton.h"

#include "engine/core/Strings.h"
#include "engine/skin/Skin.h"
#include "engine/skin/art/SkinImages.h"
#include "widgets/ImageViews.h"
#include "widgets/Labels.h"
#include "widgets/ViewExtensions.h"
#include "widgets/platform/Anchors.h"

#include <QMouseEvent>
#include <QPainter>

PreBetButton::PreBetButton(QWidget* parent) : BaseView(parent)
{
    finishInit();
}

void PreBetButton::setupView()
{
    setupBackground();
    setupCheckBox();
    setupNameLabel();
}

void PreBetButton::setupBackground()
{
    setBackgroundImage(SkinImages::ctaMainThemed());
}

void PreBetButton::setupCheckBox()
{
    checkBox_ = new AspectFitImage(SkinImages::named(String::clean(QStringLiteral("LABEL.UNCHECKED"))), QRect(), this);
    checkBox_->setObjectName(QStringLiteral("checkBox"));
    checkBox_->setAttribute(Qt::WA_TransparentForMouseEvents);
    anchors(checkBox_).left.equalToSuperview().offset(10);
    anchors(checkBox_).width.equalTo(anchors(this).height).multipliedBy(0.45);
    anchors(checkBox_).height.equalTo(anchors(this).height).multipliedBy(0.45);
    anchors(checkBox_).centerY.equalToSuperview();
    LayerLook box = ViewLayer::look(checkBox_);
    box.borderWidth = 2;
    box.borderColor = Qt::white;
    box.cornerRadius = 4;
    box.masksToBounds = true;
    ViewLayer::setLook(checkBox_, box);
}

void PreBetButton::setupNameLabel()
{
    nameLabel_ = new LabelText(this);
    nameLabel_->setObjectName(QStringLiteral("nameLabel"));
    const SkinConfig& skin = Skin::current();
    if (skin.palette)
        nameLabel_->setTextColor(skin.palette->textColor);
    nameLabel_->setFont(Fonts::customFont(12));
    nameLabel_->setLineBreakMode(LineBreakMode::WordWrapping);
    nameLabel_->setMaximumNumberOfLines(2);
    nameLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    anchors(nameLabel_).top.equalToSuperview();
    anchors(nameLabel_).bottom.equalToSuperview();
    anchors(nameLabel_).right.equalToSuperview().offset(-2);
    anchors(nameLabel_).left.equalTo(anchors(checkBox_).right).offset(2);
}

QString PreBetButton::caption() const { return nameLabel_->text(); }

void PreBetButton::setCaption(const QString& text) { nameLabel_->setText(text); }

void PreBetButton::setBackgroundImage(const QPixmap& image)
{
    backgroundImage_ = image;
    update();
}

void PreBetButton::setChecked(bool checked)
{
    isChecked_ = checked;
    updateCheckBox();
}

void PreBetButton::updateCheckBox()
{
    checkBox_->setImage(SkinImages::named(isChecked_ ? QStringLiteral("login_checkbox_on") : QStringLiteral("login_checkbox_off")));
}

void PreBetButton::mousePressEvent(QMouseEvent* event)
{
    BaseView::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    isChecked_ = !isChecked_;
    updateCheckBox();
    emit tapped();
}

void PreBetButton::paintEvent(QPaintEvent* event)
{
    BaseView::paintEvent(event);
    if (backgroundImage_.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(rect(), backgroundImage_);
}

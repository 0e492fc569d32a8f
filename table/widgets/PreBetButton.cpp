#include "table/widgets/PreBetButton.h"

#include "engine/core/Strings.h"
#include "engine/skin/Skin.h"
#include "engine/skin/art/SkinImages.h"
#include "widgets/ImageViews.h"
#include "widgets/Labels.h"
#include "widgets/ViewExtensions.h"
#include "widgets/platform/Anchors.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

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
    nameLabel_->setFont(Fonts::customFont(captionSize_));
    nameLabel_->setLineBreakMode(LineBreakMode::WordWrapping);
    nameLabel_->setMaximumNumberOfLines(2);
    nameLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    anchors(nameLabel_).top.equalToSuperview();
    anchors(nameLabel_).bottom.equalToSuperview();
    anchors(nameLabel_).right.equalToSuperview().offset(-2);
    anchors(nameLabel_).left.equalTo(anchors(checkBox_).right).offset(2);
}

QString PreBetButton::caption() const { return nameLabel_->text(); }

void PreBetButton::setCaption(const QString& text)
{
    // The captions are set again at each change of the table: the same one keeps its fitted size.
    if (text == nameLabel_->text())
        return;
    nameLabel_->setText(text);
    fitCaption();
}

void PreBetButton::setCaptionSize(double size)
{
    captionSize_ = size;
    fitCaption();
}

void PreBetButton::fitCaption()
{
    // The label's room: right of the tick box (10 in, 0.45 of the height wide, 2 apart), 2 from
    // the right edge. The caption is to fit it in its two lines, wrapped where words may break,
    // with no word wider than the room (such a word was broken in two, "MITGEHE" over "N", and
    // the amount under it dropped).
    const double room = width() - 10 - 0.45 * height() - 4;
    const QString text = nameLabel_->text();
    const QFont font = room <= 0 ? Fonts::customFont(captionSize_) : Fonts::customFontFitting(captionSize_, 5, [&](const QFont& f) {
        const QFontMetricsF metrics(f);
        const QRectF wrapped = metrics.boundingRect(QRectF(0, 0, room, 1e6), Qt::TextWordWrap, text);
        return wrapped.width() <= room && wrapped.height() <= std::min(double(height()), 2 * metrics.lineSpacing() + 1);
    });
    if (nameLabel_->font() != font)
        nameLabel_->setFont(font);
}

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

void PreBetButton::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    fitCaption();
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

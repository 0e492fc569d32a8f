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
#include <cmath>

namespace {

// Whether `lines` hold all of `text`, broken only where words meet: at a space or a line break,
// or after a slash or a hyphen ("Schieben/" over "Passen").
bool breaksBetweenWords(const QString& text, const QStringList& lines)
{
    qsizetype at = 0;
    for (const QString& line : lines) {
        while (at < text.size() && text.at(at).isSpace())
            ++at;
        if (!text.mid(at).startsWith(line))
            return false;
        at += line.size();
        const bool end = at >= text.size();
        if (!end && !text.at(at).isSpace() && !line.endsWith(QLatin1Char('/')) && !line.endsWith(QLatin1Char('-')))
            return false;
    }
    return text.mid(at).trimmed().isEmpty();
}

} // namespace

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
    // the right edge, in the whole points the label will be laid out in, less the 2 points either
    // side that the label keeps clear of its text. The caption fits it when
    // the label's own line breaking puts it in two lines at most, every word whole: a word wider
    // than the room is broken by the label ("MITGEHE" over "N", the amount under it dropped), so
    // the caption takes a smaller size instead. Measured any other way (a text bounding box, the
    // room's fraction of a point) a word that just fits here was still broken in the label.
    const double room = std::floor(width() - 10 - std::ceil(0.45 * height()) - 4) - 2 * 2;
    const QString text = nameLabel_->text();
    const QFont font = room <= 0 ? Fonts::customFont(captionSize_) : Fonts::customFontFitting(captionSize_, 5, [&](const QFont& f) {
        const QFontMetricsF metrics(f);
        const QStringList lines = labelLines(text, f, room, LineBreakMode::WordWrapping, 0);
        if (lines.size() > 2 || lines.size() * metrics.lineSpacing() > height())
            return false;
        for (const QString& line : lines)
            if (metrics.horizontalAdvance(line) > room)
                return false;
        return breaksBetweenWords(text, lines);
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

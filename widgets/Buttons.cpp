/*
 * Buttons here paint themselves: the setters store a title, image, layer, alpha or scale and ask
 * for a repaint, and paintEvent draws from that stored state. The main image is the exception, a
 * child widget that has to be given the alpha separately. Qt's own handlers decide whether a
 * button is down, and syncHighlight then copies that into the highlight and its alpha, so the Qt
 * handler has to run first. Title measuring and shaping are cached and shared by the size hint and
 * the painting. The derived classes add a click handler, a disabled look, skin images and extra
 * padding.
 */
#include "widgets/Buttons.h"

#include "engine/skin/art/SkinImages.h"
#include "engine/skin/Skin.h"

#include <QEnterEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kHoverScale = 1.03;
constexpr double kHoverSeconds = 0.3;
// These alphas replace one another and are not multiplied: the last setAlpha wins.
constexpr double kPressedAlpha = 0.7;
constexpr double kDisabledAlpha = 0.5;
constexpr double kMainImageInset = 8; // the main image's inset from the top, bottom and left
constexpr double kTitleClearance = 4; // between the main image and the title, and the title and the edge

} // namespace

// ---------------------------------------------------------------------------------------------
// BaseButton

BaseButton::BaseButton(QWidget* parent) : QAbstractButton(parent)
{
    // Set before setTitle, which copies title_ and changes only its text, so this font carries
    // over. The setup call below names its class because a virtual call during construction cannot
    // reach an override; a subclass with its own setup calls it from its own constructor.
    title_.font = Fonts::customFont(13);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    BaseButton::setupButton();
    setTitle(QString());
    setButtonCursor(QCursor(Qt::PointingHandCursor));
}

BaseButton::~BaseButton() = default;

void BaseButton::setupButton()
{
    // Small square look: no bezel and no border of our own; the title centred.
    bordered_ = false;
    title_.alignment = Qt::AlignHCenter;
    update();
}

// Without a cursor the button falls back to the one it inherits from its parent widget.
void BaseButton::setButtonCursor(const std::optional<QCursor>& cursor)
{
    cursor_ = cursor;
    if (cursor_)
        setCursor(*cursor_);
    else
        unsetCursor();
}

// Builds a new image view each time and drops the old one, constraints first, while the pointer to
// it is still valid.
void BaseButton::setMainImage(const QPixmap& image)
{
    if (mainImageView_) {
        Anchors::removeConstraints(mainImageView_);
        delete mainImageView_.data();
    }
    auto* view = new AspectFitImage(image, QRect(), this);
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The painter opacity used in paintEvent does not reach a child widget, so a new view has to
    // be given the current alpha here.
    view->setAlpha(alpha_);
    mainImageView_ = view;
    anchors(view).top.equalToSuperview().offset(kMainImageInset);
    anchors(view).bottom.equalToSuperview().offset(-kMainImageInset);
    anchors(view).left.equalToSuperview().offset(kMainImageInset);
    // The image is square, its side set by the button's height: a button 40 tall gives 40 - 8 - 8
    // = 24. titleRect repeats this sum, so change both together.
    anchors(view).width.equalTo(anchors(view).height);
    // A child added to a parent that is already visible stays hidden until it is shown.
    view->show();
}

// Only a skin that outlines its controls tells the kinds apart, by border colour, and there the
// type is remembered. Otherwise every kind gets the same image.
void BaseButton::applyType(ButtonKind type)
{
    if (Skin::current().outlinesControls()) {
        type_ = type;
        LayerLook look = layer_;
        look.borderWidth = 1.2;
        switch (type) {
        case ButtonKind::normal:
            look.borderColor = Qt::white;
            break;
        case ButtonKind::destructive:
            look.borderColor = QColor(0xFF, 0x3B, 0x30); // the system red
            break;
        case ButtonKind::positive:
            look.borderColor = Colors::accentText();
            break;
        }
        setViewLayer(look);
        return;
    }
    setButtonImage(SkinImages::ctaMain());
    setBordered(false);
}

void BaseButton::setBackgroundColor(const QColor& color)
{
    layer_.backgroundColor = color;
    update();
}

void BaseButton::setButtonImage(const QPixmap& image)
{
    buttonImage_ = image;
    update();
}

void BaseButton::setBordered(bool bordered)
{
    bordered_ = bordered;
    update();
}

void BaseButton::setAttributedTitle(const ButtonTitle& title)
{
    // The table's buttons are given their titles again on every refresh: the same title neither
    // lays the button out nor paints it again.
    if (title == title_ && text() == title.text)
        return;
    // Qt's own text is kept equal to the title's, and the layout is told because sizeHint depends
    // on the title.
    title_ = title;
    QAbstractButton::setText(title.text);
    updateGeometry();
    update();
}

void BaseButton::setTitle(const QString& text)
{
    ButtonTitle t = title_;
    t.text = text;
    setAttributedTitle(t);
}

// Leaving the highlight sets the alpha to 1.0, not to what it was before, so a caller wanting
// another alpha must set it afterwards.
void BaseButton::setHighlighted(bool highlighted)
{
    if (isDown() != highlighted)
        setDown(highlighted);
    highlighted_ = highlighted;
    setAlpha(highlighted ? kPressedAlpha : 1.0);
}

// Acts only when the two states differ, so mouse moves that change nothing leave an alpha set
// elsewhere alone.
void BaseButton::syncHighlight()
{
    if (isDown() != highlighted_)
        setHighlighted(isDown());
}

void BaseButton::setAlpha(double alpha)
{
    alpha_ = std::clamp(alpha, 0.0, 1.0);
    if (mainImageView_)
        mainImageView_->setAlpha(alpha_);
    update();
}

// Scales the painting only; the widget's geometry, and with it the layout and the mouse area,
// stays the same.
void BaseButton::setScale(double scale)
{
    scale_ = scale;
    update();
}

void BaseButton::setViewLayer(const LayerLook& look)
{
    layer_ = look;
    ViewLayer::applyMask(this, layer_);
    update();
}

// Measures again only when the text, font or line cap changes; colour and alignment do not affect
// the size. The reference is to the cache, so a later call may change what it holds.
const BaseButton::TitleMetrics& BaseButton::titleMetrics() const
{
    TitleMetrics& m = metrics_;
    if (m.maxLineHeight == title_.maxLineHeight && m.text == title_.text && m.font == title_.font)
        return m;
    const QFontMetricsF fm(title_.font);
    m.text = title_.text;
    m.font = title_.font;
    m.maxLineHeight = title_.maxLineHeight;
    m.lineSpacing = fm.lineSpacing();
    m.fontHeight = fm.height();
    m.ascent = fm.ascent();
    // A cap of 0 or less means none. With a spacing of 16 and a cap of 14, lines are 14 apart and
    // a two-line title is 28 tall.
    m.lineHeight = title_.maxLineHeight > 0 ? std::min(m.lineSpacing, title_.maxLineHeight) : m.lineSpacing;
    m.size = QSizeF(0, 0);
    if (!title_.text.isEmpty()) {
        const QStringList lines = title_.text.split(QLatin1Char('\n'));
        double w = 0;
        for (const QString& l : lines)
            w = std::max(w, fm.horizontalAdvance(l));
        m.size = QSizeF(w, m.lineHeight * lines.size());
    }
    return m;
}

// Shaping also depends on the pixel ratio and the direction, so a move to another screen shapes
// the title again. Colour is not part of the key, as paintContents sets it on the painter.
const QList<ShapedLine>& BaseButton::shapedTitle(Qt::LayoutDirection direction)
{
    const qreal dpr = devicePixelRatioF();
    if (shaped_.dpr != dpr || shaped_.direction != direction || shaped_.text != title_.text || shaped_.font != title_.font) {
        shaped_ = ShapedTitle {title_.text, title_.font, dpr, direction, {}};
        if (!title_.text.isEmpty())
            for (const QString& line : title_.text.split(QLatin1Char('\n')))
                shaped_.lines.append(ShapedLine::shape(line, title_.font, this, direction));
    }
    return shaped_.lines;
}

QRectF BaseButton::titleRect(const QRectF& bounds) const
{
    const QSizeF s = titleMetrics().size;
    // Where the plain cell puts it (centred), then mirrored about the middle and 2 pt up.
    const QRectF r(bounds.x(), bounds.y() + (bounds.height() - s.height()) / 2, bounds.width(), s.height());
    // In a button 40 tall with a title 16 tall, r.y() is 12 and y becomes 40 - 12 - 16 - 2 = 10.
    const double y = bounds.y() + bounds.height() - (r.y() - bounds.y()) - r.height() - 2;
    QRectF title(r.x(), y, r.width(), r.height());
    // A main image at the left end: a title that would lie over it (centred in the whole button,
    // or set at its left) is centred in the room right of the image, or starts there if wider.
    if (mainImageView_ && !mainImageView_->isHidden() && !mainImageView_->contents().isNull()) {
        // The first x free of the image: at a height of 40 it is 8 + 24 + 4 = 36.
        const double clear = bounds.x() + kMainImageInset + std::max(0.0, bounds.height() - 2 * kMainImageInset)
            + kTitleClearance;
        const bool leftAligned = title_.alignment & Qt::AlignLeft;
        // In a button 100 wide, a centred title of 50 would start at 25, short of 36, so it gets
        // the room from 36 to 96, 60 wide. A title of 70 keeps its full 70 and runs past that
        // room.
        if (leftAligned || title.x() + (title.width() - s.width()) / 2 < clear) {
            title.setLeft(clear);
            title.setWidth(std::max(s.width(), bounds.right() - kTitleClearance - clear));
        }
    }
    return title;
}

QSize BaseButton::sizeHint() const
{
    // An empty title measures zero, so the uncapped line spacing keeps the button one line tall. A
    // title 50 by 16 with a spacing of 16 gives 62 by 22.
    const TitleMetrics& m = titleMetrics();
    // The small square cell: 6 pt on each side of the title, at least one line tall plus 3 pt.
    const double h = std::max(m.size.height(), m.lineSpacing) + 6;
    return QSize(int(std::ceil(m.size.width() + 12)), int(std::ceil(h)));
}

void BaseButton::paintContents(QPainter& p)
{
    const QRectF bounds(rect());
    if (!buttonImage_.isNull())
        p.drawPixmap(bounds, buttonImage_, QRectF(buttonImage_.rect())); // both axes stretched
    if (title_.text.isEmpty())
        return;
    p.setFont(title_.font);
    p.setPen(title_.color);
    const TitleMetrics& m = titleMetrics();
    const QRectF tr = titleRect(bounds);
    const double lh = m.lineHeight;
    const QList<ShapedLine>& lines = shapedTitle(p.layoutDirection());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const ShapedLine& line = lines[i];
        const QRectF lineRect(tr.x(), tr.y() + i * lh, tr.width(), lh);
        // Baseline centred in the (possibly capped) line box.
        const double baseline = lineRect.y() + (lh - m.fontHeight) / 2 + m.ascent;
        // Worked out for each line, so lines of different widths are each centred or right-aligned
        // on their own.
        double x = lineRect.x() + (lineRect.width() - line.width) / 2;
        if (title_.alignment & Qt::AlignLeft)
            x = lineRect.x();
        else if (title_.alignment & Qt::AlignRight)
            x = lineRect.right() - line.width;
        line.draw(p, x, baseline);
    }
}

void BaseButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setOpacity(alpha_);
    if (scale_ != 1.0)
        p.setTransform(centreScaleTransform(QSizeF(size()), scale_));
    const QRectF bounds(rect());
    ViewLayer::paintBackground(p, bounds, layer_);
    // Keeps the rounded clip to the contents; the frame and the layer's border are drawn after the
    // restore, unclipped.
    p.save();
    if (layer_.masksToBounds && layer_.cornerRadius > 0)
        p.setClipPath(ViewLayer::shape(bounds, layer_));
    paintContents(p);
    p.restore();
    if (bordered_) {
        p.setPen(QPen(QColor(255, 255, 255, 90), 1));
        p.setBrush(Qt::NoBrush);
        // The half-unit inset keeps the whole 1-wide stroke inside the bounds.
        p.drawRoundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }
    ViewLayer::paintBorder(p, bounds, layer_);
}

void BaseButton::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    if (enableMouseHighlight)
        setBackgroundColor(Colors::accentGradientTo());
    if (animate && isEnabled())
        springScale(this, kHoverScale, kHoverSeconds);
}

void BaseButton::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    if (enableMouseHighlight)
        setBackgroundColor(Colors::navigationSolid()); // not the colour before the hover
    // Unlike on entering, being enabled is not required: a button disabled under the mouse still
    // shrinks back to 1.0.
    if (animate)
        springScale(this, 1.0, kHoverSeconds);
}

void BaseButton::mousePressEvent(QMouseEvent* event)
{
    QAbstractButton::mousePressEvent(event);
    syncHighlight();
}

void BaseButton::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt emits clicked inside this call, so click handlers run before the highlight is synced
    // below.
    QAbstractButton::mouseReleaseEvent(event);
    syncHighlight();
}

void BaseButton::mouseMoveEvent(QMouseEvent* event)
{
    // Dragging a held button's mouse off it and back makes Qt raise and lower it, and the
    // highlight follows.
    QAbstractButton::mouseMoveEvent(event);
    syncHighlight();
}

void BaseButton::changeEvent(QEvent* event)
{
    QAbstractButton::changeEvent(event);
    // Disabling a held button releases it without a mouse event.
    if (event->type() == QEvent::EnabledChange)
        syncHighlight();
}

void BaseButton::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    // The mask is cut for one size, so each resize needs a new one.
    ViewLayer::applyMask(this, layer_);
}

// ---------------------------------------------------------------------------------------------
// Button

Button::Button(QWidget* parent) : BaseButton(parent) {}

void Button::setMainImage(const QPixmap& image)
{
    mainImage_ = image;
    BaseButton::setMainImage(image);
}

void Button::setBgImage(const QPixmap& image)
{
    bgImage_ = image;
    setButtonImage(image);
    setBordered(false);
}

// Keeps at most one connection: a new handler only replaces the stored one, so a click never calls
// two. An empty handler disconnects.
void Button::setActionHandler(std::function<void()> handler)
{
    actionHandler_ = std::move(handler);
    if (actionHandler_) {
        if (!actionConnection_)
            actionConnection_ = connect(this, &QAbstractButton::clicked, this, &Button::callActionHandler);
    } else if (actionConnection_) {
        disconnect(actionConnection_);
        actionConnection_ = {};
    }
}

void Button::callActionHandler()
{
    if (actionHandler_) {
        const auto handler = actionHandler_; // the handler may replace itself
        handler();
    }
}

void Button::setTitle(const QString& text, const QColor& color, double fontSize, double lineHeight)
{
    // Starts from a fresh title, so nothing of the old one, such as a left alignment, carries over
    // as it does with the text-only setTitle.
    ButtonTitle t;
    t.text = text;
    t.font = Fonts::customFont(fontSize);
    t.color = color;
    t.maxLineHeight = lineHeight;
    t.alignment = Qt::AlignHCenter;
    setAttributedTitle(t);
}

void Button::changeEvent(QEvent* event)
{
    // Has to come first: disabling a held button ends its highlight, which sets the alpha to 1.0,
    // and only then may the disabled 0.5 be set.
    BaseButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        setAlpha(isEnabled() ? 1.0 : kDisabledAlpha);
}

// ---------------------------------------------------------------------------------------------
// ZeltaButton

ZeltaButton::ZeltaButton(QWidget* parent) : Button(parent) {}

// Also enables the button and resets its alpha, so a caller that wants it disabled must do that
// afterwards.
void ZeltaButton::applyStyle()
{
    setEnabled(true);
    QPixmap image;
    if (isAccented && useTheme)
        image = SkinImages::ctaAccentThemed();
    else if (isAccented)
        image = SkinImages::ctaAccent();
    else if (useTheme)
        image = SkinImages::ctaMainThemed();
    else
        image = SkinImages::ctaMain();
    setButtonImage(image);
    setBordered(false);
    setAlpha(1.0);
}

QSize ZeltaButton::sizeHint() const
{
    const QSize s = Button::sizeHint();
    // Each pair is summed before rounding: insets of 2.5 and 2.5 add 5, where rounding each would
    // add 6.
    return QSize(s.width() + int(std::lround(customInsets.left() + customInsets.right())),
                 s.height() + int(std::lround(customInsets.top() + customInsets.bottom())));
}

// ---------------------------------------------------------------------------------------------
// PaddedButton

PaddedButton::PaddedButton(double top, double left, double bottom, double right, QWidget* parent)
    : ZeltaButton(parent)
    , top(top)
    , bottom(bottom)
    , left(left)
    , right(right)
{
}

// This padding comes on top of customInsets: a plain width of 62, custom insets of 5 and 5 and
// padding of 10 and 10 give 92.
QSize PaddedButton::sizeHint() const
{
    const QSize s = ZeltaButton::sizeHint();
    return QSize(s.width() + int(std::lround(left + right)), s.height() + int(std::lround(top + bottom)));
}

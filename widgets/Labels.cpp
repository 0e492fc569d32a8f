/*
 * Text fields and labels built on QLineEdit, which paint their own background, border and, for
 * labels, their text. A paint goes from paintEvent either through paintOwn, which calls paintText,
 * or through the line edit's own painting. Labels measure and paint with the same line breaking,
 * and cache the results against the text, font, width and modes they came from. Rich text lives in
 * a text document, while its plain form is kept in the line edit, so both must change together.
 * Setters that alter a label's drawing call drawingChanged so that a picture kept for fading is
 * made again.
 */
#include "widgets/Labels.h"

#include "engine/core/AppLifetime.h"
#include "engine/core/Strings.h"
#include "engine/skin/Skin.h"
#include "widgets/platform/Animations.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// One line as it will be shown, with a trailing space removed, and its advance in the label's
// font.
struct LaidOutLine {
    QString text;
    double width = 0;
};

// The lines a label shows in `width` (width <= 0: no wrapping), and whether text was cut off.
QList<LaidOutLine> layoutLines(const QString& text, const QFont& font, double width, LineBreakMode mode,
                               int maxLines, bool* truncated = nullptr)
{
    QList<LaidOutLine> out;
    bool cut = false;
    const QFontMetricsF fm(font);
    // The truncating and clipping modes never wrap: each paragraph stays one line at its full
    // advance, even when that is wider than the label. Shortening it with an ellipsis is left to
    // elided.
    const bool wraps = width > 0 && (mode == LineBreakMode::WordWrapping || mode == LineBreakMode::CharWrapping);
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    for (const QString& para : paragraphs) {
        // With maxLines 2, "a\nb\nc" gives "a" and "b", and the third paragraph only sets the cut
        // flag. A limit of 0 means as many lines as the text needs.
        if (maxLines > 0 && out.size() >= maxLines) {
            cut = true;
            break;
        }
        if (!wraps) {
            out.append({para, fm.horizontalAdvance(para)});
            continue;
        }
        // A paragraph whose advance fits is one line. The text layout below would also count a
        // last letter's overhang past its advance (a bold "r") and wrap that letter away, in a
        // label as wide as its size hint, which measures the advance; the padding shows it.
        if (const QString whole = para.endsWith(QLatin1Char(' ')) ? para.trimmed() : para;
            fm.horizontalAdvance(para) <= width) {
            out.append({whole, fm.horizontalAdvance(whole)});
            continue;
        }
        QTextLayout layout(para, font);
        QTextOption option;
        option.setWrapMode(mode == LineBreakMode::CharWrapping ? QTextOption::WrapAnywhere
                                                                : QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            // Tested only after createLine has returned a valid line, so reaching the limit
            // exactly at the end of the text does not count as cut.
            if (maxLines > 0 && out.size() >= maxLines) {
                cut = true;
                break;
            }
            // The width has to be set before the line's start and length are read, since it
            // decides how many characters the line takes.
            line.setLineWidth(width);
            const QString part = para.mid(line.textStart(), line.textLength());
            // The space at which a line wraps is dropped before measuring; otherwise centred and
            // right-aligned lines would sit slightly too far left.
            const QString shown = part.endsWith(QLatin1Char(' ')) ? part.trimmed() : part;
            out.append({shown, fm.horizontalAdvance(shown)});
        }
        layout.endLayout();
        if (para.isEmpty() && (maxLines <= 0 || out.size() < maxLines) && layout.lineCount() == 0)
            out.append({QString(), 0});
    }
    if (truncated)
        *truncated = cut;
    return out;
}

// Shortens a single line to the width for the three truncating modes. Wrapped and clipped text
// comes back unchanged, so callers can pass every line through here whatever the mode.
QString elided(const QString& text, const QFont& font, double width, LineBreakMode mode)
{
    const QFontMetricsF fm(font);
    switch (mode) {
    case LineBreakMode::TruncatingHead:
        return fm.elidedText(text, Qt::ElideLeft, width);
    case LineBreakMode::TruncatingMiddle:
        return fm.elidedText(text, Qt::ElideMiddle, width);
    case LineBreakMode::TruncatingTail:
        return fm.elidedText(text, Qt::ElideRight, width);
    default:
        return text;
    }
}

} // namespace

// Gives the lines before any shortening: in a truncating mode a paragraph too wide for the label
// is returned whole, without the ellipsis that is painted.
QStringList labelLines(const QString& text, const QFont& font, double width, LineBreakMode mode, int maxLines)
{
    QStringList out;
    for (const LaidOutLine& line : layoutLines(text, font, width, mode, maxLines))
        out.append(line.text);
    return out;
}

// ---------------------------------------------------------------------------------------------
// Cells

QRectF CustomTextFieldCell::textRect(const QRectF& t, double h)
{
    // Centres a block of height h: 20 in a height of 30 starts 5 below the top. A block of 40
    // starts 5 above it, so text that is too tall overflows equally at both ends.
    return QRectF(t.x(), t.y() + (t.height() - h) / 2, t.width(), h);
}

QRectF VerticallyCenteredAndPaddedTextFieldCell::titleRect(const QRectF& t, double h)
{
    // The width shrinks by the same inset, so the right edge stays where it was.
    return QRectF(t.x() + kLeftInset, t.y() + (t.height() - h) / 2, t.width() - kLeftInset, h);
}

// ---------------------------------------------------------------------------------------------
// BaseTextField

BaseTextField::BaseTextField(QWidget* parent) : QLineEdit(parent)
{
    // The line edit's own frame and base colour must not show, as they would cover the layer
    // background that paintEvent has painted just before.
    setFrame(false);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    setPalette(pal);
}

void BaseTextField::setViewLayer(const LayerLook& look)
{
    if (look == layer_)
        return;
    layer_ = look;
    ViewLayer::applyMask(this, layer_);
    update();
}

void BaseTextField::setBackgroundColor(const QColor& color)
{
    if (color == layer_.backgroundColor)
        return;
    layer_.backgroundColor = color;
    update();
}

QColor BaseTextField::textColor() const { return palette().color(QPalette::Text); }

void BaseTextField::setTextColor(const QColor& color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Text, color);
    pal.setColor(QPalette::WindowText, color);
    setPalette(pal);
}

void BaseTextField::setEditable(bool editable)
{
    setReadOnly(!editable);
    setFocusPolicy(editable ? Qt::StrongFocus : Qt::NoFocus);
    // applyAlpha chooses between an opacity effect and the field's own fading according to
    // drawsItsOwnText, so the choice is made again when editability changes on a faded field.
    if (alpha_ < 1)
        applyAlpha();
    update();
}

void BaseTextField::setAlpha(double alpha)
{
    // Values outside 0 to 1 are clamped first, so setting 1.5 on a field at full opacity changes
    // nothing and returns early.
    alpha = std::clamp(alpha, 0.0, 1.0);
    if (alpha == alpha_)
        return;
    alpha_ = alpha;
    applyAlpha();
    update();
}

void BaseTextField::applyAlpha()
{
    // At full opacity the faded picture is not used, so its memory is released. Its key is reset
    // with it, and the next fade draws a new one.
    if (alpha_ >= 1) {
        faded_ = QPixmap();
        fadedFrom_ = {};
    }
    // Another effect is the owner's and stays.
    Animations::setOpacityEffect(this, drawsItsOwnText() ? 1.0 : alpha_);
}

// Paints background, text and border in that order, so the border lies on top. `exposed` is the
// region to repaint on screen; it is null when the whole field is drawn into the faded picture,
// and then the full background is painted.
void BaseTextField::paintOwn(QPainter& p, const QRegion* exposed)
{
    const QRect all = rect();
    const bool plainFill = layer_.backgroundColor.alpha() > 0 && !layer_.gradient
        && !layer_.hasBorder();
    // The corner squares are rounded up to whole pixels: a radius of 7.5 tests squares of 8, so a
    // repaint touching any part of a curve takes the path below.
    const int r = int(std::ceil(std::max(0.0, layer_.cornerRadius)));
    if (exposed && plainFill
        && !(r > 0
             && (exposed->intersects(QRect(0, 0, r, r)) || exposed->intersects(QRect(all.width() - r, 0, r, r))
                 || exposed->intersects(QRect(0, all.height() - r, r, r))
                 || exposed->intersects(QRect(all.width() - r, all.height() - r, r, r))))) {
        // A repaint away from the rounded corners (a toast over chips in flight) fills the exposed
        // rectangles: the shape's inside, with no path to build and fill.
        for (const QRect& part : *exposed)
            p.fillRect(part & all, layer_.backgroundColor);
    } else {
        ViewLayer::paintBackground(p, QRectF(all), layer_);
    }
    paintText(p);
    ViewLayer::paintBorder(p, QRectF(all), layer_);
}

void BaseTextField::setCell(TextFieldCell cell)
{
    cell_ = cell;
    const bool padded = cell == TextFieldCell::CenteredPadded || cell == TextFieldCell::SecurePadded;
    // The margin moves the line edit's own text and cursor. Changing the cell also sets the echo
    // mode, and EditableTextField relies on that mode to keep a secret from being copied.
    setTextMargins(padded ? int(VerticallyCenteredAndPaddedTextFieldCell::kLeftInset) : 0, 0, 0, 0);
    setEchoMode(cell == TextFieldCell::SecurePadded ? QLineEdit::Password : QLineEdit::Normal);
    update();
}

// Takes one of three ways: a faded field that draws its own text lays a cached picture over what
// is beneath, one at full opacity paints directly, and any other field lets QLineEdit draw the
// text between the layer's background and border.
void BaseTextField::paintEvent(QPaintEvent* event)
{
    const QRectF bounds(rect());
    if (drawsItsOwnText() && alpha_ < 1) {
        if (alpha_ <= 0)
            return; // nothing to see
        // Drawn once at full opacity (text drawn with an opacity is many times slower), then laid
        // over what is beneath with the alpha.
        const FadedFrom from {text(), font(), textColor().rgba(), int(alignment()), size(), devicePixelRatioF(), layer_, drawingSerial_};
        if (!(from == fadedFrom_) || faded_.isNull()) {
            // The picture is sized in device pixels and then told its ratio: a 100 by 20 field at
            // ratio 2 gets 200 by 40 pixels, yet is painted and drawn in the field's own
            // coordinates.
            faded_ = QPixmap((QSizeF(size()) * from.dpr).toSize());
            faded_.setDevicePixelRatio(from.dpr);
            faded_.fill(Qt::transparent);
            QPainter own(&faded_);
            paintOwn(own);
            fadedFrom_ = from;
        }
        QPainter p(this);
        p.setOpacity(alpha_);
        p.drawPixmap(0, 0, faded_);
        return;
    }
    if (drawsItsOwnText()) {
        QPainter p(this); // one painter for all of it: beginning one is a good part of a label's paint
        paintOwn(p, &event->region());
        return;
    }
    {
        // This painter must end before QLineEdit::paintEvent begins its own, because a widget can
        // have only one active painter at a time. That is why it has its own scope and a new
        // painter is opened afterwards.
        QPainter p(this);
        ViewLayer::paintBackground(p, bounds, layer_);
    }
    QLineEdit::paintEvent(event);
    QPainter p(this);
    // The line edit hides the placeholder of a centred field that has focus; a field that
    // is focused when its screen opens would then show no hint at all, so it is drawn here.
    if (hasFocus() && text().isEmpty() && !placeholderText().isEmpty()
        && (alignment() & Qt::AlignHCenter)) {
        const QMargins m = textMargins();
        const QRect area = contentsRect().marginsRemoved(m).adjusted(2, 0, -2, 0);
        p.setFont(font());
        p.setPen(palette().color(QPalette::PlaceholderText));
        p.drawText(area, int(alignment()), fontMetrics().elidedText(placeholderText(), Qt::ElideRight, area.width()));
    }
    ViewLayer::paintBorder(p, bounds, layer_);
}

// Anything that alters the picture must be compared here, or a fading label goes on showing the
// old one. A label's markup, line limit and line break mode are not listed; their setters call
// drawingChanged instead, and `drawing` holds that serial.
bool BaseTextField::FadedFrom::operator==(const FadedFrom& o) const
{
    return text == o.text && ink == o.ink && alignment == o.alignment && size == o.size && dpr == o.dpr
        && drawing == o.drawing && font == o.font && layer.backgroundColor == o.layer.backgroundColor
        && layer.cornerRadius == o.layer.cornerRadius && layer.masksToBounds == o.layer.masksToBounds
        && layer.borderWidth == o.layer.borderWidth && layer.borderColor == o.layer.borderColor
        && layer.gradient == o.layer.gradient && layer.gradientName == o.layer.gradientName;
}

void BaseTextField::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    // The mask belongs to the widget's former size, so it is applied again for the new one.
    ViewLayer::applyMask(this, layer_);
}

// ---------------------------------------------------------------------------------------------
// EditableTextField

EditableTextField::EditableTextField(QWidget* parent) : BaseTextField(parent) {}

// Returns true when the key has been dealt with, which keeps it from QLineEdit. Read-only fields
// handle none of these shortcuts here.
bool EditableTextField::performKeyEquivalent(QKeyEvent* event)
{
    if (event->type() != QEvent::KeyPress || isReadOnly())
        return false;
    // The keypad flag is removed because the modifiers are compared for equality: an extra flag
    // would make a shortcut fail to match.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods == commandKey) {
        switch (event->key()) {
        case Qt::Key_X:
            // In a password field nothing is cut, but the key is still reported as handled, so the
            // base class does not get to act on it either.
            if (echoMode() == QLineEdit::Normal)
                cut(); // a secret is neither copied nor cut
            return true;
        case Qt::Key_C:
            if (echoMode() == QLineEdit::Normal)
                copy();
            return true;
        case Qt::Key_V:
            paste();
            return true;
        case Qt::Key_Z:
            undo();
            return true;
        case Qt::Key_A:
            selectAll();
            return true;
        default:
            return false;
        }
    }
    if (mods == commandShiftKey && event->key() == Qt::Key_Z) {
        redo();
        return true;
    }
    return false;
}

void EditableTextField::keyPressEvent(QKeyEvent* event)
{
    if (performKeyEquivalent(event)) {
        event->accept();
        return;
    }
    BaseTextField::keyPressEvent(event);
}

// ---------------------------------------------------------------------------------------------
// TextLabel

TextLabel::TextLabel(QWidget* parent) : EditableTextField(parent)
{
    // Named with its class because virtual calls in a constructor do not reach a subclass's
    // override. It runs before the connection below, so the clearing inside it does not reach the
    // handler.
    TextLabel::setupLabel();
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Setting "Bye" over rich text that reads "Hello" drops the markup and shows the plain
        // text. The flag keeps setAttributedText from triggering this while it copies its own
        // plain form into the line edit.
        if (!html_.isEmpty() && !settingRichText_ && richDocument()->toPlainText() != text)
        {
            html_.clear(); // a plain text replaced the rich one
            drawingChanged();
        }
        updateGeometry();
        update();
    });
}

// Defined here, where QTextDocument is a complete type, as destroying the owned document requires.
TextLabel::~TextLabel() = default;

void TextLabel::setupLabel()
{
    setCell(TextFieldCell::Custom);
    setEditable(false);
    setFont(Fonts::customFont(16));
    const SkinConfig& skin = Skin::current();
    setTextColor(skin.palette ? skin.palette->textColor : QColor(Qt::white));
    setBackgroundColor(Qt::transparent);
    clear();
    // Comes last, since the size depends on the font, the editability and the text set above.
    sizeToFit();
}

void TextLabel::setEditable(bool editable)
{
    EditableTextField::setEditable(editable);
    // A label that cannot be edited lets clicks through to the view behind it.
    setAttribute(Qt::WA_TransparentForMouseEvents, !editable);
    updateGeometry();
}

void TextLabel::setMaximumNumberOfLines(int lines)
{
    if (std::max(0, lines) == maxLines_)
        return;
    // Negative limits are stored as 0, which means no limit.
    maxLines_ = std::max(0, lines);
    drawingChanged();
    updateGeometry();
    update();
}

void TextLabel::setLineBreakMode(LineBreakMode mode)
{
    if (mode == lineBreak_)
        return;
    lineBreak_ = mode;
    drawingChanged();
    updateGeometry();
    update();
}

void TextLabel::setAttributedText(const QString& html)
{
    if (!html.isEmpty() && html == html_)
        return; // shown already (a plain text in between would have dropped it)
    // Read once: the document read here is the one measured and drawn.
    html_ = html;
    drawingChanged();
    const QString plain = html.isEmpty() ? QString() : richDocument()->toPlainText();
    // The plain form goes into the line edit so that text() still answers for a rich label. When
    // two markups differ only in styling, the plain text is the same and textChanged is not sent,
    // which is why the geometry and repaint are requested explicitly below.
    settingRichText_ = true;
    if (text() != plain)
        QLineEdit::setText(plain);
    settingRichText_ = false;
    updateGeometry();
    update();
}

void TextLabel::sizeToFit() { resize(sizeHint()); }

// Returns the one document used for both measuring and drawing, read again only when the markup or
// the font has changed. The label keeps ownership, and callers may leave it at any text width, so
// each sets the width it needs.
QTextDocument* TextLabel::richDocument() const
{
    if (!richDoc_ || richHtml_ != html_ || richFont_ != font()) {
        // A new text is read into the same document (a label reused for another line); a new
        // font starts a new one.
        if (!richDoc_ || richFont_ != font()) {
            richDoc_ = std::make_unique<QTextDocument>();
            richDoc_->setUndoRedoEnabled(false);
            richDoc_->setDefaultFont(font());
            richDoc_->setDocumentMargin(0);
        }
        richDoc_->setHtml(html_);
        // Each paragraph keeps its shaped glyphs between paints (a text layout drops them after
        // each layout and draw, and drawing then shapes the text again).
        for (QTextBlock block = richDoc_->begin(); block.isValid(); block = block.next())
            block.layout()->setCacheEnabled(true);
        richHtml_ = html_;
        richFont_ = font();
        // Sizes measured from the former text or font no longer hold.
        richMeasured_ = {};
    }
    return richDoc_.get();
}

// The size of the text wrapped at `width`, or unwrapped when it is 0 or less. Two results are
// kept, one for each case, so a layout that asks for the size hint and the height for a width in
// turn does not push out one with the other.
QSizeF TextLabel::textSize(double width) const
{
    if (!html_.isEmpty()) {
        QTextDocument* doc = richDocument();
        // A text width of -1 tells the document not to wrap.
        const double textWidth = width > 0 ? width : -1;
        RichMeasured& m = richMeasured_[width > 0 ? 1 : 0];
        if (m.valid && m.width == textWidth)
            return m.size;
        if (doc->textWidth() != textWidth)
            doc->setTextWidth(textWidth);
        m = RichMeasured {true, textWidth, doc->size()};
        return m.size;
    }
    Measured& m = measured_[width > 0 ? 1 : 0];
    const QString shown = text();
    const QFont f = font();
    if (m.width == width && m.mode == lineBreak_ && m.maxLines == maxLines_ && m.text == shown && m.font == f)
        return m.size;
    const QFontMetricsF fm(f);
    const QList<LaidOutLine> lines = layoutLines(shown, f, width, lineBreak_, maxLines_);
    double w = 0;
    for (const LaidOutLine& l : lines)
        w = std::max(w, l.width);
    // Empty text still counts as one line, so clearing a label does not collapse its height.
    m = Measured {shown, f, width, lineBreak_, maxLines_, QSizeF(w, fm.height() * std::max<qsizetype>(1, lines.size()))};
    return m.size;
}

QSize TextLabel::sizeHint() const
{
    if (isEditable())
        return EditableTextField::sizeHint();
    // Measured without wrapping, so the hint is the width of the longest paragraph: 41.3 becomes
    // 42, and 46 with the padding.
    const QSizeF s = textSize(0);
    // 2 pt of padding on either side, as the platform's label cell has.
    return QSize(int(std::ceil(s.width())) + 4, int(std::ceil(s.height())));
}

// An invalid size sets no minimum, so a layout may make a label narrower than its text.
QSize TextLabel::minimumSizeHint() const { return isEditable() ? EditableTextField::minimumSizeHint() : QSize(); }

// Height depends on width only where text can wrap onto a second line: not while editing, in a
// truncating mode, or with a limit of one line.
bool TextLabel::hasHeightForWidth() const
{
    return !isEditable()
        && (lineBreak_ == LineBreakMode::WordWrapping || lineBreak_ == LineBreakMode::CharWrapping)
        && maxLines_ != 1;
}

int TextLabel::heightForWidth(int width) const
{
    if (!hasHeightForWidth())
        return EditableTextField::heightForWidth(width);
    // Takes off the padding that sizeHint adds, so a width of 104 wraps at 100. The lower bound of
    // 1 matters because textSize reads 0 or less as no wrapping, and a very narrow label would
    // then report the height of unwrapped text.
    return int(std::ceil(textSize(std::max(1, width - 4)).height()));
}

void TextLabel::paintText(QPainter& p)
{
    // The 2 on either side must agree with the 4 that sizeHint and heightForWidth allow for;
    // otherwise text would wrap differently when painted than when measured.
    const QRectF bounds = QRectF(rect()).adjusted(2, 0, -2, 0);
    const Qt::Alignment align = alignment();
    p.save();
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font());
    p.setPen(textColor());
    if (!html_.isEmpty()) {
        QTextDocument* doc = richDocument();
        QTextOption option = doc->defaultTextOption();
        if (option.alignment() != (align & Qt::AlignHorizontal_Mask)) {
            // The document aligns its own lines, so it has to be given the label's horizontal
            // alignment. The measured sizes are dropped along with the old option.
            option.setAlignment(align & Qt::AlignHorizontal_Mask);
            doc->setDefaultTextOption(option);
            richMeasured_ = {};
        }
        // A measurement may have left the document at another width, or unwrapped, so the painting
        // width is set again here.
        if (doc->textWidth() != bounds.width())
            doc->setTextWidth(bounds.width());
        const QRectF r = CustomTextFieldCell::textRect(bounds, doc->size().height());
        p.translate(r.topLeft());
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.palette = palette();
        ctx.palette.setColor(QPalette::Text, textColor());
        doc->documentLayout()->draw(&p, ctx);
        p.restore();
        return;
    }
    const qreal dpr = devicePixelRatioF();
    // The shaped lines are reused until something they depend on changes. Colour and alignment are
    // not among these, since both are applied at drawing time.
    if (painted_.width != bounds.width() || painted_.text != text() || painted_.font != font()
        || painted_.mode != lineBreak_ || painted_.maxLines != maxLines_ || painted_.dpr != dpr
        || painted_.direction != p.layoutDirection())
        layOutPaintedLines(bounds.width(), p.layoutDirection());
    const double lineHeight = painted_.lineHeight;
    // Two lines of height 15 in a label 40 high form a block of 30 that starts at 5. With an
    // ascent of 12 their baselines are at 17 and 32.
    const QRectF block = CustomTextFieldCell::textRect(bounds, lineHeight * painted_.lines.size());
    for (qsizetype i = 0; i < painted_.lines.size(); ++i) {
        const ShapedLine& line = painted_.lines[i];
        double x = bounds.x();
        if (align & Qt::AlignHCenter)
            x = bounds.x() + (bounds.width() - line.width) / 2;
        else if (align & Qt::AlignRight)
            x = bounds.right() - line.width;
        line.draw(p, x, block.y() + i * lineHeight + painted_.ascent);
    }
    p.restore();
}

namespace {
// The lines of a label's text as painted, shared between the labels that show the same text the
// same way: a chip in flight over the table is a new view with a new label each time, showing an
// amount a seat's chip showed a moment before.
struct SharedLinesKey {
    QString text;
    QFont font;
    double width = 0;
    LineBreakMode mode = LineBreakMode::Clipping;
    int maxLines = 0;
    qreal dpr = 0;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    int dpiX = 0;
    int dpiY = 0;
    bool operator==(const SharedLinesKey&) const = default;
};

// Has to cover only fields that equality compares, so that equal keys get equal hashes.
size_t qHash(const SharedLinesKey& k, size_t seed = 0)
{
    return qHashMulti(seed, k.text, k.font, k.width, int(k.mode), k.maxLines, k.dpr, int(k.direction), k.dpiX, k.dpiY);
}

// The shaped lines with the font metrics needed to place them, so a hit requires no measuring.
struct SharedLines {
    QList<ShapedLine> lines;
    double lineHeight = 0;
    double ascent = 0;
};
} // namespace

// Fills painted_ for the given width and direction, from the shared table when another label has
// already shaped the same text, otherwise by shaping each line and adding the result to the table.
void TextLabel::layOutPaintedLines(double width, Qt::LayoutDirection direction)
{
    const QString shownText = text();
    const QFont f = font();
    // Records the inputs first, with no lines yet. These are the values paintText compares on the
    // next paint, so they must be the ones the lines below are made from.
    painted_ = PaintedLines {shownText, f, width, lineBreak_, maxLines_, devicePixelRatioF(), direction, 0, 0, {}};
    // Shaped for this device as the painter's font is (its resolution), so shared only with the
    // labels of the same resolution.
    const SharedLinesKey key {shownText, f, width, lineBreak_, maxLines_, painted_.dpr, direction, logicalDpiX(), logicalDpiY()};
    static QHash<SharedLinesKey, SharedLines> shared;
    if (const auto hit = shared.constFind(key); hit != shared.cend()) {
        painted_.lines = hit->lines;
        painted_.lineHeight = hit->lineHeight;
        painted_.ascent = hit->ascent;
        return;
    }
    const QFontMetricsF fm(f);
    painted_.lineHeight = fm.height();
    painted_.ascent = fm.ascent();
    for (const LaidOutLine& laidOut : layoutLines(shownText, f, width, lineBreak_, maxLines_))
        painted_.lines.append(ShapedLine::shape(elided(laidOut.text, f, width, lineBreak_), f, this, direction));
    // The table is emptied as a whole when it reaches 512 entries. Labels on screen are
    // unaffected, because each holds its own lines in painted_.
    if (shared.size() >= 512) // the texts of a few screens; the ones still shown come back at once
        shared.clear();
    // The table is static and would otherwise last until after main has returned.
    clearWithTheApplication([] { shared.clear(); });
    shared.insert(key, SharedLines {painted_.lines, painted_.lineHeight, painted_.ascent});
}

// ---------------------------------------------------------------------------------------------
// LabelText

LabelText::LabelText(QWidget* parent) : TextLabel(parent) {}

// Replaces the font, colour and line settings that setupLabel gave. A LabelText made with only a
// parent keeps those of TextLabel.
LabelText::LabelText(const QString& text, QWidget* parent) : TextLabel(parent)
{
    setText(text);
    setFont(Fonts::customFont(12.5));
    const SkinConfig& skin = Skin::current();
    // White is used when the skin does not want palette text on labels, and also when it has no
    // palette at all.
    setTextColor(skin.labelsUsePaletteText() && skin.palette ? skin.palette->textColor : QColor(Qt::white));
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    setMaximumNumberOfLines(2);
    setLineBreakMode(LineBreakMode::WordWrapping);
}

void LabelText::mousePressEvent(QMouseEvent* event)
{
    // Accepted even when there is no link to open, so the parent view does not react to a press on
    // the label.
    event->accept(); // not handed on
    const QStringList links = String::checkForUrls(text());
    if (links.isEmpty() || !linkClicked)
        return;
    // Opens the first address found in the text, wherever on the label the press was.
    linkClicked(QUrl(links.first()));
}

// ---------------------------------------------------------------------------------------------
// PaddedLabel, ClickThroughLabel

QSize PaddedLabel::sizeHint() const { return LabelText::sizeHint() + QSize(24, 24); }

// Undoes LabelText's accepting of the press: Qt passes an ignored mouse event on to the parent
// widget, and links are not looked for.
void ClickThroughLabel::mousePressEvent(QMouseEvent* event) { event->ignore(); }

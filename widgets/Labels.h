#pragma once

// The kit's one-line text controls, one chain over QLineEdit:
// BaseTextField (settable tag, painted layer) > EditableTextField (the standard editing
// shortcuts) > TextLabel (the label look: not editable, vertically centred, clicks pass through)
// > LabelText (link callback, the label factory) > PaddedLabel, ClickThroughLabel.
//
// A field that is not editable draws its text itself, wrapped over at most
// maximumNumberOfLines() lines; an editable one is the platform's line edit.

#include "widgets/ShapedLine.h"
#include "widgets/ViewExtensions.h"

#include <QFont>
#include <QLineEdit>
#include <QStringList>
#include <QUrl>

#include <array>
#include <functional>
#include <memory>

class QRegion;
class QTextDocument;

// How a field's text sits in its bounds.
enum class TextFieldCell {
    Plain,           // the platform's placement
    Custom,          // CustomTextFieldCell: vertically centred
    CenteredPadded,  // VerticallyCenteredAndPaddedTextFieldCell: centred, 14 pt from the left
    SecurePadded,    // CenteredPaddedSecureTextfield: the same, showing bullets
};

// The vertically centred text rectangle of the label cell.
struct CustomTextFieldCell {
    // titleRect: where the platform puts the text; naturalHeight: the text's own height.
    static QRectF textRect(const QRectF& titleRect, double naturalHeight);
};

// The input fields' cell: vertically centred, indented 14 pt on the left (the right edge stays).
struct VerticallyCenteredAndPaddedTextFieldCell {
    static constexpr double kLeftInset = 14;
    static QRectF titleRect(const QRectF& titleRectOfBounds, double naturalHeight);
};
struct CenteredPaddedSecureTextfield : VerticallyCenteredAndPaddedTextFieldCell {};

enum class LineBreakMode { WordWrapping, CharWrapping, Clipping, TruncatingHead, TruncatingTail, TruncatingMiddle };

// The lines a label shows of `text` in `width` (width <= 0: no wrapping), at most `maxLines` of them
// (0: no limit): for a view that draws a label's text itself and must break it the same way.
QStringList labelLines(const QString& text, const QFont& font, double width, LineBreakMode mode, int maxLines);

class BaseTextField : public QLineEdit, public LayerBacked {
    Q_OBJECT
    Q_PROPERTY(int tag READ tag WRITE setTag)
    Q_PROPERTY(double alpha READ alpha WRITE setAlpha)
public:
    explicit BaseTextField(QWidget* parent = nullptr);

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    LayerLook viewLayer() const override { return layer_; }
    void setViewLayer(const LayerLook& look) override;
    QColor backgroundColor() const { return layer_.backgroundColor; }
    void setBackgroundColor(const QColor& color);

    QColor textColor() const;
    void setTextColor(const QColor& color);

    bool isEditable() const { return !isReadOnly(); }
    virtual void setEditable(bool editable);

    TextFieldCell cell() const { return cell_; }
    void setCell(TextFieldCell cell);

    // The opacity it is drawn with. A field that draws its own text keeps its drawing at full
    // opacity and lays it over what is beneath with that alpha (a label at rest at 0.4 costs a
    // copy per repaint, and at 0 nothing); the platform's line edit is faded by an opacity effect.
    double alpha() const { return alpha_; }
    void setAlpha(double alpha);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Drawn in place of the line edit while the field is not editable.
    virtual bool drawsItsOwnText() const { return false; }
    virtual void paintText(QPainter&) {}
    // Tells that the own drawing changed in a way the text, font, colour, alignment, size and
    // layer do not show (a subclass's own settings).
    void drawingChanged() { ++drawingSerial_; }

private:
    // Puts the alpha where it takes effect: the own drawing or the line edit's effect.
    void applyAlpha();
    // The layer and the text; only the `exposed` part of the layer's fill where one is given.
    void paintOwn(QPainter& p, const QRegion* exposed = nullptr);

    int tag_ = -1;
    LayerLook layer_;
    TextFieldCell cell_ = TextFieldCell::Plain;
    double alpha_ = 1;
    // The own drawing at full opacity while the alpha is below 1, and what it was drawn from.
    struct FadedFrom {
        QString text;
        QFont font;
        QRgb ink = 0;
        int alignment = 0;
        QSize size;
        qreal dpr = 0;
        LayerLook layer;
        quint64 drawing = 0;
        bool operator==(const FadedFrom& other) const;
    };
    QPixmap faded_;
    FadedFrom fadedFrom_;
    quint64 drawingSerial_ = 0;
};

class EditableTextField : public BaseTextField {
    Q_OBJECT
public:
    explicit EditableTextField(QWidget* parent = nullptr);

    // The Control key stands for the Command modifier on this platform.
    const Qt::KeyboardModifiers commandKey = Qt::ControlModifier;
    const Qt::KeyboardModifiers commandShiftKey = Qt::ControlModifier | Qt::ShiftModifier;

    // Cut, copy, paste, undo and select all on Command alone, redo on Command-Shift-Z. Answers
    // whether the field handled the key. Copy and cut refuse in password mode.
    virtual bool performKeyEquivalent(QKeyEvent* event);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// Original name: MacLabel.
class TextLabel : public EditableTextField {
    Q_OBJECT
public:
    explicit TextLabel(QWidget* parent = nullptr);
    ~TextLabel() override;

    void setEditable(bool editable) override;

    int maximumNumberOfLines() const { return maxLines_; }
    void setMaximumNumberOfLines(int lines);
    LineBreakMode lineBreakMode() const { return lineBreak_; }
    void setLineBreakMode(LineBreakMode mode);

    // Rich text (HTML subset) shown in place of the plain text; the plain text follows it.
    QString attributedText() const { return html_; }
    void setAttributedText(const QString& html);

    // Shrinks or grows the label to its text.
    void sizeToFit();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    virtual void setupLabel();
    bool drawsItsOwnText() const override { return !isEditable(); }
    void paintText(QPainter& painter) override;

private:
    QSizeF textSize(double width) const;
    int maxLines_ = 0; // 0: no limit
    LineBreakMode lineBreak_ = LineBreakMode::Clipping;
    QString html_;
    // The lines as last painted, cut, shortened, measured and shaped into positioned glyphs, kept
    // while the text, font, width, wrapping and pixel ratio stay: most repaints of a label draw
    // the same text again, and shaping it anew was most of a label's paint.
    struct PaintedLines {
        QString text;
        QFont font;
        double width = -1;
        LineBreakMode mode = LineBreakMode::Clipping;
        int maxLines = 0;
        qreal dpr = 0;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        double lineHeight = 0;
        double ascent = 0;
        QList<ShapedLine> lines;
    };
    PaintedLines painted_;
    void layOutPaintedLines(double width, Qt::LayoutDirection direction);
    // The plain text's size as last measured, for its natural width (the size hint) and for the
    // last width asked (the height for a width), kept while the text, font and wrapping stay: a
    // layout pass asks every label it places, most of them unchanged.
    struct Measured {
        QString text;
        QFont font;
        double width = -2;
        LineBreakMode mode = LineBreakMode::Clipping;
        int maxLines = 0;
        QSizeF size;
    };
    mutable std::array<Measured, 2> measured_;
    // The rich text laid out, kept while the text and font stay (the chat's lines repaint and are
    // measured often): a new width lays it out again without reading the text anew.
    QTextDocument* richDocument() const;
    mutable std::unique_ptr<QTextDocument> richDoc_;
    mutable QString richHtml_;
    mutable QFont richFont_;
    // The rich text's size for its natural width and for the last width asked, as for the plain
    // text: laying the document out again for each question was most of measuring it.
    struct RichMeasured {
        bool valid = false;
        double width = -2;
        QSizeF size;
    };
    mutable std::array<RichMeasured, 2> richMeasured_;
    // Set while the rich text puts its plain text in the line edit.
    bool settingRichText_ = false;
};

class LabelText : public TextLabel {
    Q_OBJECT
public:
    explicit LabelText(QWidget* parent = nullptr);
    // The label factory: 12.5 pt, centred, two lines, word wrapping; white, or the palette's
    // text colour on skins whose labels use it.
    explicit LabelText(const QString& text, QWidget* parent = nullptr);

    // Told the first web address of the text when the label is clicked.
    std::function<void(const QUrl&)> linkClicked;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// A LabelText 24 pt wider and taller than its text.
class PaddedLabel : public LabelText {
    Q_OBJECT
public:
    using LabelText::LabelText;
    QSize sizeHint() const override;
};

// A caption over another control: never reacts to a click.
class ClickThroughLabel : public LabelText {
    Q_OBJECT
public:
    using LabelText::LabelText;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

#pragma once

// The button family every screen is built from.
//
// BaseButton: pointing-hand cursor, pressed alpha 0.7, optional hover background, a spring scale
// on hover, skin-dependent styling by type. Button: an image at the left end, a background image
// stretched behind the title, a click closure and the styled title. ZeltaButton: the
// call-to-action button drawn with the skin's call-to-action images. PaddedButton: a ZeltaButton
// with fixed margins around its content.
//
// setupButton() gives a button its look. It runs from the constructor of the class that defines
// it, after the base classes' versions; a subclass that overrides it calls it from its own
// constructor.

#include "widgets/ImageViews.h"
#include "widgets/ShapedLine.h"
#include "widgets/ViewExtensions.h"

#include <QAbstractButton>
#include <QColor>
#include <QCursor>
#include <QFont>
#include <QMarginsF>
#include <QMetaObject>
#include <QPixmap>
#include <QPointer>

#include <functional>
#include <optional>

// Original name: MacButtonType.
enum class ButtonKind { normal = 0, destructive = 1, positive = 2 };

// The title of a button with its look ("attributed title").
struct ButtonTitle {
    QString text;
    QFont font;
    QColor color = Qt::white;
    double maxLineHeight = 0; // 0: the font's own line height
    Qt::Alignment alignment = Qt::AlignHCenter;
    bool operator==(const ButtonTitle&) const = default;
};

// Original name: MacButton.
class BaseButton : public QAbstractButton, public LayerBacked {
    Q_OBJECT
    Q_PROPERTY(double alpha READ alpha WRITE setAlpha)
    Q_PROPERTY(double scale READ scale WRITE setScale)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)
public:
    explicit BaseButton(QWidget* parent = nullptr);
    ~BaseButton() override;

    // Set by owners (the betting bar); observed by subclasses. BaseButton itself never reads it.
    bool hovered() const { return hovered_; }
    virtual void setHovered(bool hovered) { hovered_ = hovered; }

    // The cursor over the button; none gives the platform's default.
    std::optional<QCursor> buttonCursor() const { return cursor_; }
    void setButtonCursor(const std::optional<QCursor>& cursor);

    // The type recorded by applyType on a skin that outlines its controls.
    std::optional<ButtonKind> type() const { return type_; }

    AspectFitImage* mainImageView() const { return mainImageView_; }
    // Replaces the image view at the left end (8 pt inset, square); a null image still makes one.
    virtual void setMainImage(const QPixmap& image);

    // Skins that outline their controls: a 1.2 pt border by type (white, red, accent). Other
    // skins: the main call-to-action image behind the title, whatever the type.
    virtual void applyType(ButtonKind type);

    bool enableMouseHighlight = false; // hover sets the background colour
    bool animate = true;               // hover springs the scale

    QColor backgroundColor() const { return layer_.backgroundColor; }
    virtual void setBackgroundColor(const QColor& color);

    // The image drawn stretched behind the title (none: no image).
    QPixmap buttonImage() const { return buttonImage_; }
    void setButtonImage(const QPixmap& image);
    bool isBordered() const { return bordered_; }
    void setBordered(bool bordered);

    // The title as drawn: text, font, colour, line height, alignment.
    ButtonTitle attributedTitle() const { return title_; }
    void setAttributedTitle(const ButtonTitle& title);
    // Plain titles keep the current font and colour.
    void setTitle(const QString& text);

    // Pressed look: alpha 0.7 while highlighted.
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);

    double alpha() const { return alpha_; }
    void setAlpha(double alpha);
    double scale() const { return scale_; }
    void setScale(double scale);

    LayerLook viewLayer() const override { return layer_; }
    void setViewLayer(const LayerLook& look) override;

    // The rectangle the title is drawn in for the given bounds: mirrored vertically, then 2 pt up;
    // right of the main image where the title would lie over it.
    QRectF titleRect(const QRectF& bounds) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return QSize(); }

protected:
    virtual void setupButton();

    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

    // Draws the background image and title (between the layer's fill and its border).
    virtual void paintContents(QPainter& painter);

private:
    void syncHighlight();

    // The title measured: its size, line height and font metrics, kept while its text, font and
    // line height stay (the layout asks every button it places, and each paint places the title).
    struct TitleMetrics {
        QString text;
        QFont font;
        double maxLineHeight = -1;
        QSizeF size;
        double lineHeight = 0;
        double fontHeight = 0;
        double ascent = 0;
        double lineSpacing = 0;
    };
    const TitleMetrics& titleMetrics() const;
    mutable TitleMetrics metrics_;
    // The title's lines shaped into positioned glyphs as last painted, kept while its text, font,
    // the pixel ratio and the painter's direction stay: the betting bar and the seat buttons
    // repaint often with the same title, and shaping it anew was most of their paint.
    struct ShapedTitle {
        QString text;
        QFont font;
        qreal dpr = 0;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        QList<ShapedLine> lines;
    };
    const QList<ShapedLine>& shapedTitle(Qt::LayoutDirection direction);
    ShapedTitle shaped_;

    bool hovered_ = false;
    std::optional<QCursor> cursor_;
    std::optional<ButtonKind> type_;
    QPointer<AspectFitImage> mainImageView_;
    LayerLook layer_;
    QPixmap buttonImage_;
    bool bordered_ = false;
    ButtonTitle title_;
    bool highlighted_ = false;
    double alpha_ = 1;
    double scale_ = 1;
};

class Button : public BaseButton {
    Q_OBJECT
public:
    explicit Button(QWidget* parent = nullptr);

    QPixmap mainImage() const { return mainImage_; }
    void setMainImage(const QPixmap& image) override;

    // The image behind the title; assigning it also removes the border.
    QPixmap bgImage() const { return bgImage_; }
    void setBgImage(const QPixmap& image);

    // Run on click. An empty closure disconnects the button.
    std::function<void()> actionHandler() const { return actionHandler_; }
    void setActionHandler(std::function<void()> handler);
    void callActionHandler();

    // A centred title in customFont(fontSize), its line height capped at lineHeight.
    virtual void setTitle(const QString& text, const QColor& color, double fontSize, double lineHeight);
    using BaseButton::setTitle;

protected:
    void changeEvent(QEvent* event) override;

private:
    QPixmap mainImage_;
    QPixmap bgImage_;
    std::function<void()> actionHandler_;
    QMetaObject::Connection actionConnection_;
};

class ZeltaButton : public Button {
    Q_OBJECT
public:
    explicit ZeltaButton(QWidget* parent = nullptr);

    QMarginsF customInsets;
    bool useTheme = false;
    bool isAccented = false;

    // Enables the button and picks its call-to-action image by isAccented and useTheme.
    virtual void applyStyle();

    QSize sizeHint() const override;
};

class PaddedButton : public ZeltaButton {
    Q_OBJECT
public:
    PaddedButton(double top, double left, double bottom, double right, QWidget* parent = nullptr);

    const double top;
    const double bottom;
    const double left;
    const double right;

    QSize sizeHint() const override;
};

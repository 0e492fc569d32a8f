#pragma once

// The views that show images: scaled to fit (with a frame loop and downloads), scaled to fill
// (avatars with the default avatar), and a plain image view with a click closure.

#include "widgets/BaseView.h"
#include "widgets/ViewExtensions.h"

#include <QList>
#include <QPixmap>
#include <QRect>
#include <QUrl>
#include <QWidget>

#include <functional>

// Shows its contents scaled to fit, keeping the aspect ratio, centred. The contents are the still
// image, a downloaded image, or the current frame of the frame loop.
class AspectFitImage : public QWidget, public LayerBacked {
    Q_OBJECT
    Q_PROPERTY(double alpha READ alpha WRITE setAlpha)
    Q_PROPERTY(double scale READ scale WRITE setScale)
public:
    // The image is shown but not stored in `image` (which starts with none).
    explicit AspectFitImage(const QPixmap& image = QPixmap(), const QRect& frame = QRect(), QWidget* parent = nullptr);

    // Frame loop: set the frames, set shouldLoop, call startLooping. Assigning `image` or clearing
    // shouldLoop ends it at its next step; an empty list, or an index beyond it, ends it too.
    QList<QPixmap> loopingImages;
    int loopingIndex = 0;
    bool shouldLoop() const { return shouldLoop_; }
    virtual void setShouldLoop(bool on) { shouldLoop_ = on; }
    virtual void startLooping();

    QPixmap image() const { return image_; }
    // Shows the image and ends the frame loop.
    virtual void setImage(const QPixmap& image);

    // What the view shows now.
    QPixmap contents() const { return contents_; }
    void setContents(const QPixmap& contents);

    // Shows the image at the address: from the memory cache at once (ending the frame loop), else
    // after the download; a failed download leaves the view as it was. Only http and https. A
    // bare name (no scheme, no path) is the skin's art of that name, shown at once.
    virtual void loadImage(const QString& url);

    double alpha() const { return alpha_; }
    void setAlpha(double alpha);
    // Paints its alpha rounded to that many steps between 0 and 1 (0: every value), and repaints
    // only when the rounded value changes. A view as large as its window (a veil) redraws all
    // that lies under it at each step of a fade: a few steps fade it without a redraw per frame.
    int alphaSteps() const { return alphaSteps_; }
    void setAlphaSteps(int steps);
    // The alpha it paints with.
    double paintedAlpha() const;
    double scale() const { return scale_; }
    void setScale(double scale);

    LayerLook viewLayer() const override { return layer_; }
    void setViewLayer(const LayerLook& look) override;

    // The rectangle the contents are drawn in for a view rect (aspect fit, centred).
    static QRectF fitRect(const QSizeF& imageSize, const QRectF& bounds);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPixmap image_;
    QPixmap contents_;
    bool shouldLoop_ = false;
    double alpha_ = 1;
    int alphaSteps_ = 0;
    double scale_ = 1;
    LayerLook layer_;
    // The contents as drawn at the view's size (shared; null when drawn directly).
    QPixmap picture_;
    qint64 pictureFrom_ = 0;
    double pictureRadius_ = 0;
};

// An AspectFitImage that runs `action` on click; the pointer is a pointing hand over it while an
// action is set.
class ClickableAspectImage : public AspectFitImage {
    Q_OBJECT
public:
    explicit ClickableAspectImage(const QPixmap& image = QPixmap(), const QRect& frame = QRect(),
                                  QWidget* parent = nullptr);

    std::function<void()> action;
    bool isInside() const { return inside_; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void updateCursor();
    bool inside_ = false;
};

// Shows its image scaled to fill, keeping the aspect ratio, cropped. Loads avatars by name.
//
// What it paints is the image as scaled to its size, shared between every view of that size
// showing that image (twelve table windows of one size hold one copy of their background, not
// twelve); the skin's art is painted afresh at the view's size instead of being scaled from a
// larger picture, and art set by name (setArt) is never held at any other size.
class AspectFillImage : public BaseView {
    Q_OBJECT
public:
    explicit AspectFillImage(const QPixmap& image = QPixmap(), const QRect& frame = QRect(), QWidget* parent = nullptr);

    QPixmap image() const { return image_; }
    void setImage(const QPixmap& image);
    QPixmap contents() const { return contents_; }
    // Shows the skin's art of that name, painted at the view's size only.
    void setArt(const QString& name);
    QString artName() const { return artName_; }
    // What the view paints now: its image at its size (null before its first paint).
    QPixmap shown() const { return shown_; }
    // It paints its own opacity (a fade needs no copy of the view then); at 0 it is hidden.
    void setAlpha(double alpha) override;

    // An avatar by bare name (under the skin's image address, "avatar/" + the name) or by a full
    // https address on the skin's image host. Any other name, and a failed download, show the
    // default avatar; a failed address is remembered so it is not fetched again.
    void loadAvatar(const QString& name);
    // The same against another image server (`imageBaseURL` ends with "/").
    void loadAvatar(const QString& name, const QString& imageBaseURL);

    // The address an avatar name is loaded from; invalid when the name is refused.
    static QUrl avatarURL(const QString& name);
    static QUrl avatarURL(const QString& name, const QString& imageBaseURL);
    // The default avatar ("default_avatar" of the skin, or a neutral placeholder).
    static QPixmap defaultAvatar();

    static QRectF fillRect(const QSizeF& imageSize, const QRectF& bounds);

protected:
    void paintEvent(QPaintEvent* event) override;
    void layerChanged() override { setOpaque(false); } // until painted with the new look
    bool paintsOwnAlpha() const override { return true; }

private:
    // Whether Qt may leave out what lies beneath the view when painting it.
    void setOpaque(bool opaque);

    QPixmap image_;
    QPixmap contents_;
    QString artName_; // the skin's art shown, when the contents are art
    // The contents at the view's size (shared), and what it was made from.
    QPixmap shown_;
    struct ShownFrom {
        QString art;
        qint64 contents = 0;
        QSize size;
        qreal dpr = 0;
        bool operator==(const ShownFrom&) const = default;
    };
    ShownFrom shownFrom_;
    // With round corners: that picture with its corners cut once, so a repaint (an avatar under a
    // seat's changing frame repaints often) copies it instead of clipping to a path.
    QPixmap rounded_;
    qint64 roundedFrom_ = 0;
    double roundedRadius_ = -1;
};

// A plain image view (scaled down to fit when larger) that runs `tapAction` on click.
class PokerImageView : public QWidget {
    Q_OBJECT
public:
    explicit PokerImageView(QWidget* parent = nullptr);

    std::function<void()> tapAction;

    QPixmap image() const { return image_; }
    void setImage(const QPixmap& image);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPixmap image_;
    // The image scaled down to the view's size (shared; null when drawn as it is).
    QPixmap picture_;
    qint64 pictureFrom_ = 0;
};

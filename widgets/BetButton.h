#pragma once

// The themed call-to-action button: the skin's call-to-action images (the selected one while its
// owner marks it hovered) and, under the "christmas" table theme, a snow overlay that sticks out
// over one of its edges or corners, chosen by the overlay seed.

#include "engine/core/ObservableClass.h"
#include "widgets/Buttons.h"

#include <QPointer>

class BetButton : public ZeltaButton, public ObservableClass {
    Q_OBJECT
public:
    // The plain themed button: seed 2, no overlay, no theme listening.
    explicit BetButton(QWidget* parent = nullptr);
    // A button that wears the overlay of `seed` under the christmas theme and follows theme
    // changes (themeChanged).
    explicit BetButton(int seed, QWidget* parent = nullptr);
    ~BetButton() override;

    int overlaySeed() const { return overlaySeed_; }
    // The overlay; shown (beside the button, in its parent, raised over it) only while worn.
    AspectFillImage* overlayImageView() const { return overlayImageView_; }
    bool isOverlayShown() const;

    void setHovered(bool hovered) override;
    // The overlay shows and hides with the button.
    void setVisible(bool visible) override;

    // Rebuilds the overlay from the theme, the seed and useTheme.
    virtual void updateOverlay();
    void themeUpdated() { updateOverlay(); }

    // The image name of a seed's overlay.
    static QString overlayImageName(int seed);
    // Where a seed's overlay goes for a button frame (in the button's parent) and image size.
    static QRect overlayFrame(int seed, const QRectF& buttonFrame, const QSizeF& imageSize);

protected:
    void setupButton() override;
    bool event(QEvent* event) override;

private:
    void updateButtonImage();
    void removeOverlay();
    void placeOverlay();

    int overlaySeed_ = 2;
    QPointer<AspectFillImage> overlayImageView_;
};

#pragma once

// A hand number at the table with a star beside it, which can be clicked. The table window keeps
// two: the current hand (star on the right of the text) and the previous hand (star on the left),
// whose click replays that hand. The window writes the texts and the font; the view lays itself
// out, re-skins its star and reports clicks.

#include "widgets/BaseView.h"

class AspectFitImage;
class LabelText;

class HandView : public BaseView {
    Q_OBJECT
public:
    explicit HandView(QWidget* parent = nullptr);

    AspectFitImage* image() const { return image_; }
    LabelText* label() const { return label_; }

    bool positionIsLeft() const { return positionIsLeft_; }
    void setPositionIsLeft(bool left) { positionIsLeft_ = left; }
    // Makes the constraints for the side; the owner calls it once, after choosing the side.
    void updateHandViewLayout();

signals:
    void clicked();

protected:
    void setupView() override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void themeChange();

    AspectFitImage* image_ = nullptr;
    LabelText* label_ = nullptr;
    bool positionIsLeft_ = false;
};

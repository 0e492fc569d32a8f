#pragma once

// One choice of the dealer tip popup: a square picture over a titled button.

#include "widgets/BaseView.h"

class AspectFitImage;
class BetButton;

class DealerOptionView : public BaseView {
    Q_OBJECT
public:
    explicit DealerOptionView(QWidget* parent = nullptr);
    ~DealerOptionView() override;

    BetButton* button() const { return button_; }
    AspectFitImage* imageView() const { return imageView_; }

    // The button's two-line title.
    void setTitle(const QString& text, double fontSize);
    QString title() const;
    // Shows a picture given by web address (http or https) or by the skin's image name.
    void showPicture(const QString& picture);

    static QString noTipTitle();

protected:
    void setupView() override;

private:
    BetButton* button_;
    AspectFitImage* imageView_;
};

#pragma once

#include "widgets/BaseView.h"

class ClickableAspectImage;
class LabelText;

// One button of the lobby's currency switch: a square currency icon at the left (a click on it
// chooses the currency) and the currency's code beside it, in the skin's text colour while
// chosen and grey otherwise.
class CurrencyButton : public BaseView {
    Q_OBJECT
public:
    explicit CurrencyButton(QWidget* parent = nullptr);

    ClickableAspectImage* image() const { return image_; }
    LabelText* textLabel() const { return textLabel_; }
    bool isSelected = false;

    // Repaints the code from isSelected.
    void updateSelection();

protected:
    void setupView() override;

private:
    ClickableAspectImage* image_;
    LabelText* textLabel_;
};

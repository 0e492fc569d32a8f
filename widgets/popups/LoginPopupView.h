#pragma once

#include "widgets/BaseView.h"
#include "widgets/platform/Anchors.h"

#include <QList>

class AspectFitImage;
class Button;
class LabelText;
class QPushButton;

// The announcement's panel: the title and a close button at the top, the image, the text, and
// the register button when the announcement carries an offer. PopupManager fills and shows it.
class LoginPopupView : public BaseView {
    Q_OBJECT
public:
    static constexpr int panelWidth = 260;
    static constexpr int registerHeight = 44;

    explicit LoginPopupView(QWidget* parent = nullptr);

    LabelText* titleLabel() const { return titleLabel_; }
    AspectFitImage* mainImageView() const { return mainImageView_; }
    LabelText* descLbl() const { return descLbl_; }
    Button* registerButton() const { return registerButton_; }
    QPushButton* closeButton() const { return closeButton_; }

    // The register row takes its 44 points only with an offer.
    bool hasRegister() const { return hasRegister_; }
    void setHasRegister(bool on);

    void setupLabels(double fontSize);

protected:
    void setupView() override;

private:
    LabelText* titleLabel_;
    AspectFitImage* mainImageView_;
    LabelText* descLbl_;
    Button* registerButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    bool hasRegister_ = false;
    QList<ConstraintPtr> registerConstraints_;
};

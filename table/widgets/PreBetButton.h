#pragma once

// One check box of the pre-action bar: the call-to-action face, a tick box at the left and a
// caption. A click anywhere on it flips the tick and reports the toggle.

#include "widgets/BaseView.h"

#include <QPixmap>

class AspectFitImage;
class LabelText;

class PreBetButton : public BaseView {
    Q_OBJECT
public:
    explicit PreBetButton(QWidget* parent = nullptr);

    bool isChecked() const { return isChecked_; }
    // Sets the tick without reporting a toggle.
    void setChecked(bool checked);
    // Shows the tick image of the current state.
    void updateCheckBox();

    QString caption() const;
    void setCaption(const QString& text);
    // The caption's size; a caption whose lines are wider than the room beside the tick box, or
    // higher than the button, is set smaller until it fits.
    void setCaptionSize(double size);
    LabelText* nameLabel() const { return nameLabel_; }
    AspectFitImage* checkBox() const { return checkBox_; }
    // The face drawn stretched behind the box.
    QPixmap backgroundImage() const { return backgroundImage_; }
    void setBackgroundImage(const QPixmap& image);

signals:
    // The player flipped the tick (after the new state is shown).
    void tapped();

protected:
    void setupView() override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitCaption();
    void setupBackground();
    void setupCheckBox();
    void setupNameLabel();

    bool isChecked_ = false;
    AspectFitImage* checkBox_ = nullptr;
    LabelText* nameLabel_ = nullptr;
    double captionSize_ = 12;
    QPixmap backgroundImage_;
};

#pragma once

#include <QComboBox>

class BaseView;

// The application's pop-up button: a drop-down list of titles that can carry a small rounded
// box with an up-down arrow at its right edge. The lobby's filter dropdowns use it.
//
// It paints itself (a dark rounded field with the current title), so it looks the same on every
// platform style; the list that opens is the platform's.
class PopupButton : public QComboBox {
    Q_OBJECT
public:
    explicit PopupButton(QWidget* parent = nullptr);

    // The arrow box has been added.
    bool hasArrow() const { return hasArrow_; }
    // Adds the arrow box once; a second call does nothing.
    void addArrow();
    BaseView* arrowBox() const { return arrowBox_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool hasArrow_ = false;
    BaseView* arrowBox_ = nullptr;
};

#pragma once

#include "widgets/BaseView.h"

#include <functional>

class LabelText;
class QLabel;

// The lobby's selectable tab: the game-mode tabs, the side panel's tabs and the table-skin
// tabs. The owner gives it a title, a tag and a click callback, and tells it whether it is the
// selected one; selected, it shows the call-to-action image behind a white title.
class GameModeButton : public BaseView {
    Q_OBJECT
public:
    explicit GameModeButton(QWidget* parent = nullptr);

    LabelText* titleLabel() const { return titleLabel_; }
    // Called on every mouse press, selected or not.
    std::function<void()> onClick;

    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    QPixmap backgroundImage() const;

    // The least contrast (as luminance ratio, 1..21) a title keeps against its background.
    static constexpr double minimumContrast = 4.5;
    static double contrast(const QColor& a, const QColor& b);
    // The unselected title's colour on the current skin.
    static QColor unselectedTitleColor();

protected:
    void setupView() override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    LabelText* titleLabel_;
    QPixmap bgImage_; // drawn stretched to the button (the background image view)
    bool selected_ = false;
};

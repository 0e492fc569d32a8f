#pragma once

#include "widgets/HoverView.h"

#include <QPixmap>

#include <functional>
#include <optional>

class AspectFitImage;
class LabelText;
struct SupportLinkType;

enum class LobbyFeatureType { small, big };

// The lobby's icon-and-label action button (header shortcuts, footer links): a square icon left
// of its title, the hover and press looks of HoverView, the action run when the mouse button is
// released over it.
class LobbyFeatureButton : public HoverView {
    Q_OBJECT
public:
    explicit LobbyFeatureButton(QWidget* parent = nullptr);

    AspectFitImage* imageView() const { return imageView_; }
    LabelText* label() const { return label_; }
    std::function<void()> action;
    std::optional<QString> title; // kept for the owner; the button does not read it

    LobbyFeatureType type() const { return type_; }
    // Every assignment sets the title font again.
    void setType(LobbyFeatureType type);

    // The title in the colour, the icon tinted with it.
    void configure(const QString& title, const QPixmap& image, const QColor& color, std::function<void()> action);
    // The link's text in its colour, its icon in its own colours.
    void configure(const SupportLinkType& link, std::function<void()> action);

    QSize sizeHint() const override;

protected:
    void setupView() override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void placeViews();
    void showIcon(const QPixmap& image);
    AspectFitImage* imageView_ = nullptr;
    LabelText* label_ = nullptr;
    LobbyFeatureType type_ = LobbyFeatureType::small;
};

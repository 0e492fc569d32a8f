#pragma once

#include "widgets/BaseView.h"

#include <functional>

class AspectFillImage;
class AspectFitImage;

// One thumbnail of the table-look grid: the item's picture, rounded, inside a frame that marks
// it as the current choice or not. A click runs onClick.
class SkinSettingItem : public BaseView {
    Q_OBJECT
public:
    static constexpr int itemSize = 80;

    explicit SkinSettingItem(QWidget* parent = nullptr);

    // The image name of the thumbnail; setting it shows the skin's image of that name (none
    // when the skin has no such image).
    QString itemName() const { return itemName_; }
    void setItemName(const QString& name);
    bool selectedSkinSetting() const { return selected_; }
    void setSelectedSkinSetting(bool selected);

    AspectFitImage* fitImage() const { return fitImage_; }
    AspectFillImage* frameImage() const { return bgIv_; }

    std::function<void()> onClick;

protected:
    void setupView() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString itemName_;
    bool selected_ = false;
    bool pressed_ = false;
    AspectFitImage* fitImage_ = nullptr;
    AspectFillImage* bgIv_ = nullptr;
};

#pragma once

#include "engine/lobby/CasinoInfo.h"
#include "widgets/BaseView.h"
#include "widgets/platform/Anchors.h"

#include <memory>

class LabelText;
class PokerImageView;

// One casino game in the casino chooser: its logo, 44 high, centred on a rounded panel, or its
// name when it has no usable logo address.
class CasinoCell : public BaseView {
    Q_OBJECT
public:
    static constexpr int panelHeight = 100;
    static constexpr int spacing = 10;

    explicit CasinoCell(QWidget* parent = nullptr);

    const std::shared_ptr<CasinoInfo>& item() const { return item_; }
    void setItem(const std::shared_ptr<CasinoInfo>& item);
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }

    BaseView* panel() const { return panel_; }
    PokerImageView* casinoMainImageView() const { return casinoMainImageView_; }
    LabelText* temporaryNameLabel() const { return temporaryNameLabel_; }
    double logoWidth() const;

protected:
    void setupView() override;

private:
    void loadItem();

    BaseView* panel_ = nullptr;
    PokerImageView* casinoMainImageView_ = nullptr;
    LabelText* temporaryNameLabel_ = nullptr;
    ConstraintPtr widthConstraint_;
    std::shared_ptr<CasinoInfo> item_;
    bool selected_ = false;
};

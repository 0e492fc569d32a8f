#pragma once

// One row of the Vazi&Za prize reel: a rounded gold plate with the multiplier's label in white.

#include "engine/tournament/SpinValue.h"
#include "widgets/Cells.h"
#include "widgets/Labels.h"

#include <QPointer>

#include <optional>

class BaseView;

class SpinCell : public BaseTableCell {
    Q_OBJECT
public:
    explicit SpinCell(QWidget* parent = nullptr);

    std::optional<SpinValue> multiplier() const { return multiplier_; }
    void setMultiplier(const SpinValue& value);

    BaseView* contentView() const { return contentView_; }
    LabelText* multiplierName() const { return multiplierName_; }

protected:
    void setupView() override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<SpinValue> multiplier_;
    QPointer<BaseView> contentView_;
    QPointer<BaseView> backgroundImage_;
    QPointer<LabelText> multiplierName_;
};

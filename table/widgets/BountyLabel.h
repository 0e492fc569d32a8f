#pragma once

// A rounded pill with a target picture and a bounty amount; hidden while there is no bounty.

#include "engine/core/Currency.h"
#include "widgets/BaseView.h"
#include "widgets/ImageViews.h"
#include "widgets/Labels.h"

#include <QPointer>

class BountyLabel : public BaseView {
    Q_OBJECT
public:
    explicit BountyLabel(QWidget* parent = nullptr);

    // The bounty in the currency's smallest unit: shown when not 0, else the pill hides (and
    // keeps its text).
    virtual void setBounty(qint64 bounty, const Currency& currency);

    LabelText* textLabel() const { return textLabel_; }
    AspectFitImage* bountyImage() const { return bountyImage_; }

    // As wide as the text and the picture need at the pill's height.
    QSize sizeHint() const override;

protected:
    void setupView() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<LabelText> textLabel_;
    QPointer<AspectFitImage> bountyImage_;
    bool addedConstraints_ = false;
};

#pragma once

// A rounded pill with a target picture and a bounty amount; hidden while there is no bounty.
// Every seat of a table window has one and most tables pay no bounties: the picture and the
// amount are made with the first bounty shown.

#include "engine/core/Currency.h"
#include "widgets/BaseView.h"
#include "widgets/ImageViews.h"
#include "widgets/Labels.h"

#include <QFont>
#include <QPointer>

class BountyLabel : public BaseView {
    Q_OBJECT
public:
    explicit BountyLabel(QWidget* parent = nullptr);

    // The bounty in the currency's smallest unit: shown when not 0, else the pill hides (and
    // keeps its text).
    virtual void setBounty(qint64 bounty, const Currency& currency);

    // The amount and the picture: null until the first bounty.
    LabelText* textLabel() const { return textLabel_; }
    AspectFitImage* bountyImage() const { return bountyImage_; }
    // The amount's font (12 points until set).
    void setTextFont(const QFont& font);

    // As wide as the text and the picture need at the pill's height.
    QSize sizeHint() const override;

protected:
    void setupView() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void makeItems();

    QPointer<LabelText> textLabel_;
    QPointer<AspectFitImage> bountyImage_;
    QFont textFont_;
};

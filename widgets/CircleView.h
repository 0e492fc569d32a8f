#pragma once

#include "widgets/BaseView.h"

// A view drawn as a circle (or a pill): its corner radius is half its height.
class CircleView : public BaseView {
    Q_OBJECT
public:
    explicit CircleView(QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;
};

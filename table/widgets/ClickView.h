#pragma once

#include "widgets/BaseView.h"

#include <functional>

// A view that reports a click (on release) with its tag; the click goes no further.
class ClickView : public BaseView {
    Q_OBJECT
public:
    using BaseView::BaseView;

    std::function<void(int tag)> onClick;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

#pragma once

#include "widgets/BaseView.h"

#include <QPointer>

#include <functional>

// A clickable view that shows one content view filling it, inset by `padding`. Setting a new
// content view removes the old one. A click (mouse-up) reports the content view's tag; with no
// content view, or no onClick, clicks pass on to the views beneath.
class ContainerView : public BaseView {
    Q_OBJECT
public:
    explicit ContainerView(QWidget* parent = nullptr);

    QWidget* view() const { return view_; }
    // Takes ownership of the view; the previous one is deleted. Null empties the container.
    void setView(QWidget* view);

    // Set before the view.
    double padding() const { return padding_; }
    void setPadding(double padding);

    std::function<void(int tag)> onClick;

    // The tag of a content view (BaseView tag or "tag" property); -1 when it has none.
    static int tagOf(const QWidget* view);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void placeView();
    QPointer<QWidget> view_;
    double padding_ = 0;
    bool pressed_ = false;
};

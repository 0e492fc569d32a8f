#pragma once

#include "widgets/BaseView.h"

#include <functional>

class QLabel;

// A plain screen with a centred title, for tabs whose own screen is not built yet.
class ScreenPlaceholderView : public BaseView {
    Q_OBJECT
public:
    // `title` is read again on every language change.
    explicit ScreenPlaceholderView(std::function<QString()> title, QWidget* parent = nullptr);

    QLabel* titleLabel() const { return titleLabel_; }
    void localize() override;

protected:
    void setupView() override;

private:
    std::function<QString()> title_;
    QLabel* titleLabel_ = nullptr;
};

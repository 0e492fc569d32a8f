#pragma once

#include "widgets/BaseView.h"

// The plain bar across the top of a window: the light grey fill with a soft shadow below it.
// The main window's header is built on it; the tournament window shows it empty.
class TopHeaderView : public BaseView {
    Q_OBJECT
public:
    explicit TopHeaderView(QWidget* parent = nullptr);

protected:
    void setupView() override;
};

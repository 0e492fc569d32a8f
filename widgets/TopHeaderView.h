#pragma once

#include "widgets/BaseView.h"

#include <QColor>

// The plain bar across the top of a window: the light grey fill with a soft shadow below it.
// The main window's header is built on it; the tournament window shows it empty.
class TopHeaderView : public BaseView {
    Q_OBJECT
public:
    explicit TopHeaderView(QWidget* parent = nullptr);

protected:
    void setupView() override;
};

// The colour of the texts on a header bar: white, or the palette's text colour on skins with the
// alternate background.
QColor lobbyHeaderTextColor();

#pragma once

#include "widgets/BaseView.h"

#include <QPointer>

// The base of the lobby's preview panels: a light panel with rounded corners and a dark header
// strip, 32 high, along its top edge. Subclasses put their titles into the header.
class LobbySubView : public BaseView {
    Q_OBJECT
public:
    explicit LobbySubView(QWidget* parent = nullptr);

    // The header strip; made by the setup.
    QWidget* topHeaderView() const { return topHeaderView_; }

    static constexpr double headerHeight = 32;

protected:
    void setupView() override;
    void setTopHeaderView(QWidget* header) { topHeaderView_ = header; }

private:
    QPointer<QWidget> topHeaderView_;
};

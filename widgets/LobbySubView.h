#pragma once

#include "widgets/BaseView.h"

#include <QPointer>

class VirtualTableView;

// The base of the lobby's preview panels: a light panel with rounded corners and a dark header
// strip, 32 high, along its top edge. Subclasses put their titles into the header.
class LobbySubView : public BaseView {
    Q_OBJECT
public:
    explicit LobbySubView(QWidget* parent = nullptr);

    // The header strip; made by the setup.
    QWidget* topHeaderView() const { return topHeaderView_; }

    static constexpr double headerHeight = 32;

    // A list without a frame on the panels' light background, a child of `parent`.
    static VirtualTableView* makePanelList(QWidget* parent, const QString& objectName, int rowHeight);

protected:
    void setupView() override;
    void setTopHeaderView(QWidget* header) { topHeaderView_ = header; }

private:
    QPointer<QWidget> topHeaderView_;
};

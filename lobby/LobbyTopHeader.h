#pragma once

#include "widgets/BaseView.h"

#include <QList>
#include <QPointer>

class QPushButton;
class LobbySelectionDelegate;

// The 50-point strip at the top of the lobby root: one tab per child screen of the root, and
// the resize, hand-history, rakeback and tickets buttons.
class LobbyTopHeader : public BaseView {
    Q_OBJECT
public:
    static constexpr int height = 50;
    // The buttons at the right, in order; their owner decides what they do.
    enum class Tool { resizeWindows, handHistory, rakeback, tickets };

    explicit LobbyTopHeader(QWidget* parent = nullptr);

    // Held weakly: the root owns the header.
    LobbySelectionDelegate* delegate = nullptr;

    // The highlighted tab's position (-1: none).
    int currentSelectedIndexPath() const { return selected_; }
    // Highlights the tab at that position.
    void selectOption(int index);
    // Hover colour for the tab under the point (window coordinates).
    void updateHover(const QPoint& locationInWindow);
    int hoveredIndex() const { return hovered_; }

    // Rebuilds the tabs: one per title, in order.
    void setTabTitles(const QList<std::function<QString()>>& titles);
    QList<QPushButton*> tabs() const { return tabs_; }
    void localize() override;

signals:
    void toolRequested(LobbyTopHeader::Tool tool);

protected:
    void setupView() override;

private:
    void restyle();
    void tabClicked(int index);

    QList<std::function<QString()>> titles_;
    QList<QPushButton*> tabs_;
    QList<QPushButton*> tools_;
    int selected_ = -1;
    int hovered_ = -1;
};

#pragma once

#include "lobby/CasinoChooserView.h"
#include "widgets/TopHeaderView.h"
#include "widgets/platform/Anchors.h"

#include <QPointer>

#include <memory>

class Button;
class CollectionView;
class LabelText;
class LobbyFeatureButton;
class LobbyOptionsAndSettingsDataSource;
class LobbyOptionsSettingsCell;
class LobbySelectionDelegate;
class QMenu;
class QToolButton;

// The bar across the top of the main window while a player is logged in: the tabs of the lobby
// root (lobby, cashier when the skin has one, settings, table look), the Casino button with its
// chooser, the resize and hand-history shortcuts, the rakeback (or bonus) and tickets buttons,
// the Help menu and the version. The tool buttons are reported to the owner by toolRequested;
// tab and casino choices go to the delegate.
class LobbyTopHeader : public TopHeaderView {
    Q_OBJECT
public:
    static constexpr int height = 50;
    // The buttons whose work belongs to the application.
    enum class Tool { resizeWindows, handHistory, rakeback, tickets };

    explicit LobbyTopHeader(QWidget* parent = nullptr);
    ~LobbyTopHeader() override;

    // Held weakly: the root owns the header.
    LobbySelectionDelegate* delegate = nullptr;

    // The selected tab.
    int currentSelectedIndexPath() const { return selected_; }
    // Selects a tab without reporting it (the root switched on its own).
    void selectOption(int index);
    // The hover look of the tab under the point (window coordinates; outside the strip: none).
    void updateHover(const QPoint& locationInWindow);
    // The tab last marked as hovered (stays set after the pointer left).
    int hoveredIndex() const { return hovered_; }
    // Width of a tab: its title measured at 17.4 pt, plus 8.
    static double tabWidth(int index);
    // Applies the hint rule: shown on skins with the rakeback button while the selected
    // currency has gifts.
    void updateRakebackLabel();
    // Shows the casino chooser over the header's parent.
    void openCasino();
    // Opens the help link at that position of the skin's list (when it is a web address).
    void openHelpLink(int index);

    CollectionView* optionsCollectionView() const { return optionsCollectionView_; }
    LobbyOptionsSettingsCell* tab(int index) const;
    int tabCount() const;
    LabelText* versionNumLabel() const { return versionNumLabel_; }
    LobbyFeatureButton* resizeButtonView() const { return resizeButtonView_; }
    LobbyFeatureButton* replayerButtonView() const { return replayerButtonView_; }
    Button* casinoButton() const { return casinoButton_; }
    Button* rakebackButton() const { return rakebackButton_; }
    Button* ticketsButton() const { return ticketsButton_; }
    QToolButton* helpActionButton() const { return helpActionButton_; }
    QMenu* helpMenu() const { return helpMenu_; }
    LabelText* rakebackAvailableLabel() const { return rakebackAvailableLabel_; }
    // The casino chooser; none before the first opening.
    CasinoChooserView* casinoView() const { return casinoView_; }

    void localize() override;

signals:
    void toolRequested(LobbyTopHeader::Tool tool);

protected:
    void setupView() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setupOptionsCollectionView();
    void setupVersionLabel();
    void layoutHeaderControls();
    void setupCasinoButton();
    void setupHelpButton();
    void setupTicketsButton();
    void setupRakebackButton();
    // The titles and looks of the tickets and bonus buttons, at setup and after a change of
    // language.
    void styleToolButtons();
    void configureFeatureButtons();
    void makeStripConstraints();
    void reloadTabs();
    void applyTabSelection(int index);
    void tabClicked(int index);
    int tabAt(const QPoint& stripPoint) const;

    QPointer<CasinoChooserView> casinoView_;
    CollectionView* optionsCollectionView_ = nullptr;
    LabelText* versionNumLabel_ = nullptr;
    LobbyFeatureButton* resizeButtonView_ = nullptr;
    Button* casinoButton_ = nullptr;
    LobbyFeatureButton* replayerButtonView_ = nullptr;
    Button* rakebackButton_ = nullptr;
    Button* ticketsButton_ = nullptr;
    QToolButton* helpActionButton_ = nullptr;
    QMenu* helpMenu_ = nullptr;
    LabelText* rakebackAvailableLabel_ = nullptr;
    LobbyOptionsAndSettingsDataSource* dataSource_ = nullptr;
    ConstraintPtr casinoClearOfTabs_;
    ConstraintPtr shortcutsClearOfTabs_;
    ConstraintPtr resizeWidth_;
    ConstraintPtr replayerWidth_;
    ConstraintPtr ticketsWidth_;
    ConstraintPtr rakebackWidth_;
    int selected_ = 0;
    int hovered_ = -1;
    bool reloadingTabs_ = false;
};

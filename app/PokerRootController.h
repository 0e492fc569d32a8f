#pragma once

#include "engine/core/ConnectionStatus.h"
#include "lobby/LobbySelectionDelegate.h"
#include "lobby/LobbyTopHeader.h"
#include "widgets/controllers/BaseController.h"

#include <QList>
#include <QPointer>

#include <optional>

class CashierController;
class CasinoWebController;
class QivAlertView;
class LobbyViewController;
class SettingsController;
class SkinSettingsController;

// The lobby root: the content of the main window while a player is logged in. The header strip
// sits over one of the child screens (lobby, cashier when the skin has one, settings, table
// look); choosing a tab fades the chosen screen in and the others out. One root lives for the
// whole run; its children and header survive logouts.
class PokerRootController : public BaseController, public LobbySelectionDelegate {
    Q_OBJECT
public:
    static constexpr int headerHeight = 50;
    static constexpr double fadeSeconds = 0.2;

    explicit PokerRootController(QObject* parent = nullptr);
    ~PokerRootController() override;

    QPointer<LobbyTopHeader> topHeaderView;
    LobbyViewController* const lobby;
    CashierController* const cashier;
    SettingsController* const settings;
    SkinSettingsController* const skin;

    // Lobby, settings and skin; the cashier second when the skin has one.
    QList<BaseController*> childControllers() const;

    int selectedIndex() const override { return selectedIndex_; }
    void setSelectedIndex(int index) override { selectedIndex_ = index; }
    // Highlights the selected tab and fades its screen in over 0.2 s; the others fade out and
    // are hidden at the end.
    void switchToSelectedTab() override;
    // Selects the lobby's tab (the first), as when the root first loads.
    void showFirstTab();

    // The link's state, shown over the root.
    void connectionStatusChanged(ConnectionStatus status);

    // Casino games (PokerRootControllerCasino.cpp): a game that wants a buy-in asks for the
    // amount first; the game opens in a casino window of its own.
    void launchCasinoItem(const std::shared_ptr<CasinoInfo>& item) override;
    void confirmCasinoAmount(QivAlertView& alert, const std::shared_ptr<CasinoInfo>& item);
    void openCasinoWindow(const std::shared_ptr<CasinoInfo>& item, std::optional<qint64> amount);

signals:
    // A tool button of the header was clicked (resize windows, hand history, rakeback, tickets).
    void toolRequested(LobbyTopHeader::Tool tool);
    // A casino game is to open in a window of its own (1080 x 620, fixed), titled with its name;
    // the window takes the controller.
    void casinoWindowRequested(CasinoWebController* controller, const QString& title);
    // The settings tab asks for the preferences window.
    void preferencesRequested();

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setupHeader();
    void addChildControllers();
    void layoutChildren();

    int selectedIndex_ = 0;
    ConnectionStatusRelay linkStatus_{[this](ConnectionStatus status) { connectionStatusChanged(status); }};
    QList<QPointer<QWidget>> childViews_;
};

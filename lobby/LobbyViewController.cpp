#include "lobby/LobbyViewController.h"
#include "account/LobbyProfileView.h"
#include "account/RankView.h"
#include "engine/protocol/TournamentKinds.h"
#include "engine/protocol/Wire.h"

#include "chat/LobbyChatView.h"
#include "engine/account/User.h"
#include "engine/account/UserManager.h"
#include "engine/cashier/CurrencyManager.h"
#include "engine/core/Socket.h"
#include "engine/core/Strings.h"
#include "engine/core/UserDefaults.h"
#include "engine/lobby/LiveLobby.h"
#include "engine/lobby/PokerFilters.h"
#include "engine/skin/Skin.h"
#include "engine/skin/art/SkinImages.h"
#include "engine/table/TableManager.h"
#include "lobby/LobbyBanners.h"
#include "lobby/LobbyCellContentView.h"
#include "lobby/LobbyCurrencyView.h"
#include "lobby/LobbyFilterBar.h"
#include "lobby/LobbyFooterView.h"
#include "lobby/LobbyGameSettingsView.h"
#include "lobby/LobbySectionContainerView.h"
#include "lobby/LobbyStatusFooterView.h"
#include "lobby/LobbyTableCell.h"
#include "lobby/LobbyTableView.h"
#include "lobby/LobbyWindowHost.h"
#include "lobby/LobbyWindowOpener.h"
#include "lobby/TwoVerticalLabelView.h"
#include "widgets/ContainerView.h"
#include "widgets/GameModeButton.h"
#include "widgets/ImageViews.h"
#include "widgets/Labels.h"
#include "widgets/TextFields.h"
#include "widgets/ViewExtensions.h"
#include "widgets/VirtualTableView.h"
#include "widgets/controllers/Window.h"
#include "widgets/platform/Animations.h"
#include "widgets/popups/PopupManager.h"

#include <QEvent>
#include <QTimer>

#include <iterator>


namespace {
constexpr double kTabsWidth = 600;
constexpr double kTabHeight = 46;
constexpr double kTabGap = 10;
// The lobby's tabs, in their order: a tab's tag is its place here.
constexpr wire::LobbyMode kGameModes[] = {wire::LobbyMode::ring, wire::LobbyMode::sitAndGo,
                                         wire::LobbyMode::tournaments, wire::LobbyMode::special};
constexpr int kGameModeCount = int(std::size(kGameModes));
} // namespace

LobbyViewController::LobbyViewController(QObject* parent)
    : BaseController(parent), opener_(new LobbyWindowOpener(source_, [this](int tableID) { return entryFor(tableID); }, this))
{
}

void LobbyViewController::setWindowHost(LobbyWindowHost* host) { opener_->setWindowHost(host); }

LobbyViewController::~LobbyViewController() = default;

QWidget* LobbyViewController::loadView()
{
    auto* root = BaseView::make<BaseView>();
    const SkinConfig& skin = Skin::current();
    if (skin.palette)
        root->setBackgroundColor(skin.usesAlternateBackground ? skin.palette->screenBackgroundAlternate
                                                              : skin.palette->screenBackground);
    root->setObjectName(QStringLiteral("lobbyView"));
    return root;
}

LobbyTableView* LobbyViewController::tableView() const { return tableView_; }
ZELTATextField* LobbyViewController::searchTextField() const { return searchTextField_; }
LobbySectionContainerView* LobbyViewController::segmentContainerView() const { return segmentContainerView_; }
LobbyFooterView* LobbyViewController::footer() const { return footer_; }

QList<GameModeButton*> LobbyViewController::gameModeButtons() const
{
    QList<GameModeButton*> out;
    if (gameButtonContainerView_)
        for (QObject* child : gameButtonContainerView_->children())
            if (auto* b = qobject_cast<GameModeButton*>(child))
                out.append(b);
    return out;
}

void LobbyViewController::setupController()
{
    QWidget* root = view();
    const SkinConfig& skin = Skin::current();
    root->installEventFilter(this);

    // 1. Logo.
    logoView_ = new AspectFitImage(SkinImages::lobbyLogo(), QRect(), root);
    logoView_->setObjectName(QStringLiteral("logoView"));
    anchors(logoView_).top.equalToSuperview().offset(6);
    anchors(logoView_).left.equalToSuperview().offset(20);
    anchors(logoView_).size(140, 82);

    // 2. Profile panel (the account screens'); its rank button opens the rank popup.
    auto* profile = BaseView::make<LobbyProfileView>();
    profileView_ = profile;
    profileView_->setParent(root);
    connect(profile, &LobbyProfileView::rankTapped, this, &LobbyViewController::rankTapped);
    profile->logoutPopup()->showLogin = [this] { opener_->showLogin(); };
    anchors(profileView_).top.equalTo(anchors(logoView_).top).offset(6);
    anchors(profileView_).right.equalToSuperview().offset(-12);
    anchors(profileView_).size(330, 174);

    // 3. Mode tabs.
    gameButtonContainerView_ = BaseView::make<BaseView>();
    gameButtonContainerView_->setObjectName(QStringLiteral("gameButtonContainerView"));
    GameModeButton* previous = nullptr;
    for (int tag = 0; tag < kGameModeCount; ++tag) {
        auto* tab = BaseView::make<GameModeButton>();
        tab->setTag(tag);
        tab->setObjectName(QStringLiteral("gameModeButton%1").arg(tag));
        tab->setParent(gameButtonContainerView_);
        const QSizeF size = gameModeButtonSize(tag);
        anchors(tab).top.equalToSuperview();
        if (previous)
            anchors(tab).left.equalTo(anchors(previous).right).offset(kTabGap);
        else
            anchors(tab).left.equalToSuperview();
        anchors(tab).size(size.width(), size.height());
        tab->setHidden(size.width() <= 0);
        previous = tab;
    }
    gameButtonContainerView_->setParent(root);
    anchors(gameButtonContainerView_).top.equalTo(anchors(logoView_).bottom).offset(4);
    anchors(gameButtonContainerView_).left.equalToSuperview().offset(20);
    anchors(gameButtonContainerView_).size(kTabsWidth, kTabHeight);
    refreshGameModeButtons();

    // 4. The list.
    tableView_ = BaseView::make<LobbyTableView>();
    tableView_->setObjectName(QStringLiteral("tableView"));
    tableView_->selectionDelegate = opener_;
    tableView_->headerView()->delegate = this;
    VirtualTableView* table = tableView_->table();
    table->setRowHeight(rowHeight);
    table->numberOfRows = [this] { return source_.rowCount(); };
    table->viewForRow = [this](int row, QWidget* reusable) { return viewForRow(row, reusable); };
    connect(table, &VirtualTableView::selectionIsChanging, this, &LobbyViewController::tableViewSelectionIsChanging);

    // 5. Filters.
    filters_ = new LobbyFilterBar(root, logoView_, gameButtonContainerView_, this);
    connect(filters_, &LobbyFilterBar::filterChosen, this, &LobbyViewController::filtersChanged);

    // 6. Side panel.
    segmentContainerView_ = BaseView::make<LobbySectionContainerView>();
    segmentContainerView_->setObjectName(QStringLiteral("segmentContainerView"));
    segmentContainerView_->setParent(root);
    anchors(segmentContainerView_).top.equalTo(anchors(profileView_).bottom).offset(20);
    anchors(segmentContainerView_).left.equalTo(anchors(profileView_).left);
    anchors(segmentContainerView_).right.equalTo(anchors(profileView_).right);
    anchors(segmentContainerView_).height.equalTo(300);
    connect(segmentContainerView_, &LobbySectionContainerView::joinTableRequested, opener_, &LobbyWindowOpener::joinTable);
    connect(segmentContainerView_, &LobbySectionContainerView::openRingTableRequested, opener_,
            qOverload<int>(&LobbyWindowOpener::openRingTable));
    connect(segmentContainerView_, &LobbySectionContainerView::openTournamentRequested, opener_,
            qOverload<int>(&LobbyWindowOpener::openTournament));

    // 7. The list, placed.
    tableView_->setParent(root);
    roundCorners(tableView_, 12);
    anchors(tableView_).left.equalToSuperview().offset(12);
    anchors(tableView_).top.equalTo(anchors(segmentContainerView_).top).offset(40);
    anchors(tableView_).width.equalTo(listWidth);
    anchors(tableView_).bottom.equalToSuperview().offset(skin.showsLobbyFooter ? -42 : -12);

    // 8. Search field.
    searchTextField_ = BaseView::make<ZELTATextField>(false, false, 24.0);
    searchTextField_->setObjectName(QStringLiteral("searchTextField"));
    searchTextField_->setParent(root);
    searchTextField_->textField()->setAttributedPlaceholder(String::search(), Qt::white);
    addListener(&LobbyViewController::handleSearchChange, NotificationNames::lobbySearchChanged);
    searchTextField_->textField()->setFont(Fonts::customFont(12));
    searchTextField_->textField()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    searchTextField_->fakePlaceholderLabel()->setFont(Fonts::customFont(10.8));
    searchTextField_->onTextChange = [self = QPointer<LobbyViewController>(this)](const QString& text) {
        if (self)
            self->searchTextChanged(text);
    };
    anchors(searchTextField_).top.equalTo(anchors(gameButtonContainerView_).bottom).offset(72);
    anchors(searchTextField_).right.equalTo(anchors(tableView_).right);
    anchors(searchTextField_).size(140, 24);

    // 9. Right banner (filled by the banner screens).
    bottomRightBanner_ = new ClickableAspectImage(QPixmap(), QRect(), root);
    bottomRightBanner_->setObjectName(QStringLiteral("bottomRightBanner"));
    roundCorners(bottomRightBanner_, 8);
    anchors(bottomRightBanner_).top.equalTo(anchors(segmentContainerView_).bottom).offset(10);
    anchors(bottomRightBanner_).bottom.equalTo(anchors(tableView_).bottom).offset(-50);
    anchors(bottomRightBanner_).left.equalTo(anchors(profileView_).left);
    anchors(bottomRightBanner_).right.equalTo(anchors(profileView_).right);
    bottomRightBanner_->setHidden(PokerFilters::shared()->mode == wire::LobbyMode::ring);

    // 10. Lobby chat: 44 high closed, 360 open (it then covers the banner and the side panel).
    const auto setting = UserManager::shared()->setting;
    if (setting && setting->lobbyChatEnabled && setting->isChatEnabled) {
        auto* chat = BaseView::make<LobbyChatView>();
        chatView_ = chat;
        chatView_->setObjectName(QStringLiteral("chatView"));
        chatView_->setParent(root);
        QPointer<LobbyViewController> self(this);
        chat->onChatStateChanged = [self](bool opened) {
            if (!self || !self->chatView_)
                return;
            self->isChatViewOpened_ = opened;
            Anchors::remakeConstraints(self->chatView_, [self, opened](ViewAnchors& a) {
                a.left.equalTo(anchors(self->profileView_).left);
                a.right.equalTo(anchors(self->profileView_).right);
                a.bottom.equalTo(anchors(self->tableView_).bottom);
                a.height.equalTo(opened ? 360 : 44);
            });
            self->chatView_->raise();
        };
        anchors(chatView_).left.equalTo(anchors(profileView_).left);
        anchors(chatView_).right.equalTo(anchors(profileView_).right);
        anchors(chatView_).bottom.equalTo(anchors(tableView_).bottom);
        anchors(chatView_).height.equalTo(44);
    }

    // 11. Top banner.
    topRightBanner_ = new ClickableAspectImage(QPixmap(), QRect(), root);
    topRightBanner_->setObjectName(QStringLiteral("topRightBanner"));
    roundCorners(topRightBanner_, 8);
    anchors(topRightBanner_).top.equalTo(anchors(profileView_).top);
    anchors(topRightBanner_).bottom.equalTo(anchors(logoView_).bottom);
    // Beside the logo; where the currency switch stands there, beside the switch, which it would
    // otherwise cover (the switch could not be seen nor clicked).
    if (auto* currencySwitch = root->findChild<LobbyCurrencyView*>(QStringLiteral("currencyView"), Qt::FindDirectChildrenOnly))
        anchors(topRightBanner_).left.equalTo(anchors(currencySwitch).right).offset(8);
    else
        anchors(topRightBanner_).left.equalTo(anchors(logoView_).right).offset(20);
    anchors(topRightBanner_).right.equalTo(anchors(gameButtonContainerView_).right);
    new LobbyBanners(topRightBanner_, bottomRightBanner_, this); // fills both banners, now and on updates

    // 13. Footer.
    if (skin.showsLobbyFooter) {
        footer_ = BaseView::make<LobbyFooterView>();
        footer_->setObjectName(QStringLiteral("footer"));
        footer_->setParent(root);
        anchors(footer_).left.equalToSuperview();
        anchors(footer_).right.equalToSuperview();
        anchors(footer_).bottom.equalToSuperview();
        anchors(footer_).height.equalTo(36);
    }

    // 14. Listeners.
    opener_->listen();
    addListener(&LobbyViewController::reloadLobbyTables, NotificationNames::lobbyTablesReceived);
    addListener(&LobbyViewController::updateLiveLobbyRing, NotificationNames::liveLobbyRingUpdate);
    addListener(&LobbyViewController::liveLobbyTournamendUpdate, NotificationNames::liveLobbyTournamentUpdate);
    addListener(&LobbyViewController::updateLiveLobbyRingSelected, NotificationNames::liveLobbyRingSelectedUpdate);
    addListener(&LobbyViewController::showWarningNotification, NotificationNames::warningMessage);
    connect(UserManager::shared(), &UserManager::sessionEnded, this, &LobbyViewController::startClean);

    // 15. The countdown refresh, once a second for the life of the lobby.
    timer_ = new QTimer(this);
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, &LobbyViewController::updateTimer);
    timer_->start();
}

QList<LobbyGameSettingsView*> LobbyViewController::filterDropdowns() const
{
    return filters_ ? filters_->dropdowns() : QList<LobbyGameSettingsView*>{};
}

// MARK: - Mode tabs

namespace {
QString gameModeTitle(wire::LobbyMode mode)
{
    switch (mode) {
    case wire::LobbyMode::ring: return String::ringGames();
    case wire::LobbyMode::sitAndGo: return String::sitNGo();
    case wire::LobbyMode::tournaments: return String::tournament();
    case wire::LobbyMode::special: return String::vaziZa();
    }
    return {};
}

// The mode of a tab, by its tag.
std::optional<wire::LobbyMode> gameModeOfTab(int tag)
{
    return tag >= 0 && tag < kGameModeCount ? std::optional(kGameModes[tag]) : std::nullopt;
}
} // namespace

QSizeF LobbyViewController::gameModeButtonSize(int index) const
{
    const SkinConfig& skin = Skin::current();
    const bool hidden = (index == 0 && skin.hidesRingGames) || (index == 1 && skin.hidesSitAndGo)
                     || (index == 2 && skin.hidesTournaments) || (index == 3 && skin.hidesVaziZa);
    return QSizeF(hidden ? 0 : (kTabsWidth - 40) / kGameModeCount, kTabHeight);
}

void LobbyViewController::refreshGameModeButtons()
{
    for (GameModeButton* tab : gameModeButtons()) {
        const auto mode = gameModeOfTab(tab->tag());
        if (!mode)
            continue;
        tab->onClick = [this, mode = *mode] { selectGameMode(mode); };
        tab->titleLabel()->setText(gameModeTitle(*mode));
        tab->setSelected(PokerFilters::shared()->mode == *mode);
    }
    // The filters hold across the modes: each dropdown goes on showing the one in force.
    for (LobbyGameSettingsView* dropdown : filterDropdowns())
        dropdown->showFilterInForce();
}

void LobbyViewController::requestLobbyList()
{
    Socket::shared()->getLobbyTables(Filters::createFilterObject(),
                                     LobbyGameModel(PokerFilters::shared()->mode).serverGetValue());
}

// A choice applies at once: the current mode's list again, with the filters now in force.
void LobbyViewController::filtersChanged() { requestLobbyList(); }

void LobbyViewController::forgetSelection()
{
    // The lobby stops following the table it no longer shows as selected.
    if (selectedLobbyID_ && shouldDeselectOldValue_)
        Socket::shared()->subscribeToLiveLobbySelected(*selectedLobbyID_, 0);
    shouldDeselectOldValue_ = false;
    setSelectedLobbyID(std::nullopt);
}

void LobbyViewController::selectGameMode(wire::LobbyMode mode)
{
    showGameMode(mode);
    requestLobbyList();
}

void LobbyViewController::showGameMode(wire::LobbyMode mode)
{
    PokerFilters::shared()->mode = mode;
    if (bottomRightBanner_)
        bottomRightBanner_->setHidden(mode == wire::LobbyMode::ring);
    TableManager::shared()->lobbyTables.clear();
    source_.clear();
    resetSort(false);
    tableView_->footer()->updateText();
    tableView_->headerView()->gameMode = mode;
    tableView_->headerView()->isHeader = true;
    tableView_->headerView()->refresh();
    refreshGameModeButtons();
    // The selection goes with the side panel's entry: a row is never shown selected while the
    // panel shows none.
    forgetSelection();
    tableView_->reload();
}

void LobbyViewController::viewWillAppear()
{
    if (!didLoadLobby_) {
        PokerFilters::shared()->mode = Skin::current().defaultLobbyMode;
        didLoadLobby_ = true;
    }
    // The room sends no list by itself: a showing without one asks for the current mode's, so
    // the player sees tables before clicking a tab, after every login.
    if (UserManager::shared()->isLoggedIn() && TableManager::shared()->lobbyTables.isEmpty())
        requestLobbyList();
    resetSort(true);
}

void LobbyViewController::viewDidAppear()
{
    // The server's announcement, once per login, over the lobby root.
    const auto& setting = UserManager::shared()->setting;
    if (!UserDefaults::freshLogin() || !setting || !setting->showsAnnouncementPopup)
        return;
    UserDefaults::setFreshLogin(false);
    if (QWidget* root = view()->parentWidget())
        PopupManager::shared()->show(root);
}

bool LobbyViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view()) {
        if (event->type() == QEvent::Show) {
            viewWillAppear();
            viewDidAppear();
        }
        else if (event->type() == QEvent::MouseButtonPress && searchTextField_)
            searchTextField_->textField()->clearFocus(); // a click on the background ends editing
    }
    return BaseController::eventFilter(watched, event);
}

void LobbyViewController::showWarningNotification(const Notification& notification)
{
    const auto warning = notification.model<WarningMessage>();
    if (!warning || !isViewLoaded())
        return;
    QWidget* lobby = view();
    QWidget* root = lobby->parentWidget();
    if (!root || !qobject_cast<Window*>(lobby->window()))
        return;
    // In front: shown and not fading out to another tab (which hides it at the fade's end).
    const bool inFront = lobby->isVisibleTo(lobby->window()) && Animations::opacity(lobby) == 1.0;
    auto alert = QivAlertView::create();
    alert->popupTitle = warning->title;
    alert->descriptionText = warning->message;
    alertManager()->present(alert, inFront ? lobby : root);
}

void LobbyViewController::localize()
{
    if (!tableView_)
        return;
    source_.loaded().refreshTexts(); // the amounts in the new language's number format
    tableView_->reload();
    tableView_->footer()->updateText();
    tableView_->headerView()->gameMode = PokerFilters::shared()->mode;
    tableView_->headerView()->isHeader = true;
    tableView_->headerView()->refresh();
    for (GameModeButton* tab : gameModeButtons())
        if (const auto mode = gameModeOfTab(tab->tag()))
            tab->titleLabel()->setText(gameModeTitle(*mode));
    const SkinConfig& skin = Skin::current();
    if (skin.palette)
        searchTextField_->textField()->setAttributedPlaceholder(String::search(), skin.palette->textColor);
}

void LobbyViewController::startClean()
{
    // No filter, search or selection of the last player's, and none of the list the room showed
    // him (it may hold what only he could see): the lobby asks for the list again when it shows.
    // The currency switch, where the skin has one, goes on showing its currency, and the list
    // stays in that currency.
    const QString currency = PokerFilters::shared()->filter(QStringLiteral("Currency"));
    PokerFilters::shared()->clear();
    if (view()->findChild<LobbyCurrencyView*>(QStringLiteral("currencyView"), Qt::FindDirectChildrenOnly))
        PokerFilters::shared()->setFilter(QStringLiteral("Currency"), currency);
    if (searchTextField_ && !searchTextField_->textField()->text().isEmpty()) {
        searchTextField_->textField()->clear();
        searchTextField_->controlTextDidChange(searchTextField_->textField());
    }
    showGameMode(Skin::current().defaultLobbyMode);
    // A new session that follows at once on the lobby shown (a login the link's return could not
    // resume) gets its list as a login does; else the next showing asks for it.
    QTimer::singleShot(0, this, [this] {
        if (view()->isVisible() && UserManager::shared()->isLoggedIn() && TableManager::shared()->lobbyTables.isEmpty())
            requestLobbyList();
    });
}

void LobbyViewController::sessionResumed()
{
    if (!isViewLoaded())
        return;
    requestLobbyList();
    if (selectedLobbyID_ && shouldDeselectOldValue_)
        Socket::shared()->subscribeToLiveLobbySelected(*selectedLobbyID_, 1);
}

// MARK: - Rows

QWidget* LobbyViewController::viewForRow(int row, QWidget* reusable)
{
    auto* cell = qobject_cast<LobbyTableCell*>(reusable);
    if (!cell)
        cell = BaseTableCell::make<LobbyTableCell>();
    const auto entry = source_.entry(row);
    cell->setData(entry);
    const bool selected = entry && selectedLobbyID_ && entry->tableID == *selectedLobbyID_;
    cell->container()->setBackgroundColor(selected ? Colors::greyDarkBg() : Colors::greyBgLight());
    return cell;
}

void LobbyViewController::reloadList()
{
    showListedSelection();
    if (tableView_)
        tableView_->reload();
}

void LobbyViewController::showListedSelection()
{
    // The side panel shows only what the list shows selected: a search, a filter or a new list
    // that leaves the selected entry out empties the panel, and the entry listed again (the
    // search cleared) comes back to it with its row's highlight.
    if (!segmentContainerView_)
        return;
    const auto listed = selectedLobbyID_ ? source_.filtered().find(*selectedLobbyID_) : nullptr;
    if (bool(listed) != bool(segmentContainerView_->table()))
        segmentContainerView_->setTable(listed);
}

void LobbyViewController::updateHeaderHighlight()
{
    LobbyCellContentView* header = tableView_->headerView();
    header->activeLabelTag = source_.activeLabelTag;
    header->updateActiveLabel();
}

// MARK: - Order and search

void LobbyViewController::reloadLobbyTables()
{
    source_.reloadFromEngine();
    reloadList();
}

void LobbyViewController::didSelectFilter(int tag)
{
    if (!source_.selectFilter(tag))
        return;
    updateHeaderHighlight();
    reloadList();
}

void LobbyViewController::resetSort(bool resort)
{
    if (!source_.resetSort(resort))
        return;
    if (tableView_) {
        updateHeaderHighlight();
        reloadList();
    }
}

void LobbyViewController::searchTextChanged(const QString& text)
{
    PokerFilters::shared()->search = text;
    postNotification(NotificationNames::lobbySearchChanged);
}

void LobbyViewController::handleSearchChange() { reloadList(); }

// MARK: - Selection

void LobbyViewController::tableViewSelectionIsChanging(int row)
{
    const auto entry = source_.entry(row);
    if (!entry)
        return;
    setSelectedLobbyID(entry->tableID);
    reloadList();
}

void LobbyViewController::setSelectedLobbyID(std::optional<int> id)
{
    const std::optional<int> old = selectedLobbyID_;
    selectedLobbyID_ = id;
    selectedLobbyIDDidChange(old);
}

void LobbyViewController::selectedLobbyIDDidChange(std::optional<int> oldValue)
{
    if (selectedLobbyID_ && oldValue && *selectedLobbyID_ == *oldValue)
        return;
    if (!selectedLobbyID_) {
        if (segmentContainerView_)
            segmentContainerView_->setTable(nullptr);
        return;
    }
    const qsizetype row = source_.filtered().indexOf(*selectedLobbyID_);
    if (row < 0) {
        setSelectedLobbyID(std::nullopt);
        return;
    }
    const auto entry = source_.filtered().at(row);
    if (segmentContainerView_)
        segmentContainerView_->setTable(entry);
    if (PokerFilters::shared()->mode == wire::LobbyMode::ring) {
        shouldDeselectOldValue_ = true;
        Socket::shared()->subscribeToLiveLobbySelected(entry->tableID, 1);
    } else if (shouldDeselectOldValue_) {
        shouldDeselectOldValue_ = false;
        if (oldValue)
            Socket::shared()->subscribeToLiveLobbySelected(*oldValue, 0);
    }
}

// MARK: - Live updates

void LobbyViewController::updateLiveLobbyRing(const Notification& notification)
{
    const auto ring = notification.model<LiveLobbyRing>();
    if (ring)
        showEntryChange(ring->tableID, ring->changes);
}

void LobbyViewController::updateLiveLobbyRingSelected(const Notification& notification)
{
    const auto selected = notification.model<LiveLobbyRingSelected>();
    if (!selected)
        return;
    showEntryChange(selected->tableID, selected->changes);
    // The side panel follows the selected table only: an update of another (a table window
    // asking for its mixed game's details) leaves it alone.
    if (segmentContainerView_ && selectedLobbyID_ == selected->tableID)
        if (const auto entry = source_.filtered().find(selected->tableID))
            segmentContainerView_->setTable(entry);
}

void LobbyViewController::liveLobbyTournamendUpdate(const Notification& notification)
{
    if (PokerFilters::shared()->mode == wire::LobbyMode::ring)
        return;
    const auto tableID = notification.value<int>();
    if (!tableID) {
        reloadLobbyTables();
        return;
    }
    // The engine has replaced the entry's state in place; anything the orders read may differ.
    showEntryChange(*tableID, ~LobbyTable::Changes(0));
    if (segmentContainerView_ && selectedLobbyID_ == *tableID)
        if (const auto entry = source_.filtered().find(*tableID))
            segmentContainerView_->setTable(entry); // the panel shows the refreshed entry
}

void LobbyViewController::showEntryChange(int tableID, LobbyTable::Changes changes)
{
    // The engine has patched the entry: the list moves it if the order in force reads what
    // changed, and only the rows it covers are filled again.
    const LobbyListSource::RowChange change = source_.entryChanged(tableID, changes);
    if (!tableView_)
        return;
    if (change.rowsChanged) {
        reloadList();
        return;
    }
    if (change.rowBefore >= 0 && change.rowAfter >= 0)
        tableView_->table()->moveRow(change.rowBefore, change.rowAfter);
}

// MARK: - Countdowns

void LobbyViewController::updateTimer()
{
    // The rows that count down to a start: those of a kind that starts at a set time.
    const wire::TournamentKind* kind = wire::tournamentKind(PokerFilters::shared()->mode);
    if (kind && kind->start == wire::TournamentStart::atSetTime)
        refreshVisibleCountdowns();
}

void LobbyViewController::refreshVisibleCountdowns()
{
    if (!tableView_)
        return;
    VirtualTableView* table = tableView_->table();
    const auto [first, count] = table->rowsInRect(table->visibleRect());
    for (int row = first; row < first + count; ++row) {
        auto* cell = qobject_cast<LobbyTableCell*>(table->viewAtRow(row));
        if (!cell)
            continue;
        const auto entry = source_.entry(row);
        if (!entry || !entry->isTournament())
            continue;
        // The row shows the list's entry; its countdown is read afresh each second.
        auto* countdown = qobject_cast<TwoVerticalLabelView*>(cell->container()->column(6)->view());
        if (!countdown)
            continue;
        countdown->setTopText(NumberFormat::showTickerFormat(entry->countdown()));
        countdown->setBottomText(entry->countdownText().value_or(QString()));
    }
}

// MARK: - Opening windows

std::shared_ptr<LobbyTable> LobbyViewController::entryFor(int tableID) const
{
    // The side panel's buttons act on the entry the panel shows, listed or not (a search or a
    // filter may hide it from the list meanwhile).
    if (segmentContainerView_) {
        const auto shown = segmentContainerView_->table();
        if (shown && shown->tableID == tableID)
            return shown;
    }
    return source_.loaded().find(tableID);
}

void LobbyViewController::rankTapped()
{
    if (!rankView_)
        rankView_ = BaseView::make<RankView>(QSizeF(490, 300));
    rankView_->show(view());
    QTimer::singleShot(100, rankView_, [popup = rankView_] {
        if (popup)
            popup->updateRank();
    });
}

/*
 * Keeps the tabs' screens stacked in one view under a shared header and fades between them.
 * Loading the view builds the header, then puts each child controller's view below it, tagged with
 * its place in childControllers(), and last shows the first tab. selectedIndex_ holds the current
 * tab; switchToSelectedTab() brings the header and the views into line with it, matching it
 * against the tags. The event filter feeds resizes back to the layout and mouse moves to the
 * header's hover.
 */
#include "app/PokerRootController.h"

#include "cashier/CashierController.h"
#include "engine/account/UserManager.h"
#include "engine/skin/Skin.h"
#include "engine/core/Socket.h"
#include "engine/core/Strings.h"
#include "lobby/LobbyViewController.h"
#include "settings/SettingsController.h"
#include "settings/SkinSettingsController.h"
#include "widgets/BaseView.h"
#include "widgets/platform/Animations.h"

#include <QEvent>
#include <QMouseEvent>

namespace {
// A view that is not a BaseView carries no tag and counts as tab 0, so a screen on a later tab
// needs a BaseView to be found.
int tagOf(const QWidget* view)
{
    if (auto* base = qobject_cast<const BaseView*>(view))
        return base->tag();
    return 0;
}
} // namespace

PokerRootController::PokerRootController(QObject* parent)
    : BaseController(parent),
      lobby(new LobbyViewController(this)),
      cashier(new CashierController(this)),
      settings(new SettingsController(this)),
      skin(new SkinSettingsController(this))
{
    connect(settings, &SettingsController::preferencesRequested, this, &PokerRootController::preferencesRequested);
    // However a session ends (a logout, a login elsewhere, a self-exclusion, an expired
    // session), the next player starts on the lobby's tab, as the first one did.
    connect(UserManager::shared(), &UserManager::sessionEnded, this, &PokerRootController::showFirstTab);
}

PokerRootController::~PokerRootController() = default;

// With the cashier the order is lobby 0, cashier 1, settings 2, skin 3; without it settings moves
// to 1 and skin to 2. The cashier's controller exists either way, but its view is not loaded from
// here when the skin leaves it out.
QList<BaseController*> PokerRootController::childControllers() const
{
    QList<BaseController*> out{lobby, settings, skin};
    if (Skin::current().cashierEnabled)
        out.insert(1, cashier);
    return out;
}

QWidget* PokerRootController::loadView()
{
    auto* v = BaseView::make<BaseView>();
    v->setBackgroundColor(Colors::navigationSolid());
    return v;
}

void PokerRootController::viewDidLoad()
{
    BaseController::viewDidLoad();
    Socket::shared()->addConnectionStatusDelegate(&linkStatus_);
    view()->installEventFilter(this);
    // The header must exist before the children are added, since that step puts filters on the
    // header's widgets and raises it. The first tab comes last because the switch works on the
    // finished childViews_.
    setupHeader();
    addChildControllers();
    showFirstTab();
}

void PokerRootController::showFirstTab()
{
    // The index is reset even before the view is loaded, when a session can already end and there
    // is nothing to fade yet.
    selectedIndex_ = 0;
    if (isViewLoaded())
        switchToSelectedTab();
}

void PokerRootController::setupHeader()
{
    topHeaderView = BaseView::make<LobbyTopHeader>();
    topHeaderView->delegate = this;
    connect(topHeaderView, &LobbyTopHeader::toolRequested, this, &PokerRootController::toolRequested);
    topHeaderView->setParent(view());
    topHeaderView->installEventFilter(this);
    topHeaderView->show();
}

void PokerRootController::addChildControllers()
{
    // The header's tabs name the children in this order (lobby, cashier, settings, skin).
    const auto children = childControllers();
    for (int i = 0; i < children.size(); ++i) {
        QWidget* v = children[i]->view();
        if (auto* base = qobject_cast<BaseView*>(v))
            base->setTag(i);
        // Only the place in the widget tree changes: the child controller still owns its view.
        v->setParent(view());
        v->show();
        childViews_.append(v);
    }
    // Mouse events go to the widget under the pointer, so a filter on the header alone would miss
    // moves over its tabs and buttons. Widgets added to the header after this get no filter.
    for (auto* child : topHeaderView->findChildren<QWidget*>())
        child->installEventFilter(this);
    // The children were parented after the header and so lie above it until it is raised.
    topHeaderView->raise();
    layoutChildren();
}

void PokerRootController::layoutChildren()
{
    if (!isViewLoaded())
        return;
    const QSize size = view()->size();
    if (topHeaderView)
        topHeaderView->setGeometry(0, 0, size.width(), headerHeight);
    // The screens share one rectangle, so fading and hiding decide which is seen. The height stops
    // at 0 when the view is shorter than the header.
    for (const auto& v : childViews_)
        if (v)
            v->setGeometry(0, headerHeight, size.width(), std::max(0, size.height() - headerHeight));
}

void PokerRootController::switchToSelectedTab()
{
    // The header may still mark another tab, for instance when a session ends while the settings
    // are open.
    if (topHeaderView && topHeaderView->currentSelectedIndexPath() != selectedIndex_)
        topHeaderView->selectOption(selectedIndex_);
    // The old screen fades out; the new one, hidden until now, takes its full opacity unseen and
    // appears when the fade ends.
    QList<QPointer<QWidget>> views = childViews_;
    const int selected = selectedIndex_;
    // The first callback borrows locals by reference and so relies on running before group()
    // returns. The second runs after the fade and keeps its own copy of the list, whose QPointers
    // turn null if a view is deleted meanwhile.
    Animations::group(
        fadeSeconds,
        [&] {
            for (const auto& v : views)
                if (v)
                    Animations::fade(v, std::nullopt, tagOf(v) == selected ? 1.0 : 0.0);
        },
        [views] {
            // Goes by the opacity each view has now, not by `selected`. A view at 0 must really be
            // hidden, because a transparent widget would still take the clicks meant for the
            // screen beneath it.
            for (const auto& v : views)
                if (v)
                    v->setHidden(Animations::opacity(v) == 0.0);
        });
}

bool PokerRootController::eventFilter(QObject* watched, QEvent* event)
{
    if (isViewLoaded() && watched == view() && event->type() == QEvent::Resize)
        layoutChildren();
    if (topHeaderView && (event->type() == QEvent::MouseMove || event->type() == QEvent::Leave)) {
        auto* w = qobject_cast<QWidget*>(watched);
        // The root view is filtered as well, so its own mouse moves reach this point and are left
        // out here.
        if (w && (w == topHeaderView || topHeaderView->isAncestorOf(w))) {
            // This point lies outside the window, so a Leave clears the hover. A move is given in
            // the coordinates of the widget that got it: (5, 4) in a button placed at (300, 10) in
            // the window becomes (305, 14).
            QPoint inWindow(-1, -1);
            if (event->type() == QEvent::MouseMove)
                inWindow = w->mapTo(w->window(), static_cast<QMouseEvent*>(event)->position().toPoint());
            topHeaderView->updateHover(inWindow);
        }
    }
    return BaseController::eventFilter(watched, event);
}

void PokerRootController::connectionStatusChanged(ConnectionStatus status)
{
    showConnectionStatus(status);
}

/*
 * Puts the engine's current banners into two image views and gives each view its click action.
 * refreshBanners reads the flags and indexes from BannerManager, fill finds the banner for one
 * view and loads its picture, and performBannerAction runs later, on the click. The views belong
 * to others and are held weakly, so either may disappear first.
 */
#include "lobby/LobbyBanners.h"

#include "engine/lobby/BannerManager.h"
#include "widgets/ExternalLink.h"
#include "widgets/ImageViews.h"

#include <QLoggingCategory>
#include <QPointer>

namespace {
Q_LOGGING_CATEGORY(lcBanners, "poker.lobby.banners", QtWarningMsg)

QString actionName(BannerAction action)
{
    switch (action) {
    case BannerAction::cashier: return QStringLiteral("Cashier");
    case BannerAction::url: return QStringLiteral("Url");
    case BannerAction::profile: return QStringLiteral("Profile");
    case BannerAction::rings: return QStringLiteral("Rings");
    case BannerAction::sng: return QStringLiteral("SnG");
    case BannerAction::tournaments: return QStringLiteral("Tournaments");
    case BannerAction::tournament: return QStringLiteral("Tournament");
    }
    return {};
}
} // namespace

LobbyBanners::LobbyBanners(ClickableAspectImage* top, ClickableAspectImage* right, QObject* parent)
    : QObject(parent), top_(top), right_(right)
{
    addListener(&LobbyBanners::refreshBanners, NotificationNames::bannersUpdated);
    // The banners may have arrived before this object did, so the first fill does not wait for a
    // notification.
    refreshBanners();
}

void LobbyBanners::refreshBanners()
{
    const BannerManager* manager = BannerManager::shared();
    if (!manager->banners)
        return;
    if (manager->showsTopBanner)
        fill(top_, BannerPosition::top, manager->topBannerIndex, topPrefix());
    if (manager->showsRightBanner)
        fill(right_, BannerPosition::right, manager->rightBannerIndex, rightPrefix());
}

// The index counts only the banners of the given position: with top A, right B and top C in the
// list, index 1 for the top view is C. An index out of range leaves the view unchanged.
void LobbyBanners::fill(ClickableAspectImage* view, BannerPosition position, int index, const QString& prefix)
{
    if (!view)
        return;
    QList<std::shared_ptr<Banner>> list;
    for (const auto& banner : *BannerManager::shared()->banners)
        if (banner && banner->position == position)
            list.append(banner);
    if (index < 0 || index >= list.size())
        return;
    const std::shared_ptr<Banner> banner = list.at(index);
    if (banner->action) {
        const BannerAction action = *banner->action;
        // The shared pointer keeps this banner alive for the click even if the engine's list has
        // been replaced, and near becomes null if the view is deleted.
        view->action = [banner, action, prefix, near = QPointer<QWidget>(view)] { performBannerAction(*banner, action, prefix, near); };
    } else {
        // Removes the click action of the banner shown before.
        view->action = nullptr;
    }
    view->loadImage(banner->imageURL);
}

bool LobbyBanners::performBannerAction(const Banner& banner, BannerAction action, const QString& prefix, QWidget* near)
{
    // Only web addresses are opened; anything else counts as an unusable link.
    if (action == BannerAction::url && ExternalLink::openOrTell(banner.link, near))
        return true;
    // The category starts at warning level, so this line appears only when debug output is
    // switched on for it.
    qCDebug(lcBanners).noquote() << prefix + actionName(action);
    return false;
}

/*
 * Keeps the room's banner list in one shared object and works out, for the top and right places,
 * whether there is a picture to show and which banner has it. Flags and indexes are derived from
 * the list in setBanners, so code that assigns the list directly leaves them stale.
 */
#include "engine/lobby/BannerManager.h"

BannerManager* BannerManager::shared()
{
    static BannerManager m;
    return &m;
}

void BannerManager::setBanners(const QList<std::shared_ptr<Banner>>& list)
{
    banners = list;
    // Counts only banners at position p, pictureless ones included. With Top banners [no picture,
    // picture] and a Right one between them, the answer for top is 1. It is -1 when none has a
    // picture, which the callers below turn into index 0 with the flag off.
    auto firstWithImage = [&list](BannerPosition p) -> int {
        int index = 0;
        for (const auto& b : list) {
            if (b->position != p)
                continue;
            if (!b->imageURL.isEmpty())
                return index;
            ++index;
        }
        return -1;
    };
    topBannerIndex = qMax(0, firstWithImage(BannerPosition::top));
    showsTopBanner = firstWithImage(BannerPosition::top) >= 0;
    rightBannerIndex = qMax(0, firstWithImage(BannerPosition::right));
    showsRightBanner = firstWithImage(BannerPosition::right) >= 0;
}

void BannerManager::clear()
{
    // Back to "no list yet", which differs from a received list that was empty.
    banners.reset();
    showsTopBanner = showsRightBanner = false;
    topBannerIndex = rightBannerIndex = 0;
}

#pragma once

#include "engine/lobby/Banner.h"

#include <QList>

#include <memory>
#include <optional>

// The lobby's banners, as the room sent them after login (bannersUpdated on every change).
class BannerManager {
public:
    static BannerManager* shared();

    std::optional<QList<std::shared_ptr<Banner>>> banners; // nothing until the room sent a list
    bool showsTopBanner = false;
    int topBannerIndex = 0;   // index among the Top banners
    bool showsRightBanner = false;
    int rightBannerIndex = 0; // index among the Right banners

    // Takes a new list; each flag is on when its position has a banner with a picture.
    void setBanners(const QList<std::shared_ptr<Banner>>& list);
    void clear();
};

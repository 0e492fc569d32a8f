#pragma once

#include <QString>

#include <optional>

// Where a banner shows. Raw values as the room sends them.
enum class BannerPosition { bottom, left, right, top, lobby, tournament, none };
// What a click on a banner does.
enum class BannerAction { cashier, url, profile, rings, sng, tournaments, tournament };

struct Banner {
    BannerPosition position = BannerPosition::none;
    std::optional<BannerAction> action;
    QString link;
    QString imageURL;

    // "Bottom", "Left", "Right", "Top", "Lobby", "Tournament"; anything else is none.
    static BannerPosition positionFrom(const QString& raw);
    // "Cashier", "Url", "Profile", "Rings", "SnG", "Tournaments", "Tournament"; else nothing.
    static std::optional<BannerAction> actionFrom(const QString& raw);
};

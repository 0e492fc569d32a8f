#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

#include <optional>

// The room's support links shown in the lobby's footer, in footer order.
struct SupportLinkType {
    enum Value : int { publicChatRoom = 0, liveSupport = 1, twitter = 2, generalInfo = 3, learnEverything = 4 };
    int rawValue = publicChatRoom;

    SupportLinkType() = default;
    SupportLinkType(int raw) : rawValue(raw) {} // NOLINT
    operator int() const { return rawValue; } // NOLINT

    static constexpr int count = 5;

    QString url() const;
    std::optional<QString> text() const;
    QColor color() const;
    QPixmap imageToShow() const;
};

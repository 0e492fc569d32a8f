/*
 * Gives a support link its address, label, colour and picture, all chosen from rawValue. The
 * switches have no default case, so a value outside the known links falls through to an empty
 * result, and a new link needs a case in url(), text() and imageToShow().
 */
#include "engine/lobby/SupportLinkType.h"

#include "engine/core/Strings.h"
#include "engine/skin/Skin.h"
#include "engine/skin/art/SkinImages.h"

QString SupportLinkType::url() const
{
    switch (rawValue) {
    case publicChatRoom: return QStringLiteral("https://support.pokerroom.invalid/chat-room");
    case liveSupport: return QStringLiteral("https://support.pokerroom.invalid/help");
    case twitter: return QStringLiteral("https://support.pokerroom.invalid/news");
    case generalInfo: return QStringLiteral("https://support.pokerroom.invalid/information");
    case learnEverything: return QStringLiteral("https://support.pokerroom.invalid/learn");
    }
    return {};
}

std::optional<QString> SupportLinkType::text() const
{
    switch (rawValue) {
    case publicChatRoom: return String::supportLinkChatRoom();
    case liveSupport: return String::supportLinkSupport();
    case twitter: return QStringLiteral("Twitter");
    case generalInfo: return String::supportLinkGeneralInfo();
    case learnEverything: return String::supportLinkLearn();
    }
    // No value rather than an empty string, so a caller can tell an unknown link from a blank
    // label.
    return std::nullopt;
}

QColor SupportLinkType::color() const
{
    const SkinConfig& skin = Skin::current();
    // Live support takes the accent colour; other values get the palette's text colour, or white
    // when the skin has no palette.
    if (rawValue == liveSupport)
        return Colors::accentText();
    return skin.palette ? skin.palette->textColor : QColor(Qt::white);
}

QPixmap SupportLinkType::imageToShow() const
{
    switch (rawValue) {
    case publicChatRoom: return SkinImages::chat();
    case liveSupport: return SkinImages::named(QStringLiteral("macDealer"));
    case twitter: return SkinImages::named(QStringLiteral("target"));
    case generalInfo: return SkinImages::named(QStringLiteral("info"));
    case learnEverything: return SkinImages::deck1();
    }
    return {};
}

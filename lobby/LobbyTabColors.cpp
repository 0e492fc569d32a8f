/*
 * Chooses the title colours from the current skin in a fixed order: white header tabs first, then
 * the palette over an alternate background, then a default.
 */
#include "lobby/LobbyTabColors.h"

#include "engine/skin/Skin.h"

QColor selectedTabTitleColor()
{
    const SkinConfig& skin = Skin::current();
    if (skin.hasWhiteHeaderTabs())
        return Qt::white;
    if (skin.usesAlternateBackground && skin.palette)
        return skin.palette->textColor;
    return Colors::accentGradientTo();
}

QColor unselectedTabTitleColor()
{
    const SkinConfig& skin = Skin::current();
    if (skin.hasWhiteHeaderTabs())
        return QColor::fromRgbF(0.6, 0.6, 0.6);
    // Both states get the same colour here, so the title colour alone does not mark the selected
    // tab.
    if (skin.usesAlternateBackground && skin.palette)
        return skin.palette->textColor;
    return Qt::white;
}

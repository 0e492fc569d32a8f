/*
 * Builds the look and feature set of an operator skin from its id, and holds the skin in use
 * together with the room's currencies and the selected one. The first call of Skin::shared()
 * creates the one Skin, which reads the skin id from the user's settings and starts with two
 * built-in currencies until setCurrencies() replaces them. Currency lookups answer even for an id
 * that is not in the list. The fixed colours and the font helpers stand apart from the skin; font
 * sizes pass through Fonts::setSize(), which turns screen pixels into Qt points.
 */
#include "engine/skin/Skin.h"

#include "engine/core/UserDefaults.h"
#include "engine/skin/art/ArtKit.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

// Works in three steps: values common to the skins, the case of the one skin, then more common
// values after the switch. A case sets only what differs from the member defaults of SkinConfig,
// so changing a default there changes each skin that does not set the field itself.
SkinConfig SkinConfig::forID(int skinID)
{
    SkinConfig c;
    c.skinID = skinID;
    c.themes = {QStringLiteral("classic"), QStringLiteral("christmas")};
    c.imageBaseURL = QStringLiteral("https://images.pokerroom.invalid/");
    switch (skinID) {
    case SkinIDs::royalFlushClub:
        c.name = QStringLiteral("Royal Flush Club");
        c.roundedCorners = false;
        // Designated initializers must follow the order in which the struct declares its fields. A
        // colour left out would be an invalid QColor, not a colour borrowed from another skin.
        c.palette = SkinPalette{
            .textColor = QColor(0xF2, 0xD4, 0x8A), .secondaryColor = QColor(0x8A, 0x6D, 0x2E),
            .popupColor = QColor(0x1E, 0x1B, 0x16), .backgroundColor = QColor(0x12, 0x10, 0x0D),
            .valueTextColor = QColor(0xFE, 0xE6, 0x01), .highlightColor = QColor(0xD9, 0xA4, 0x41),
            .screenBackground = QColor(0x17, 0x15, 0x11), .screenBackgroundAlternate = QColor(0x22, 0x1F, 0x19),
            .mainBackground = QColor(0x12, 0x10, 0x0D)};
        // Claret felt, old gold, black lacquer room, a heart in the crest.
        c.look = SkinLook{.feltLight = QColor(0x9e, 0x2c, 0x3e), .felt = QColor(0x6e, 0x17, 0x26),
                          .feltDark = QColor(0x36, 0x08, 0x10), .trim = QColor(0xe0, 0xb4, 0x4a),
                          .trimLight = QColor(0xff, 0xe6, 0x9a), .trimDark = QColor(0x96, 0x6a, 0x12),
                          .tableStyles = {3, 1, 2, 4}, .backgroundStyles = {4, 3, 1, 2}, .cardBackStyles = {4, 1, 2, 3},
                          .wordsTop = QStringLiteral("ROYAL FLUSH"), .wordsBottom = QStringLiteral("CLUB"),
                          .emblemSuit = 2};
        c.usesCustomColors = true;
        c.potIncludesExtra = true;
        c.outlinedControls = true;
        c.twoColumnLogin = true;
        c.lobbyCurrencySwitch = true;
        c.lobbyMiniTable = true;
        c.whiteHeaderTabs = true;
        c.rakebackBonus = true;
        // Read through showsHandStrength(), which turns it round: true here makes that trait
        // false.
        c.handStrengthHidden = true;
        c.casinoGames = {QStringLiteral("roulette"), QStringLiteral("blackjack")};
        break;
    case SkinIDs::blueFelt:
        c.name = QStringLiteral("Blue Felt Poker");
        c.roundedCorners = true;
        c.palette = SkinPalette{
            .textColor = QColor(0xE6, 0xF0, 0xFF), .secondaryColor = QColor(0x3D, 0x7B, 0xD9),
            .popupColor = QColor(0x16, 0x22, 0x36), .backgroundColor = QColor(0x0D, 0x16, 0x26),
            .valueTextColor = QColor(0x7F, 0xD1, 0xFF), .highlightColor = QColor(0x3D, 0x7B, 0xD9),
            .screenBackground = QColor(0x10, 0x1A, 0x2B), .screenBackgroundAlternate = QColor(0x18, 0x25, 0x3B),
            .mainBackground = QColor(0x0D, 0x16, 0x26)};
        // Blue felt, silver trim, a midnight room, a diamond in the crest.
        c.look = SkinLook{.feltLight = QColor(0x2a, 0x6d, 0xa3), .felt = QColor(0x17, 0x47, 0x73),
                          .feltDark = QColor(0x0a, 0x22, 0x3d), .trim = QColor(0xb9, 0xc8, 0xdc),
                          .trimLight = QColor(0xee, 0xf5, 0xff), .trimDark = QColor(0x5f, 0x72, 0x8c),
                          .tableStyles = {2, 1, 3, 4}, .backgroundStyles = {2, 1, 3, 4}, .cardBackStyles = {3, 1, 2, 4},
                          .wordsTop = QStringLiteral("BLUE FELT"), .wordsBottom = QStringLiteral("POKER"),
                          .emblemSuit = 1};
        c.useAltTextColor = true;
        c.labelsInPaletteText = true;
        c.usesAlternateBackground = true;
        // Makes hasCashier() false. The cashierShows... flags keep their default of true, so they
        // alone do not tell whether the skin has a cashier.
        c.cashierEnabled = false;
        break;
    // Serves the house skin and any id without a case of its own. The look below names no style
    // lists, so the table, background and card-back styles keep the plain order 1, 2, 3, 4 of
    // SkinLook.
    default:
        // Replaces the id copied from the argument, so that a config built for an unknown id
        // reports the house skin and not the id that was asked for.
        c.skinID = SkinIDs::house;
        c.name = QStringLiteral("Green Room Poker");
        c.roundedCorners = true;
        c.palette = SkinPalette{
            .textColor = QColor(0xF4, 0xF4, 0xF4), .secondaryColor = QColor(0x2E, 0x9E, 0x5B),
            .popupColor = QColor(0x23, 0x26, 0x2B), .backgroundColor = QColor(0x16, 0x18, 0x1C),
            .valueTextColor = QColor(0xE8, 0xC1, 0x76), .highlightColor = QColor(0x2E, 0x9E, 0x5B),
            .screenBackground = QColor(0x1B, 0x1E, 0x23), .screenBackgroundAlternate = QColor(0x23, 0x27, 0x2D),
            .mainBackground = QColor(0x16, 0x18, 0x1C)};
        // Deep green felt and gold trim.
        c.look = SkinLook{.feltLight = skinart::pal::feltLight, .felt = skinart::pal::felt,
                          .feltDark = skinart::pal::feltDark, .trim = skinart::pal::gold,
                          .trimLight = skinart::pal::goldLight, .trimDark = skinart::pal::goldDark,
                          .wordsTop = QStringLiteral("GREEN ROOM"), .wordsBottom = QStringLiteral("POKER"),
                          .emblemSuit = 3};
        // These two are on by default; the other skins leave them so and only the house skin turns
        // them off.
        c.offersCallAny = false;
        c.showsOthersShownHands = false;
        c.casinoGames = {QStringLiteral("roulette"), QStringLiteral("blackjack")};
        break;
    }
    // Runs for each skin after its case, so a value a case gave to one of these fields would be
    // overwritten here.
    c.nameColors = {QColor(0xE8, 0xC1, 0x76), QColor(0x7F, 0xD1, 0xFF), QColor(0xF2, 0x8B, 0x82), QColor(0xA7, 0xE0, 0x8F)};
    c.helpLinks = {{QStringLiteral("Help"), QStringLiteral("https://support.pokerroom.invalid/help")}};
    c.registrationURL = QStringLiteral("https://www.pokerroom.invalid/register");
    c.termsURL = QStringLiteral("https://www.pokerroom.invalid/terms");
    c.supportContact = QStringLiteral("support@pokerroom.invalid");
    return c;
}

// The static is built on the first call and lives until the program ends. The skin setting is read
// only then; a later change of the setting takes effect only through setSkinID().
Skin* Skin::shared()
{
    static Skin skin;
    return &skin;
}

Skin::Skin()
{
    config_ = SkinConfig::forID(UserDefaults::skinID());
    // The room's two currencies until the server sends its list.
    currencies_ = {
        Currency{1, QStringLiteral("Dollar"), QStringLiteral("USD"), QStringLiteral("$"), 100, false, false},
        Currency{2, QStringLiteral("Chips"), QStringLiteral("CHP"), QString(), 1, true, false},
    };
    // Must be the id of an entry in the list above, here the dollar; setCurrencies() keeps it
    // selected as long as the new list has an id 1.
    selectedCurrencyID_ = 1;
}

// Replaces the whole config in place: a reference taken from current() stays valid but shows the
// new skin. Currencies and the selection stay, and the setting is not written.
void Skin::setSkinID(int skinID) { config_ = SkinConfig::forID(skinID); }

// Keeps the selected currency when the new list still has its id, else selects the first one: with
// 1 selected, a list of ids 2 and 5 selects 2.
void Skin::setCurrencies(const QList<Currency>& currencies)
{
    currencies_ = currencies;
    bool found = false;
    for (const auto& c : currencies_)
        found = found || c.currencyID == selectedCurrencyID_;
    // An empty list leaves the selected id alone, so the same currency is selected again if a
    // later list brings it back.
    if (!found && !currencies_.isEmpty())
        selectedCurrencyID_ = currencies_.first().currencyID;
}

Currency Skin::currency(int currencyID) const
{
    for (const auto& c : currencies_)
        if (c.currencyID == currencyID)
            return c;
    // Carries the id that was asked for, so the caller can still tell which currency was meant.
    // The overload for an optional id passes -1 when there is none and normally ends here.
    Currency neutral;
    neutral.currencyID = currencyID;
    neutral.displayName = QStringLiteral("Chips");
    neutral.chipFormatFlag = true;
    return neutral;
}

// Looks the id up on each call, so it follows a new currency list; a selected id the list lacks
// gives the neutral currency.
Currency Skin::selectedCurrency() const { return currency(selectedCurrencyID_); }
void Skin::setSelectedCurrency(int currencyID) { selectedCurrencyID_ = currencyID; }

QColor Colors::accentGradientFrom() { return QColor(0x8A, 0x64, 0x27); }
QColor Colors::accentGradientTo() { return QColor(0xB8, 0x8A, 0x3B); }
QColor Colors::accentText() { return QColor(0xE8, 0xC1, 0x76); }
QColor Colors::adminChatColor() { return QColor(0xF2, 0x5C, 0x54); }
QColor Colors::greyBgLight() { return QColor(0x3A, 0x3F, 0x47); }
QColor Colors::greyDarkBg() { return QColor(0x23, 0x26, 0x2B); }
QColor Colors::inactiveText() { return QColor(0x8C, 0x92, 0x9B); }
QColor Colors::linesDividers() { return QColor(0x44, 0x49, 0x52); }
QColor Colors::navigationSolid() { return QColor(0x2C, 0x30, 0x36); }

namespace {
// The family is chosen once and kept, so a font installed later is not noticed. Qt's font database
// needs the application object, which must exist before the first call.
QString appFamily()
{
    static const QString family = [] {
        const QStringList families = QFontDatabase::families();
        // The order is the preference: the first family installed wins.
        for (const QString& f : {QStringLiteral("Noto Sans"), QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")})
            if (families.contains(f))
                return f;
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    return family;
}
} // namespace

namespace {
// Qt draws a point as dpi / 72 pixels; the sizes here are pixels at any dpi.
double pixelsPerQtPoint()
{
    // Without a screen, or with a dpi that is not positive, 96 is taken, so the result is above
    // zero and setSize() can divide by it. At 96 dpi it is 96 / 72 = 1.333.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    return (dpi > 0 ? dpi : 96.0) / 72.0;
}
} // namespace

// At 96 dpi a size of 14 becomes 14 / 1.333 = 10.5 points, which Qt draws 14 pixels high.
void Fonts::setSize(QFont& font, double size) { font.setPointSizeF(size / pixelsPerQtPoint()); }

double Fonts::sizeOf(const QFont& font)
{
    // A font sized in points has a pixelSize() of -1, so its points are converted back: 10.5 *
    // 1.333 = 14 at 96 dpi.
    return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * pixelsPerQtPoint();
}

QFont Fonts::customFont(double size)
{
    QFont f(appFamily());
    setSize(f, size);
    return f;
}

QFont Fonts::customFontFitting(double size, double smallest, const std::function<bool(const QFont&)>& fits)
{
    QFont font = customFont(size);
    // The full size is tried first, then 13.5 after 14 and so on. The font returned may be one
    // `fits` refused, when the limit ended the search.
    while (!fits(font) && sizeOf(font) > smallest)
        setSize(font, sizeOf(font) - 0.5);
    return font;
}

QFont Fonts::systemFont(double size)
{
    // A default QFont takes the application's font, so a font set on the application shows here
    // too.
    QFont f;
    setSize(f, size);
    return f;
}

QFont Fonts::systemBoldFont(double size)
{
    QFont f = systemFont(size);
    f.setBold(true);
    return f;
}

QFont Fonts::customBoldFont(double size)
{
    // Bold text usually runs wider, so a width measured with customFont() does not hold for this
    // font.
    QFont f = customFont(size);
    f.setBold(true);
    return f;
}

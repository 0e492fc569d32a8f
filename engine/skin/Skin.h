#pragma once

#include "engine/core/Currency.h"
#include "engine/protocol/Protocol.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The operator skin's colours.
struct SkinPalette {
    QColor textColor;
    QColor secondaryColor;
    QColor popupColor;
    QColor backgroundColor;
    QColor valueTextColor;
    QColor highlightColor;
    QColor screenBackground;
    QColor screenBackgroundAlternate;
    QColor mainBackground;
};

// What sets one skin's painted artwork apart: the felt of its house table, the metal of its trim,
// the order in which it offers the table, background and card-back styles (its own first), and
// the words and emblem of its logo. The artwork reads it while painting; images are kept per skin.
struct SkinLook {
    QColor feltLight, felt, feltDark; // the house felt
    QColor trim, trimLight, trimDark; // rail inlay, logo, active seat glow
    int tableStyles[4] = {1, 2, 3, 4};      // catalogue item -> felt style
    int backgroundStyles[4] = {1, 2, 3, 4}; // catalogue item -> background style
    int cardBackStyles[4] = {1, 2, 3, 4};   // catalogue item -> card-back style
    QString wordsTop, wordsBottom;          // logo words, first line large
    int emblemSuit = 3;                     // the suit in the middle of the emblem
};

// What an operator skin looks like and which features it offers. Screens ask the traits
// (hasCashier(), outlinesControls(), ...), never the skin id, so a new skin is one more entry
// in forID().
struct SkinConfig {
    int skinID = SkinIDs::house;
    QString name;             // shown as the status-bar menu title
    bool roundedCorners = true;
    std::optional<SkinPalette> palette;
    SkinLook look;            // its painted artwork
    QString imageBaseURL;     // avatars live under <imageBaseURL>avatar/<name>

    // Table and widgets.
    bool outlinedControls = false;     // typed buttons and text fields drawn with a border
    bool labelsInPaletteText = false;  // factory labels in the palette's text colour, not white
    bool offersCallAny = true;         // the pre-action bar has a call-any box
    bool showsOthersShownHands = true; // a seat names another player's shown hand at showdown
    bool potIncludesExtra = false;
    bool useAltTextColor = false;
    bool usesAlternateBackground = false;
    int defaultCardSize = 0;
    QStringList themes;       // first is the default
    bool runItTwiceEnabled = true;
    bool jumpToTableEnabled = true;

    // Lobby.
    bool cashierEnabled = true;
    bool showsLobbyFooter = true;
    bool hidesBonusButton = false;
    bool rakebackBonus = false;       // the header's bonus button is the outlined "RAKEBACK" button with its hint
    wire::LobbyMode defaultLobbyMode = wire::LobbyMode::ring;
    bool hidesRingGames = false;
    bool hidesSitAndGo = false;
    bool hidesTournaments = false;
    bool hidesVaziZa = false;
    bool lobbyCurrencySwitch = false; // the two-currency switch beside the logo, no speed filter
    bool lobbyMiniTable = false;      // the ring preview draws a mini table with Join and Open
    bool whiteHeaderTabs = false;     // header tabs: white when selected, grey otherwise
    // Table windows.
    bool handStrengthHidden = false;  // no hand-strength line under the table
    QList<QColor> nameColors;
    QStringList casinoGames;
    QList<QPair<QString, QString>> helpLinks; // title, address

    // Account.
    bool twoColumnLogin = false;       // login 800 wide: logo on the left, the form on the right
    bool allowsRegistration = true;
    bool hidesForgotPassword = false;
    std::optional<QString> termsURL;
    QString registrationURL;
    bool usesCustomColors = false;
    bool loyaltyHidden = false;
    std::optional<QString> supportContact;
    bool selfExclusionEnabled = true;
    bool phoneVerificationEnabled = true;
    bool documentVerificationEnabled = true;

    // Cashier.
    bool cashierShowsWithdraw = true;
    bool cashierShowsDeposit = true;
    bool cashierShowsHistory = true;
    bool cashierShowsTransfer = true;

    bool roundsCorners() const { return roundedCorners; }
    bool hasCashier() const { return cashierEnabled; }
    // Buttons take a 1.2 pt border by type instead of the call-to-action image; text fields are
    // square, bordered and left-aligned.
    bool outlinesControls() const { return outlinedControls; }
    bool labelsUsePaletteText() const { return labelsInPaletteText; }
    bool hasTwoColumnLogin() const { return twoColumnLogin; }
    bool usesCurrencySwitch() const { return lobbyCurrencySwitch; }
    bool previewsRingTableAsMiniTable() const { return lobbyMiniTable; }
    bool hasWhiteHeaderTabs() const { return whiteHeaderTabs; }
    bool bonusIsRakeback() const { return rakebackBonus; }
    bool showsHandStrength() const { return !handStrengthHidden; }

    // The skins this client ships (SkinIDs); unknown ids give the house skin.
    static SkinConfig forID(int skinID);
    static QList<int> knownIDs() { return {SkinIDs::royalFlushClub, SkinIDs::greenRoom, SkinIDs::blueFelt}; }
};

// The skin in use and the room's currencies.
class Skin {
public:
    static Skin* shared();
    static const SkinConfig& current() { return shared()->config_; }

    // Chooses the skin (from the skin setting at start-up; tests switch between skins).
    void setSkinID(int skinID);

    QList<Currency> currencies() const { return currencies_; }
    void setCurrencies(const QList<Currency>& currencies);
    // The currency with the id; a neutral currency (multiplier 1) when unknown.
    Currency currency(int currencyID) const;
    Currency currency(std::optional<int> currencyID) const { return currency(currencyID.value_or(-1)); }
    Currency selectedCurrency() const;
    void setSelectedCurrency(int currencyID);

private:
    Skin();
    SkinConfig config_;
    QList<Currency> currencies_;
    int selectedCurrencyID_ = -1;
};

// The app's fixed colours.
struct Colors {
    static QColor accentGradientFrom();
    static QColor accentGradientTo();
    static QColor accentText();
    static QColor adminChatColor();
    static QColor greyBgLight();
    static QColor greyDarkBg();
    static QColor inactiveText();
    static QColor linesDividers();
    static QColor navigationSolid();
    static QColor rgb(int r, int g, int b, double alpha = 1.0) { return QColor::fromRgbF(r / 255.0, g / 255.0, b / 255.0, alpha); }
    static QColor hex(quint32 rgb) { return QColor::fromRgb(rgb); }
};

// The app's fonts. Sizes are in the screens' own points, one device-independent pixel each (Qt's
// points grow with the screen's dots per inch: 14 of them are 18.7 pixels at 96 dpi).
struct Fonts {
    static QFont customFont(double size);
    static QFont customBoldFont(double size);
    // The desktop's own font at a size in those points.
    static QFont systemFont(double size);
    static QFont systemBoldFont(double size);
    // Gives a font a size in those points, and reads it back.
    static void setSize(QFont& font, double size);
    static double sizeOf(const QFont& font);
    // The custom font at `size`, or stepped down half a point at a time until `fits` accepts it,
    // but not below `smallest`.
    static QFont customFontFitting(double size, double smallest, const std::function<bool(const QFont&)>& fits);
};

#pragma once

#include <QPixmap>
#include <QString>
#include <QStringList>

// The skin's images, painted by the engine itself. Every image is drawn once per skin at a pixel
// ratio of 2 and kept (until released) at the highest ratio of the screens, up to 2 (pixelRatio():
// on a plain display a picture of ratio 2 would hold four times the pixels it shows, so it is
// kept reduced to them as a view would draw it), so repeated look-ups in one skin return the same
// pixmap (same cacheKey) to every window. Large art shown scaled (backgrounds, tables) is better asked for at the
// size a view shows it (namedForView), shared between the views of that size. The skins differ in their house felt, trim metal, card backs,
// room backgrounds and logo (words and crest); everything else looks the same. Use from the GUI
// thread only.
//
// Names:
// - the named statics below (`SkinImages::ctaMain()` is `named("ctaMain")`);
// - seat and table resources: "default_avatar", "avatar_player", "avatar_1".."avatar_12",
//   "player_frame_default", "player_frame_active", "player_frame_folded", "take_a_seat",
//   "login_checkbox_on", "login_checkbox_off", "unchecked", "note_0" (no tag), "note_1".."note_12",
//   "dealer_1".."dealer_21" (looping frames), "theme_snow_overlay_1_christmas".."_4_christmas",
//   "r2t_on", "r2t_off", "table_logo", "btc_icon", "eth_icon", "info", "NSAdvanced",
//   "players_<n>_<seats>" (seats 2..10, n 0..seats; n 0 is the ring of all seats),
//   "chip_1", "chip_5", "chip_25", "chip_100", "chip_500", "chip_1000", "chip_5000", "chip_10000",
//   "spin_logo", "spin_slot_frame_1", "spin_slot_frame_2", "spin_rays",
//   "custom_lobby_preview_table", "custom_lobby_preview_player";
// - the table's dealers "table_dealer_1".."table_dealer_4" (140 x 140, round), each also in shirt
//   sleeves as "table_dealer_<n>_casual"; the lobby's banners "banner_cash_games" (600 x 100)
//   and "banner_tournaments" (320 x 140);
// - skin picker catalogue, full size and "<name>_preview" thumbnails (120 x 84):
//   "deck_1".."deck_2", "table_1".."table_4", "background_1".."background_4",
//   "card_size_1".."card_size_3"; card backs "card_back_1".."card_back_4" (also "_big", "_preview");
//   "s11_1" (the faces shown in the picker), "theme_mockup_default", "theme_mockup_classic",
//   "theme_mockup_dark", "theme_mockup_christmas";
// - card faces "card_<rank><suit>" with rank 2..9, T, J, Q, K, A and suit c, d, h, s
//   ("card_As", "card_Td"), suffix "_big" or "_preview" for the other forms; "card4_..." for the
//   four-colour deck.
class SkinImages {
public:
    enum class CardForm { Normal, Big, Preview };

    // The pixel ratio the images are kept at: the highest of the screens', up to 2; 1 without one.
    static qreal pixelRatio();

    // The image of that name, or a null pixmap for a name the skin does not have.
    static QPixmap named(const QString& name);
    // Whether the text has the form of an art name rather than an address: letters, digits and
    // "_" only. The room names the pictures the skin paints (dealers, banners) so.
    static bool isArtName(const QString& text);
    static QStringList knownNames();
    // Image-name transforms: "table_logo" -> "table_logo_<skin id>" for the skin's own artwork,
    // and the themed variant "<name>_<theme>" while a theme is on.
    static QString custom(const QString& name);
    static QString themed(const QString& name);

    // The art of that name painted for a view of `viewSize` (logical) at `pixelRatio`: scaled to
    // fill the view (cropped, centred) or to fit it, as a pixmap of exactly the view's size, so
    // the view shows it without scaling. Painted from the drawing, not from a bigger image, and
    // shared: every view of that size showing that art gets the same pixmap, kept while one of
    // them holds it. A painting with no transparent pixel comes without an alpha channel. Null
    // for an unknown name or an empty view.
    static QPixmap namedForView(const QString& name, const QSizeF& viewSize, qreal pixelRatio,
                                Qt::AspectRatioMode mode = Qt::KeepAspectRatioByExpanding);
    // The size (logical) the art of that name is drawn at; empty for an unknown name. A view
    // that fits the art in asks namedForView for it at this size scaled into the view.
    static QSizeF sizeOf(const QString& name);
    // The name of an image named() gave out (empty for any other pixmap).
    static QString nameOf(const QPixmap& pixmap);
    // Lets go of the painted images of these names that nothing else holds any more, and of every
    // view-sized painting no view holds (the login screen's art, once the lobby shows).
    static void release(const QStringList& names);
    // How many bytes of painted images are kept (the images and the view-sized paintings).
    static qint64 keptBytes();

    // rank 2..14 (14 = ace), suit 0 clubs, 1 diamonds, 2 hearts, 3 spades; deck 1 classic, 2 four colours.
    // Null for a rank, suit or deck out of range. Normal is 50 x 70, Big 70 x 98, Preview 30 x 42.
    static QPixmap card(int rank, int suit, CardForm form = CardForm::Normal, int deck = 1);
    // "card_As" style name of a face (empty when out of range), with the form's suffix.
    static QString cardName(int rank, int suit, CardForm form = CardForm::Normal, int deck = 1);
    // Card back 1..cardBackCount(); null when out of range.
    static QPixmap cardBack(int index, CardForm form = CardForm::Normal);
    static int cardBackCount();
    static int deckCount();
    static int tableCount();
    static int backgroundCount();
    static int cardSizeCount();

    static QPixmap back() { return named(QStringLiteral("back")); }
    static QPixmap bottomBarMinus() { return named(QStringLiteral("bottomBarMinus")); }
    static QPixmap bottomBarPlus() { return named(QStringLiteral("bottomBarPlus")); }
    static QPixmap bountyButton() { return named(QStringLiteral("bountyButton")); }
    static QPixmap buyChips() { return named(QStringLiteral("buyChips")); }
    static QPixmap chat() { return named(QStringLiteral("chat")); }
    static QPixmap chip() { return named(QStringLiteral("chip")); }
    static QPixmap cta() { return named(QStringLiteral("cta")); }
    static QPixmap ctaAccent() { return named(QStringLiteral("ctaAccent")); }
    static QPixmap ctaAccentThemed() { return named(QStringLiteral("ctaAccentThemed")); }
    static QPixmap ctaCancel() { return named(QStringLiteral("ctaCancel")); }
    static QPixmap ctaMain() { return named(QStringLiteral("ctaMain")); }
    static QPixmap ctaMainThemed() { return named(QStringLiteral("ctaMainThemed")); }
    static QPixmap ctaSelected() { return named(QStringLiteral("ctaSelected")); }
    static QPixmap ctaSelectedThemed() { return named(QStringLiteral("ctaSelectedThemed")); }
    static QPixmap ctaSide() { return named(QStringLiteral("ctaSide")); }
    static QPixmap deck1() { return named(QStringLiteral("deck1")); }
    static QPixmap defaultAvatar() { return named(QStringLiteral("defaultAvatar")); }
    static QPixmap editMacNoteColor() { return named(QStringLiteral("editMacNoteColor")); }
    static QPixmap handIdStarActive() { return named(QStringLiteral("handIdStarActive")); }
    static QPixmap lobbyCheckmark() { return named(QStringLiteral("lobbyCheckmark")); }
    static QPixmap lobbyLogo() { return named(QStringLiteral("lobbyLogo")); }
    static QPixmap loginCheckboxOn() { return named(QStringLiteral("loginCheckboxOn")); }
    static QPixmap loginLogo() { return named(QStringLiteral("loginLogo")); }
    static QPixmap macAvatarTakeASeat() { return named(QStringLiteral("macAvatarTakeASeat")); }
    static QPixmap macDealer() { return named(QStringLiteral("macDealer")); }
    static QPixmap macEditNote() { return named(QStringLiteral("macEditNote")); }
    static QPixmap macLoginBg() { return named(QStringLiteral("macLoginBg")); }
    static QPixmap macLogoutIcon() { return named(QStringLiteral("macLogoutIcon")); }
    static QPixmap macPlayerFrameActive() { return named(QStringLiteral("macPlayerFrameActive")); }
    static QPixmap macProMark() { return named(QStringLiteral("macProMark")); }
    static QPixmap macTakeASeat() { return named(QStringLiteral("macTakeASeat")); }
    static QPixmap note() { return named(QStringLiteral("note")); }
    static QPixmap popupClose() { return named(QStringLiteral("popupClose")); }
    static QPixmap rabbitHuntingImage() { return named(QStringLiteral("rabbitHuntingImage")); }
    static QPixmap registerImage() { return named(QStringLiteral("register")); }
    static QPixmap resizeIcon() { return named(QStringLiteral("resizeIcon")); }
    static QPixmap sideDrawerTicket() { return named(QStringLiteral("sideDrawerTicket")); }
    static QPixmap stopwatch() { return named(QStringLiteral("stopwatch")); }
    static QPixmap switchOff() { return named(QStringLiteral("switchOff")); }
    static QPixmap switchOn() { return named(QStringLiteral("switchOn")); }
    static QPixmap tabInactive() { return named(QStringLiteral("tabInactive")); }
    static QPixmap tableSettingsField() { return named(QStringLiteral("tableSettingsField")); }
    static QPixmap tableSettingsMarker() { return named(QStringLiteral("tableSettingsMarker")); }
    static QPixmap target() { return named(QStringLiteral("target")); }
    static QPixmap topBarExit() { return named(QStringLiteral("topBarExit")); }
    static QPixmap tournamentBg() { return named(QStringLiteral("tournamentBg")); }
    static QPixmap unregister() { return named(QStringLiteral("unregister")); }
    static QPixmap updown() { return named(QStringLiteral("updown")); }
    static QPixmap verticalPotChip() { return named(QStringLiteral("verticalPotChip")); }
};

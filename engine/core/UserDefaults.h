#pragma once

#include "engine/core/Credentials.h"

#include <QPair>
#include <QSettings>
#include <QString>
#include <QVariant>

#include <optional>

// The typed settings of the client, kept in the user's settings file. Secrets never go
// here: the remembered login and passwords are in the credential store (CredentialStore).
class UserDefaults {
public:
    // The settings file in use. Tests point it at a throwaway file with setPath().
    static QSettings& store();
    static void setPath(const QString& iniFile);

    static QVariant value(const QString& key, const QVariant& fallback = {});
    static void setValue(const QString& key, const QVariant& value);
    static void registerDefaults(const QVariantHash& defaults);

    // Application state.
    static void appLaunched();        // counts launches, marks the first
    static int launchCount();
    static bool appStateLoggedIn();
    static void setAppStateLoggedIn(bool loggedIn);
    static void resetUserDefaults();  // forgets the session state, keeps the user's options
    static bool freshLogin();
    static void setFreshLogin(bool fresh);
    static bool rememberMe();
    static void setRememberMe(bool remember);
    static bool isServerIsUsingEmailVerification();
    static void setServerIsUsingEmailVerification(bool on);

    // The remembered login, from the credential store.
    static std::optional<Credentials> credentials();
    static void saveCredentials(const Credentials& credentials);
    static void removeCredentials();
    // A tournament password typed and sent: kept in memory only, until the room answers (an empty
    // one forgets the last, as after a refusal).
    static void setPasswordTryForTourney(int tournamentID, const QString& password);
    // The room let the player in: the password he tried for it, if any, is remembered in the
    // credential store (once); a tournament let in without one keeps nothing.
    static void setRealPasswordForTourney(int tournamentID);

    // Game options.
    static bool isMuted();
    static void saveMuteSettingsTo(bool muted);
    static bool autoMuck();
    static void setAutoMuck(bool on);
    static bool neverRabbitHunting();
    static void saveNeverRabbitHuntingTo(bool on);
    static bool R2T();
    static void saveR2T(bool on);
    static bool jumpToTableTurnedOn();
    static void setJumpToTableTo(bool on);
    static bool showEmptySeat();
    static void saveShowEmptySeatTo(bool on);
    static bool warnWhenFolding();
    static void saveWarnWhenFoldingTo(bool on);
    static bool showWinningAnimation();
    static void saveShowWinningAnimationTo(bool on);

    // Looks.
    static bool isUsingTheme();
    static void useTheme(bool on);
    static std::optional<QString> selectedTheme();
    static void setThemeTo(const std::optional<QString>& theme);
    static QString currentLanguage();
    static void setLanguage(const QString& code);
    static bool isVertical();
    static bool orientationIsPortrait();
    static bool isCustomPortrait();
    static void setOrientationPortrait(bool portrait);
    static int skinID();           // the operator skin in use (SkinIDs)
    static void setSkinID(int id);
};

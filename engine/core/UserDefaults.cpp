/*
 * Keeps the client's settings in one QSettings object, made on first use and shared by the typed
 * accessors, which pair a fixed key with a fallback. A read tries the settings file, then the
 * defaults registered in memory, then the fallback. The remembered login and accepted tournament
 * passwords go to CredentialStore instead, and a password still being tried waits in a map in
 * memory.
 */
#include "engine/core/UserDefaults.h"

#include "engine/core/CredentialStore.h"
#include "engine/protocol/Protocol.h"

#include <QCoreApplication>
#include <QHash>
#include <memory>

namespace {
// Returned by reference so that setPath can replace the object and store() can fill it when empty.
std::unique_ptr<QSettings>& settingsHolder()
{
    static std::unique_ptr<QSettings> s;
    return s;
}
QVariantHash& registered()
{
    static QVariantHash d;
    return d;
}

const QString kLoggedIn = QStringLiteral("session/appStateLoggedIn");
const QString kFreshLogin = QStringLiteral("session/freshLogin");
const QString kLaunches = QStringLiteral("app/launchCount");

// A registered default for the key wins over the fallback given here. An INI file holds booleans
// as text, which toBool() converts back.
bool flag(const QString& key, bool fallback)
{
    return UserDefaults::value(key, fallback).toBool();
}
} // namespace

QSettings& UserDefaults::store()
{
    auto& s = settingsHolder();
    if (!s) {
        // The variable is read only when the object is first made; if setPath ran earlier, it is
        // not consulted.
        const QByteArray path = qgetenv("POKER_SETTINGS_FILE");
        if (!path.isEmpty())
            s = std::make_unique<QSettings>(QString::fromLocal8Bit(path), QSettings::IniFormat);
        else
            s = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                            QStringLiteral("PokerRoom"), QStringLiteral("client"));
    }
    return *s;
}

// The former QSettings is destroyed here, so a reference obtained from store() must not be kept
// across this call.
void UserDefaults::setPath(const QString& iniFile)
{
    settingsHolder() = std::make_unique<QSettings>(iniFile, QSettings::IniFormat);
}

QVariant UserDefaults::value(const QString& key, const QVariant& fallback)
{
    const QVariant v = store().value(key);
    // Only a missing key gives an invalid value, so a stored false or empty string still wins over
    // the defaults.
    if (v.isValid())
        return v;
    if (auto it = registered().constFind(key); it != registered().constEnd())
        return *it;
    return fallback;
}

void UserDefaults::setValue(const QString& key, const QVariant& value)
{
    store().setValue(key, value);
}

// Writes nothing to the file. A later registration replaces the earlier value of the same key and
// leaves the others.
void UserDefaults::registerDefaults(const QVariantHash& defaults)
{
    for (auto it = defaults.begin(); it != defaults.end(); ++it)
        registered().insert(it.key(), it.value());
}

void UserDefaults::appLaunched()
{
    setValue(kLaunches, launchCount() + 1);
    // Writes the new count to the file now instead of waiting for the event loop.
    store().sync();
}

int UserDefaults::launchCount() { return value(kLaunches, 0).toInt(); }
bool UserDefaults::appStateLoggedIn() { return flag(kLoggedIn, false); }
void UserDefaults::setAppStateLoggedIn(bool v) { setValue(kLoggedIn, v); }

void UserDefaults::resetUserDefaults()
{
    // Removing a group's name removes the keys under it, here the logged-in and fresh-login flags.
    // Keys in other groups, such as "login/rememberMe" and the launch count, stay.
    store().remove(QStringLiteral("session"));
    store().sync();
}

bool UserDefaults::freshLogin() { return flag(kFreshLogin, false); }
void UserDefaults::setFreshLogin(bool v) { setValue(kFreshLogin, v); }
bool UserDefaults::rememberMe() { return flag(QStringLiteral("login/rememberMe"), false); }
void UserDefaults::setRememberMe(bool v) { setValue(QStringLiteral("login/rememberMe"), v); }
bool UserDefaults::isServerIsUsingEmailVerification() { return flag(QStringLiteral("server/emailVerification"), false); }
void UserDefaults::setServerIsUsingEmailVerification(bool v) { setValue(QStringLiteral("server/emailVerification"), v); }

std::optional<Credentials> UserDefaults::credentials() { return CredentialStore::shared().credentials(); }
void UserDefaults::saveCredentials(const Credentials& c) { CredentialStore::shared().saveCredentials(c); }
void UserDefaults::removeCredentials() { CredentialStore::shared().removeCredentials(); }

// A tournament password the player typed waits here, in memory, for the room's answer: one it
// refuses is never kept; one it accepts goes to the credential store once.
namespace {
QHash<int, QString>& triedTourneyPasswords()
{
    static QHash<int, QString> tried;
    return tried;
}
} // namespace

// A second try for the same tournament replaces the first.
void UserDefaults::setPasswordTryForTourney(int id, const QString& password)
{
    if (password.isEmpty())
        triedTourneyPasswords().remove(id);
    else
        triedTourneyPasswords().insert(id, password);
}

void UserDefaults::setRealPasswordForTourney(int id)
{
    // take() also removes the entry, so a repeated call finds an empty string and writes nothing.
    // For tournament 7 the password is stored under "tourney.7.accepted".
    const QString tried = triedTourneyPasswords().take(id);
    if (!tried.isEmpty())
        CredentialStore::shared().write(QStringLiteral("tourney.%1.accepted").arg(id), tried);
}

bool UserDefaults::isMuted() { return flag(QStringLiteral("game/muted"), false); }
void UserDefaults::saveMuteSettingsTo(bool v) { setValue(QStringLiteral("game/muted"), v); }
bool UserDefaults::autoMuck() { return flag(QStringLiteral("game/autoMuck"), false); }
void UserDefaults::setAutoMuck(bool v) { setValue(QStringLiteral("game/autoMuck"), v); }
bool UserDefaults::neverRabbitHunting() { return flag(QStringLiteral("game/neverRabbitHunting"), false); }
void UserDefaults::saveNeverRabbitHuntingTo(bool v) { setValue(QStringLiteral("game/neverRabbitHunting"), v); }
bool UserDefaults::R2T() { return flag(QStringLiteral("game/runItTwice"), false); }
void UserDefaults::saveR2T(bool v) { setValue(QStringLiteral("game/runItTwice"), v); }
// Falls back to true, as do the empty seat, folding warning and winning animation options below:
// they are on until the player turns them off or a registered default says otherwise.
bool UserDefaults::jumpToTableTurnedOn() { return flag(QStringLiteral("game/jumpToTable"), true); }
void UserDefaults::setJumpToTableTo(bool v) { setValue(QStringLiteral("game/jumpToTable"), v); }
bool UserDefaults::showEmptySeat() { return flag(QStringLiteral("game/showEmptySeat"), true); }
void UserDefaults::saveShowEmptySeatTo(bool v) { setValue(QStringLiteral("game/showEmptySeat"), v); }
bool UserDefaults::warnWhenFolding() { return flag(QStringLiteral("game/warnWhenFolding"), true); }
void UserDefaults::saveWarnWhenFoldingTo(bool v) { setValue(QStringLiteral("game/warnWhenFolding"), v); }
bool UserDefaults::showWinningAnimation() { return flag(QStringLiteral("game/winningAnimation"), true); }
void UserDefaults::saveShowWinningAnimationTo(bool v) { setValue(QStringLiteral("game/winningAnimation"), v); }

bool UserDefaults::isUsingTheme() { return flag(QStringLiteral("looks/useTheme"), false); }
void UserDefaults::useTheme(bool v) { setValue(QStringLiteral("looks/useTheme"), v); }

// An empty name counts as no theme, so callers need not test for it.
std::optional<QString> UserDefaults::selectedTheme()
{
    const QVariant v = value(QStringLiteral("looks/theme"));
    if (!v.isValid() || v.toString().isEmpty())
        return std::nullopt;
    return v.toString();
}

// Clearing removes the key, so a registered default, if there is one, applies again.
void UserDefaults::setThemeTo(const std::optional<QString>& theme)
{
    if (theme)
        setValue(QStringLiteral("looks/theme"), *theme);
    else
        store().remove(QStringLiteral("looks/theme"));
}

QString UserDefaults::currentLanguage() { return value(QStringLiteral("looks/language"), QStringLiteral("en")).toString(); }
// Only stores the code. String::setLanguage calls this and then changes the locale and the
// translators.
void UserDefaults::setLanguage(const QString& code) { setValue(QStringLiteral("looks/language"), code); }
// isVertical, orientationIsPortrait and isCustomPortrait read one and the same setting, so they
// cannot disagree.
bool UserDefaults::isVertical() { return orientationIsPortrait(); }
bool UserDefaults::orientationIsPortrait() { return flag(QStringLiteral("looks/portrait"), false); }
bool UserDefaults::isCustomPortrait() { return orientationIsPortrait(); }
void UserDefaults::setOrientationPortrait(bool v) { setValue(QStringLiteral("looks/portrait"), v); }

// The environment variable is read at each call and wins over the stored skin, so setSkinID has no
// visible effect while it is set. Text that is not a number gives 0.
int UserDefaults::skinID()
{
    const QByteArray env = qgetenv("POKER_SKIN");
    if (!env.isEmpty())
        return env.toInt();
    return value(QStringLiteral("looks/skinID"), SkinIDs::house).toInt();
}

void UserDefaults::setSkinID(int id) { setValue(QStringLiteral("looks/skinID"), id); }

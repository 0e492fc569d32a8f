#include "table/window/SoundManager.h"

#include "table/window/SoundPlayer.h"

#include "engine/core/UserDefaults.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibrary>
#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcSound, "poker.sound", QtWarningMsg)

namespace {
constexpr float kVolume = 0.6f;
}

SoundManager::SoundManager(QObject* parent) : QObject(parent) {}

SoundManager* SoundManager::shared()
{
    static QPointer<SoundManager> instance;
    if (!instance)
        instance = new SoundManager(QCoreApplication::instance());
    return instance;
}

void SoundManager::play(int sound) { shared()->playSound(sound); }

QString SoundManager::sourceOf(int sound)
{
    switch (sound) {
    case potWon: return QStringLiteral("qrc:/sounds/pot_won.wav");
    default: return {};
    }
}

QString SoundManager::modulePath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/poker_sound");
}

SoundPlayer* SoundManager::loadPlayer()
{
    // The module stays loaded for the rest of the process: the player lives in it.
    QLibrary module(modulePath());
    const auto create = reinterpret_cast<CreateSoundPlayer>(module.resolve(POKER_SOUND_PLAYER_ENTRY));
    if (!create) {
        qCInfo(lcSound) << "no audio module:" << module.errorString();
        return nullptr;
    }
    return create(this);
}

bool SoundManager::canPlay()
{
    if (!canPlay_) {
        // The headless platforms have no one to hear; asking the sound server there would only
        // cost time and print its failure.
        const QString platform = QGuiApplication::platformName();
        const bool headless = platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
        if (!headless)
            player_ = loadPlayer();
        canPlay_ = player_ && player_->canPlay();
    }
    return *canPlay_;
}

void SoundManager::playSound(int sound)
{
    if (UserDefaults::isMuted())
        return; // the player has turned the table's sounds off
    ++playCount_;
    const QString source = sourceOf(sound);
    if (source.isEmpty() || !canPlay())
        return;
    player_->play(source, kVolume);
}

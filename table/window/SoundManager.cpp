#include "table/window/SoundManager.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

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

bool SoundManager::canPlay()
{
    if (!canPlay_) {
        // The headless platforms have no one to hear; asking the sound server there would only
        // cost time and print its failure.
        const QString platform = QGuiApplication::platformName();
        const bool headless = platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
        canPlay_ = !headless && !QMediaDevices::defaultAudioOutput().isNull();
    }
    return *canPlay_;
}

void SoundManager::playSound(int sound)
{
    ++playCount_;
    const QString source = sourceOf(sound);
    if (source.isEmpty() || !canPlay())
        return;
    QPointer<QSoundEffect>& effect = effects_[sound];
    if (!effect) {
        effect = new QSoundEffect(this);
        effect->setSource(QUrl(source));
        effect->setVolume(0.6f);
    }
    effect->play();
}

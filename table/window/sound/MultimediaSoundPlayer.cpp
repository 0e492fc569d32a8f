// The table's audio backend on Qt Multimedia, built as the module poker_sound and loaded by
// SoundManager when the first sound plays.
#include "table/window/SoundPlayer.h"

#include <QAudioDevice>
#include <QHash>
#include <QMediaDevices>
#include <QObject>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

#include <optional>

namespace {

class MultimediaSoundPlayer final : public QObject, public SoundPlayer {
public:
    explicit MultimediaSoundPlayer(QObject* parent) : QObject(parent) {}

    bool canPlay() override
    {
        if (!canPlay_)
            canPlay_ = !QMediaDevices::defaultAudioOutput().isNull();
        return *canPlay_;
    }

    void play(const QString& source, float volume) override
    {
        QPointer<QSoundEffect>& effect = effects_[source];
        if (!effect) {
            effect = new QSoundEffect(this);
            effect->setSource(QUrl(source));
        }
        effect->setVolume(volume);
        effect->play();
    }

private:
    std::optional<bool> canPlay_;
    QHash<QString, QPointer<QSoundEffect>> effects_;
};

} // namespace

extern "C" Q_DECL_EXPORT SoundPlayer* createPokerSoundPlayer(QObject* parent)
{
    return new MultimediaSoundPlayer(parent);
}

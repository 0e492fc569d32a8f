#pragma once

// The table's sounds, by the game's sound numbers (5: a pot won). A sound is loaded the first
// time it is played and kept. Where no audio output answers (a machine without sound, the
// headless platform of the tests and benchmarks) playing does nothing: no device is opened, no
// call waits and nothing is printed.

#include <QHash>
#include <QObject>
#include <QPointer>

#include <optional>

class QSoundEffect;

class SoundManager : public QObject {
    Q_OBJECT
public:
    // The game's sound numbers.
    enum Sound : int { potWon = 5 };

    static SoundManager* shared();
    static void play(int sound);

    // False on a platform without sound (offscreen, minimal) or when no audio output exists;
    // asked once.
    bool canPlay();
    // How many sounds were asked for (heard or not), for tests.
    int playCount() const { return playCount_; }
    // The resource of a sound number; empty for a number without a sound.
    static QString sourceOf(int sound);

private:
    explicit SoundManager(QObject* parent = nullptr);
    void playSound(int sound);

    std::optional<bool> canPlay_;
    QHash<int, QPointer<QSoundEffect>> effects_;
    int playCount_ = 0;
};

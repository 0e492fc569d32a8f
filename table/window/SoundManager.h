#pragma once

// The table's sounds, by the game's sound numbers (5: a pot won). The audio backend (Qt
// Multimedia and the sound server's libraries) is a module loaded the first time a sound plays,
// so nothing of it is loaded while the client starts. Where no audio output answers (a machine
// without sound, the headless platform of the tests and benchmarks) or the module is missing,
// playing does nothing: no device is opened, no call waits and nothing is printed.

#include <QObject>

#include <optional>

class SoundPlayer;

class SoundManager : public QObject {
    Q_OBJECT
public:
    // The game's sound numbers.
    enum Sound : int { potWon = 5 };

    static SoundManager* shared();
    static void play(int sound);

    // False on a platform without sound (offscreen, minimal), when the audio module cannot be
    // loaded or when no audio output exists; asked once.
    bool canPlay();
    // How many sounds were asked for (heard or not), for tests.
    int playCount() const { return playCount_; }
    // The resource of a sound number; empty for a number without a sound.
    static QString sourceOf(int sound);
    // Where the audio module is looked for: beside the executable.
    static QString modulePath();

private:
    explicit SoundManager(QObject* parent = nullptr);
    void playSound(int sound);
    SoundPlayer* loadPlayer();

    std::optional<bool> canPlay_;
    SoundPlayer* player_ = nullptr;
    int playCount_ = 0;
};

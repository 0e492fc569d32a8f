#pragma once

// What the table needs of an audio backend: whether anything can be heard, and playing a sound
// file. The backend on Qt Multimedia lives in a module of its own (poker_sound), loaded the first
// time a sound is played, so the client does not load the audio libraries before then.

#include <QString>

class QObject;

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // False when no audio output exists; asked once per process.
    virtual bool canPlay() = 0;
    // Plays a sound file (a resource URL such as qrc:/sounds/pot_won.wav); the file is read the
    // first time and kept.
    virtual void play(const QString& source, float volume) = 0;
};

// The module's one entry point, looked up by name; the player is owned by parent.
extern "C" {
using CreateSoundPlayer = SoundPlayer* (*)(QObject* parent);
}
#define POKER_SOUND_PLAYER_ENTRY "createPokerSoundPlayer"

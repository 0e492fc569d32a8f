// The audio backend is a module loaded by name when the first sound plays: a module that does
// not export its entry point, or a player that fails without an audio output, would leave the
// tables silent without a word.
#include "table/window/SoundManager.h"
#include "table/window/SoundPlayer.h"

#include <QFileInfo>
#include <QLibrary>
#include <QObject>
#include <QtTest>

#include <dlfcn.h>

class TestSoundPlayer : public QObject {
    Q_OBJECT
private slots:
    void headlessPlatformNeverLoadsTheModule()
    {
        SoundManager* sounds = SoundManager::shared();
        const int before = sounds->playCount();
        SoundManager::play(SoundManager::potWon);
        QCOMPARE(sounds->playCount(), before + 1);
        QVERIFY(!sounds->canPlay());
        // The audio libraries stay out of the process (this runs before the module is loaded).
        QVERIFY(!dlopen("libQt6Multimedia.so.6", RTLD_LAZY | RTLD_NOLOAD));
    }

    void moduleMakesAPlayer()
    {
        // Named the way the client names it: the folder and the module's name without its suffix.
        QLibrary module(QFileInfo(QStringLiteral(POKER_SOUND_MODULE)).absolutePath() + QStringLiteral("/poker_sound"));
        const auto create = reinterpret_cast<CreateSoundPlayer>(module.resolve(POKER_SOUND_PLAYER_ENTRY));
        QVERIFY2(create, qPrintable(module.errorString()));
        QObject owner;
        SoundPlayer* player = create(&owner);
        QVERIFY(player);
        // Without an audio output (a build machine) it says so and plays nothing; with one it
        // plays, twice in a row from the same loaded sound.
        if (player->canPlay()) {
            player->play(SoundManager::sourceOf(SoundManager::potWon), 0.0f);
            player->play(SoundManager::sourceOf(SoundManager::potWon), 0.0f);
        }
    }
};

QTEST_MAIN(TestSoundPlayer)
#include "tst_soundplayer.moc"

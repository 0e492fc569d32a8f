#include "engine/core/ObservableClass.h"
#include "engine/core/Strings.h"
#include "engine/core/UserDefaults.h"
#include "support/EngineTestState.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

class TestStrings : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private slots:
    void initTestCase()
    {
        testsupport::EngineTestState::initTestCase();
        testsupport::EngineTestState::reset(dir_.filePath("settings.ini"));
    }

    // Every text of the lists has a confirmed translation in every shipped language's
    // catalogue, for its current English (a text added or changed without its translation
    // shows here: run the update_texts target and translate what it marks unfinished).
    void everyTextIsTranslatedInEveryLanguage()
    {
        QStringList missing;
        for (const auto& lang : Language::allCases()) {
            if (lang.code == QLatin1String("en"))
                continue;
            for (const auto& e : text_catalogue::all())
                if (text_catalogue::translation(lang.code, text_catalogue::textContext, e.english, e.key).isNull())
                    missing << lang.code + QLatin1Char(' ') + e.key;
            for (const auto& e : text_catalogue::labels())
                if (text_catalogue::translation(lang.code, text_catalogue::labelContext, e.english, e.key).isNull())
                    missing << lang.code + QLatin1Char(' ') + e.key;
        }
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("not translated: ") + missing.join(QStringLiteral(", "))));
        // The room's own words are among the labels, so each has its translation checked here.
        QStringList labels;
        for (const auto& e : text_catalogue::labels())
            labels << e.key;
#define ROOM_TEXT_LISTED(key, english) QVERIFY2(labels.contains(QStringLiteral(key)), key);
        POKER_ROOM_TEXTS(ROOM_TEXT_LISTED)
#undef ROOM_TEXT_LISTED
    }

    // Each key reads its own translation (texts with the same English are told apart by key),
    // its English in English, and an unknown key reads as itself.
    void sameEnglishDifferentKeysKeepTheirOwnTranslations()
    {
        String::setLanguage("de");
        for (const auto& e : text_catalogue::all())
            QCOMPARE(String::text(e.key.toLatin1().constData()),
                     text_catalogue::translation(QStringLiteral("de"), text_catalogue::textContext, e.english, e.key));
        QCOMPARE(String::text("noSuchKey"), QStringLiteral("noSuchKey"));
        String::setLanguage("en");
        for (const auto& e : text_catalogue::all())
            QCOMPARE(String::text(e.key.toLatin1().constData()), e.english);
    }

    void languageChangePostsEventAndSwitchesTexts()
    {
        int events = 0;
        struct L : ObservableClass {
            explicit L(int* n) { addListener([n](const Notification&) { ++*n; }, NotificationNames::languageChanged); }
        } listener(&events);
        String::setLanguage("de");
        QCOMPARE(events, 1);
        QCOMPARE(String::fold(), QStringLiteral("Passen"));
        QCOMPARE(String::register_(), QStringLiteral("Registrieren"));
        QCOMPARE(String::clean("LABEL.CASHIER"), QStringLiteral("Kasse"));
        // The catalogues are in the application: Qt's own buttons and dialogs follow too.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
        String::setLanguage("xx"); // unknown language reads as English
        QCOMPARE(String::fold(), QStringLiteral("Fold"));
        QCOMPARE(String::clean("LABEL.SOMETHING_NEW"), QStringLiteral("Something new"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
        String::setLanguage("en");
    }

    // Only a key is looked up or shortened: names and texts already in the player's language
    // read as they stand (they lost their capitals, and "H.O.R.S.E." read as nothing).
    void cleanLeavesTextsThatAreNoKeys_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("clean");
        QTest::newRow("label key") << "LABEL.CASHIER" << "Cashier";
        QTest::newRow("unknown key") << "LABEL.NO_SUCH_THING" << "No such thing";
        QTest::newRow("German text") << "An Tischen" << "An Tischen";
        QTest::newRow("variant with dots") << "H.O.R.S.E." << "H.O.R.S.E.";
        QTest::newRow("variant name") << "Mixed Hold'em/Omaha" << "Mixed Hold'em/Omaha";
        QTest::newRow("currency name") << "Play Chips" << "Play Chips";
        QTest::newRow("empty") << "" << "";
    }
    void cleanLeavesTextsThatAreNoKeys()
    {
        QFETCH(QString, text);
        QFETCH(QString, clean);
        QCOMPARE(String::clean(text), clean);
        QCOMPARE(String::forceEnglish(text), clean);
    }

    // The room's words read in the player's language when the catalogue knows their key, with
    // the values put in once (a value holding "%2" stays as it is); else as the room sent them.
    void roomWordsReadInThePlayersLanguage_data()
    {
        QTest::addColumn<QJsonObject>("message");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("words");
        QTest::newRow("known key") << QJsonObject{{"message", "It is not your turn."}, {"messageKey", "ROOM.NOT_YOUR_TURN"}}
                                   << "message" << "Sie sind nicht am Zug.";
        QTest::newRow("values put in once")
            << QJsonObject{{"text", "You sent %2 to Bob."}, {"textKey", "ROOM.TRANSFER_DONE"}, {"textArgs", QJsonArray{"%2", "Bob"}}}
            << "text" << "Sie haben %2 an Bob gesendet.";
        QTest::newRow("unknown key") << QJsonObject{{"message", "Something new."}, {"messageKey", "ROOM.SOMETHING_NEW"}}
                                     << "message" << "Something new.";
        QTest::newRow("no key") << QJsonObject{{"message", "Plain words."}} << "message" << "Plain words.";
        QTest::newRow("key of another field") << QJsonObject{{"reason", "Plain words."}, {"messageKey", "ROOM.NOT_YOUR_TURN"}}
                                              << "reason" << "Plain words.";
    }
    void roomWordsReadInThePlayersLanguage()
    {
        QFETCH(QJsonObject, message);
        QFETCH(QString, field);
        QFETCH(QString, words);
        String::setLanguage("de");
        QCOMPARE(String::roomWords(message, field), words);
        String::setLanguage("en");
    }

    void urlsOnlyWebAddressesInOrder()
    {
        const auto urls = String::checkForUrls(
            "see https://a.example/x?y=1, then www.b.example. not file:///etc/passwd nor javascript:alert(1) or http://c.example");
        QCOMPARE(urls, (QStringList{"https://a.example/x?y=1", "https://www.b.example", "http://c.example"}));
    }
};

QTEST_MAIN(TestStrings)
#include "tst_strings.moc"

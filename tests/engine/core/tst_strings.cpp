#include "engine/core/ObservableClass.h"
#include "engine/core/Strings.h"
#include "engine/core/UserDefaults.h"
#include "support/EngineTestState.h"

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

    void everyKeyHasTextInEveryLanguage()
    {
        QStringList keys;
#define LIST_KEY(key) keys << QString::fromLatin1(#key).remove(QLatin1Char('_'));
        POKER_STRING_KEYS(LIST_KEY)
#undef LIST_KEY
        for (const auto& lang : Language::allCases()) {
            const auto& table = strings_table::table(lang.code);
            for (const QString& key : keys)
                QVERIFY2(!table.value(key).isEmpty(), qPrintable(lang.code + ": " + key));
            QCOMPARE(table.size(), keys.size());
        }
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
        String::setLanguage("xx"); // unknown language reads as English
        QCOMPARE(String::fold(), QStringLiteral("Fold"));
        QCOMPARE(String::clean("LABEL.SOMETHING_NEW"), QStringLiteral("Something new"));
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

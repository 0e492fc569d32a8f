/*
 * Checks how the skin chooser's model turns stored settings into selections and back, and how its
 * static image getters read those settings. Stored values count from 1 while items count from 0,
 * so a table_setting of 3 is item 2. The first call of shared() after a reset loads the choices
 * and seeds missing keys, so a test that needs stored values writes them before that call.
 */
#include "engine/core/Strings.h"
#include "engine/core/UserDefaults.h"
#include "engine/skin/art/SkinImages.h"
#include "engine/skin/Skin.h"
#include "engine/skin/SkinControllerDataSource.h"
#include "support/EngineTestState.h"

#include <QTemporaryDir>
#include <QtTest>

using IndexPath = SkinControllerDataSource::IndexPath;

class TestSkinControllerDataSource : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    // Numbers the settings files (settings1.ini, settings2.ini and so on), so that no test starts
    // with the values another one stored.
    int file_ = 0;

    // Puts the section first, the reverse of IndexPath's own braces, where the item comes first:
    // the path {4, 2} becomes the pair (2, 4).
    static QList<QPair<int, int>> pairs(const QList<IndexPath>& list)
    {
        QList<QPair<int, int>> out;
        for (const auto& ip : list)
            out.append({ip.section, ip.item});
        return out;
    }

private slots:
    void initTestCase() { testsupport::EngineTestState::initTestCase(); }
    void init()
    {
        testsupport::EngineTestState::reset(dir_.filePath(QStringLiteral("settings%1.ini").arg(++file_)));
        // Drops the model of the previous test after the store has been replaced, so the next
        // shared() loads from the new file.
        SkinControllerDataSource::resetShared();
        Skin::shared()->setSkinID(SkinIDs::greenRoom);
    }

    void firstStartSeedsEveryKey()
    {
        auto& model = SkinControllerDataSource::shared();
        QCOMPARE(UserDefaults::value("deck_setting").toInt(), 1);
        QCOMPARE(UserDefaults::value("table_setting").toInt(), 1);
        QCOMPARE(UserDefaults::value("cards_back_setting").toInt(), 1);
        QCOMPARE(UserDefaults::value("background_setting").toInt(), 1);
        // defaultCardSize counts from 0 like an item, hence the added 1 in the stored value.
        QCOMPARE(UserDefaults::value("card_size_setting").toInt(), Skin::current().defaultCardSize + 1);
        const QList<QPair<int, int>> expected{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, Skin::current().defaultCardSize}};
        QCOMPARE(pairs(model.selectedIndexPaths), expected);
        QCOMPARE(model.headerArray.size(), 5);
        QVERIFY(model.headerArray[2].itemCount == SkinImages::cardBackCount());
    }

    void storedChoicesAreKeptAndTextIsReseeded()
    {
        UserDefaults::setValue("table_setting", 3);
        // Text that is no number counts as a missing choice and is replaced by the default 1.
        UserDefaults::setValue("deck_setting", "abc");
        UserDefaults::setValue("card_size_setting", 2);
        auto& model = SkinControllerDataSource::shared();
        QCOMPARE(model.selection(1)->item, 2);
        QCOMPARE(model.selection(4)->item, 1);
        QCOMPARE(UserDefaults::value("deck_setting").toInt(), 1);
        // sections are read in order, and a seeded one takes its place in that order
        const QList<QPair<int, int>> expected{{0, 0}, {1, 2}, {2, 0}, {3, 0}, {4, 1}};
        QCOMPARE(pairs(model.selectedIndexPaths), expected);

        // a later load with every key present writes nothing and yields the same choices
        const auto before = pairs(model.selectedIndexPaths);
        UserDefaults::setValue("background_setting", 4);
        // The value was changed behind the model's back, so it has to load again before the
        // selection follows: stored 4 becomes item 3.
        model.loadSelections();
        QCOMPARE(model.selection(3)->item, 3);
        // Loading again must rebuild the list; appending to it would double the entries.
        QCOMPARE(pairs(model.selectedIndexPaths).size(), before.size());
        QCOMPARE(pairs(model.selectedIndexPaths).first(), qMakePair(0, 0));
    }

    void selectReplacesTheSectionsEntryAtTheEnd()
    {
        auto& model = SkinControllerDataSource::shared();
        // Both paths lie in section 2, the card backs, with items 1 and 4. The second choice must
        // replace the first, move to the end of the list and be stored as 4 + 1 = 5.
        model.select({1, 2});
        model.select({4, 2});
        int sectionTwo = 0;
        for (const auto& ip : model.selectedIndexPaths)
            sectionTwo += ip.section == 2;
        QCOMPARE(sectionTwo, 1);
        QCOMPARE(model.selectedIndexPaths.last(), (IndexPath{4, 2}));
        QCOMPARE(UserDefaults::value("cards_back_setting").toInt(), 5);
        // written through to the file
        QSettings file(UserDefaults::store().fileName(), QSettings::IniFormat);
        QCOMPARE(file.value("cards_back_setting").toInt(), 5);
    }

    void imageGettersFollowTheStoredKeys()
    {
        SkinControllerDataSource::shared();
        UserDefaults::setValue("table_setting", 3);
        UserDefaults::setValue("cards_back_setting", 2);
        // The path means item 2 in section 1, and image names count from 1 as the stored keys do,
        // hence table_3.
        QCOMPARE(SkinHeaderSection::nameForItemAtIP({2, 1}), QStringLiteral("table_3"));
        // the full-size table goes through the skin's own name and falls back to the house art
        QCOMPARE(SkinControllerDataSource::tableImage().cacheKey(), SkinImages::named("table_3").cacheKey());
        QCOMPARE(SkinControllerDataSource::tablePreviewImage().cacheKey(),
                 SkinImages::named("table_3_preview").cacheKey());
        QCOMPARE(SkinControllerDataSource::cardBackImage().cacheKey(),
                 SkinImages::named("card_back_2_preview").cacheKey());
        // a key that names no item gives no image, and a missing key means the first item
        UserDefaults::setValue("table_setting", 99);
        QVERIFY(SkinControllerDataSource::tableImage().isNull());
        // Removing the key differs from storing a bad number: the missing key falls back to item
        // 1, while 99 above gives no image.
        UserDefaults::store().remove("cards_back_setting");
        QCOMPARE(SkinControllerDataSource::cardBackImage().cacheKey(),
                 SkinImages::named("card_back_1_preview").cacheKey());
        QVERIFY(!UserDefaults::value("cards_back_setting").isValid()); // getters write nothing
    }
};

QTEST_MAIN(TestSkinControllerDataSource)
#include "tst_skincontrollerdatasource.moc"

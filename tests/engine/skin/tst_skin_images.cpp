/*
 * Checks the painted artwork that SkinImages hands out: which names exist, how large and how
 * transparent the pictures are, and which must look alike or differ. Pictures are compared in two
 * ways: digest hashes the pixels and so tells whether two pictures look the same, while cacheKey
 * tells whether two calls returned the very same cached pixmap. The current skin is state shared
 * by the whole process, so the test that switches skins selects the house skin again before its
 * last comparisons and before the tests that follow.
 */
#include "engine/protocol/Protocol.h"
#include "engine/skin/Skin.h"
#include "engine/skin/art/SkinImages.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QThread>
#include <QtTest>

class TestSkinImages : public QObject {
    Q_OBJECT

private slots:
    void everyKnownNameIsPainted();
    void namesTheClientLooksUp_data();
    void namesTheClientLooksUp();
    void theRoomsPicturesArePaintedByEverySkin();
    void artNamesAndAddresses_data();
    void artNamesAndAddresses();
    void unknownNamesGiveNull_data();
    void unknownNamesGiveNull();
    void cacheReturnsTheSamePixmap();
    void allFacesDiffer_data();
    void allFacesDiffer();
    void cardFormsAndRanges();
    void switchIsDrawnAtItsSize();
    void viewPaintingsKeepAlphaOnlyWhereSeenThrough_data();
    void viewPaintingsKeepAlphaOnlyWhereSeenThrough();
    void otherThreadsGetNull();
};

// Hashes the pixels, so equal digests mean equal looks even for separately painted pixmaps.
// Premultiplying turns fully transparent pixels to zero, so a colour hidden behind zero alpha
// cannot make two pictures differ. At four bytes a pixel the scan lines carry no padding that
// could add stray bytes. Null pixmaps hash as empty data and so all share one digest.
static QByteArray digest(const QPixmap& pm)
{
    const QImage img = pm.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return QCryptographicHash::hash(QByteArrayView(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes()),
                                    QCryptographicHash::Sha1);
}

// Samples every second pixel in both directions and stops at the first one that is not fully
// transparent. A null pixmap has no rows to visit and counts as blank.
static bool hasInk(const QPixmap& pm)
{
    const QImage img = pm.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2)
            if (qAlpha(img.pixel(x, y)) > 0)
                return true;
    return false;
}

void TestSkinImages::everyKnownNameIsPainted()
{
    const QStringList names = SkinImages::knownNames();
    QVERIFY(names.size() > 300);
    // A name listed twice would shrink the set and make the two sizes differ.
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
    for (const QString& name : names) {
        const QPixmap pm = SkinImages::named(name);
        QVERIFY2(!pm.isNull(), qPrintable(name));
        // The ratio has to be set on the pixmap itself, or the logical size read next would be
        // wrong by that factor.
        QCOMPARE(pm.devicePixelRatio(), SkinImages::pixelRatio());
        const QSizeF logical = pm.deviceIndependentSize();
        // The bounds are in logical units, so they hold at any screen scale: a card of 100 by 140
        // pixels at ratio 2 counts as 50 by 70.
        QVERIFY2(logical.width() >= 12 && logical.height() >= 12 && logical.width() <= 1200 && logical.height() <= 1200,
                 qPrintable(name));
        QVERIFY2(hasInk(pm), qPrintable(name + QStringLiteral(" is blank")));
    }
}

// Names read elsewhere in the client, straight or built from an index.
void TestSkinImages::namesTheClientLooksUp_data()
{
    QTest::addColumn<QString>("name");
    // Each literal serves both as the row's label and as its data, so a failure names the image
    // that is missing.
    for (const char* n : {"ctaMain", "ctaAccent", "ctaSide", "ctaCancel", "ctaSelected", "cta", "switchOn", "switchOff",
                          "defaultAvatar", "default_avatar", "avatar_player", "macTakeASeat", "take_a_seat",
                          "player_frame_default", "macPlayerFrameActive", "macDealer", "note", "note_0", "note_12",
                          "dealer_1", "dealer_21", "theme_snow_overlay_4_christmas", "login_checkbox_on",
                          "login_checkbox_off", "card_back_1", "card_back_4", "s11_1", "spin_logo", "spin_slot_frame_2",
                          "spin_rays", "players_0_9", "players_9_9", "players_0_2", "table_logo", "r2t_on", "r2t_off",
                          "btc_icon", "eth_icon", "info", "table_4", "table_4_preview", "background_1_preview",
                          "deck_2_preview", "theme_mockup_christmas", "chip_1000", "avatar_12",
                          "custom_lobby_preview_table", "custom_lobby_preview_player", "card_As", "card_Td_big",
                          "card4_2c_preview"})
        QTest::newRow(n) << QString::fromLatin1(n);
}

void TestSkinImages::namesTheClientLooksUp()
{
    QFETCH(QString, name);
    // Being listed and being painted are checked apart: a name that is painted but not listed
    // would escape everyKnownNameIsPainted.
    QVERIFY(SkinImages::knownNames().contains(name));
    QVERIFY(!SkinImages::named(name).isNull());
}

// The local room names its dealers and banners by the skin's art: every skin paints each of
// them, in its own felt and trim.
void TestSkinImages::theRoomsPicturesArePaintedByEverySkin()
{
    QFile file(QStringLiteral(":/room/seed.json"));
    // The seed is read from the Qt resources, so the test binary must have that resource linked
    // in.
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject seed = QJsonDocument::fromJson(file.readAll()).object();
    QStringList names;
    // A key missing from an entry reads as an empty string, which isArtName rejects further down,
    // so gaps in the seed do not pass unnoticed.
    for (const auto& v : seed.value(QStringLiteral("dealers")).toArray())
        names << v[QStringLiteral("picture")].toString() << v[QStringLiteral("strippedPicture")].toString();
    for (const auto& v : seed.value(QStringLiteral("banners")).toArray())
        names << v[QStringLiteral("imageURL")].toString();
    // Guards against a seed that fails to parse: the list would then be empty and the loops below
    // would check nothing.
    QVERIFY(names.size() >= 10);
    // Maps each name to the digests seen for it, one per skin. A picture that is the same in two
    // skins adds its digest once, leaving two entries instead of three. A name used twice in the
    // seed does no harm, because it yields the same digest again within a skin.
    QHash<QString, QSet<QByteArray>> looks;
    for (const int skin : {SkinIDs::royalFlushClub, SkinIDs::greenRoom, SkinIDs::blueFelt}) {
        // The skin must be set before the lookup, since named takes no skin and paints for the
        // current one.
        Skin::shared()->setSkinID(skin);
        for (const QString& name : names) {
            QVERIFY2(SkinImages::isArtName(name), qPrintable(name));
            const QPixmap pm = SkinImages::named(name);
            QVERIFY2(!pm.isNull() && hasInk(pm), qPrintable(QStringLiteral("%1 in skin %2").arg(name).arg(skin)));
            looks[name].insert(digest(pm));
        }
    }
    // The dealer comparisons below must all be made in one skin, or a difference in felt or trim
    // could pass for a difference between dealers.
    Skin::shared()->setSkinID(SkinIDs::house);
    for (auto it = looks.cbegin(); it != looks.cend(); ++it)
        QVERIFY2(it.value().size() == 3, qPrintable(it.key() + QStringLiteral(" looks the same in two skins")));
    // Two dealers and the same dealer in shirt sleeves are three pictures.
    const QByteArray first = digest(SkinImages::named(QStringLiteral("table_dealer_1")));
    QVERIFY(first != digest(SkinImages::named(QStringLiteral("table_dealer_1_casual"))));
    QVERIFY(first != digest(SkinImages::named(QStringLiteral("table_dealer_2"))));
}

void TestSkinImages::artNamesAndAddresses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isArt");
    QTest::newRow("art") << "table_dealer_1" << true;
    QTest::newRow("camel case") << "ctaMain" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("web address") << "https://images.example.com/d.png" << false;
    // There is no slash here, so the colon alone has to be enough to tell an address from an art
    // name.
    QTest::newRow("scheme only") << "file:ctaMain" << false;
    QTest::newRow("path") << "../ctaMain" << false;
    QTest::newRow("space") << "cta Main" << false;
    QTest::newRow("not ASCII") << "café" << false;
}

void TestSkinImages::artNamesAndAddresses()
{
    QFETCH(QString, text);
    QFETCH(bool, isArt);
    QCOMPARE(SkinImages::isArtName(text), isArt);
}

void TestSkinImages::unknownNamesGiveNull_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << QString();
    QTest::newRow("unknown") << QStringLiteral("no_such_image");
    // The numbered rows sit just outside a range whose edge is in namesTheClientLooksUp: note_12
    // and dealer_21 exist, note_13 and dealer_22 do not.
    QTest::newRow("note past the tags") << QStringLiteral("note_13");
    QTest::newRow("dealer frame 22") << QStringLiteral("dealer_22");
    QTest::newRow("card back 0") << QStringLiteral("card_back_0");
    // Ranks run from 2 to 14 with the ace as 14, so 1 is no second way to write an ace.
    QTest::newRow("bad rank") << QStringLiteral("card_1s");
    QTest::newRow("case matters") << QStringLiteral("CTAMAIN");
    // The first number counts players and the second seats: players_9_9 is a full table and
    // exists, while seven players at six seats cannot.
    QTest::newRow("more players than seats") << QStringLiteral("players_7_6");
    QTest::newRow("path") << QStringLiteral("../ctaMain");
}

void TestSkinImages::unknownNamesGiveNull()
{
    QFETCH(QString, name);
    QVERIFY(SkinImages::named(name).isNull());
}

// Equal cache keys prove that the named lookup and the typed getters share one cache entry, which
// equal pixels alone would not. Rank 14 with suit 3 is the ace of spades, card_As, when form and
// deck are left at their defaults.
void TestSkinImages::cacheReturnsTheSamePixmap()
{
    const QPixmap a = SkinImages::named(QStringLiteral("ctaMain"));
    const QPixmap b = SkinImages::ctaMain();
    QCOMPARE(a.cacheKey(), b.cacheKey());
    QCOMPARE(SkinImages::card(14, 3).cacheKey(), SkinImages::named(QStringLiteral("card_As")).cacheKey());
    QCOMPARE(SkinImages::cardBack(2).cacheKey(), SkinImages::named(QStringLiteral("card_back_2")).cacheKey());
    QVERIFY(a.cacheKey() != SkinImages::ctaAccent().cacheKey());
}

void TestSkinImages::allFacesDiffer_data()
{
    QTest::addColumn<int>("deck");
    QTest::addColumn<SkinImages::CardForm>("form");
    QTest::newRow("classic normal") << 1 << SkinImages::CardForm::Normal;
    QTest::newRow("classic big") << 1 << SkinImages::CardForm::Big;
    QTest::newRow("classic preview") << 1 << SkinImages::CardForm::Preview;
    QTest::newRow("four colours normal") << 2 << SkinImages::CardForm::Normal;
    QTest::newRow("four colours preview") << 2 << SkinImages::CardForm::Preview;
}

void TestSkinImages::allFacesDiffer()
{
    QFETCH(int, deck);
    QFETCH(SkinImages::CardForm, form);
    QSet<QByteArray> seen;
    // Four suits of thirteen ranks make 52 cards. Any two faces that look alike fall together in
    // the set and bring its size below 52.
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 2; rank <= 14; ++rank) {
            const QPixmap pm = SkinImages::card(rank, suit, form, deck);
            QVERIFY(!pm.isNull());
            seen.insert(digest(pm));
        }
    QCOMPARE(seen.size(), 52);
    // Backs are taken in the same form as the faces, so a mere difference in size cannot hide a
    // back that looks like a face.
    for (int b = 1; b <= SkinImages::cardBackCount(); ++b)
        QVERIFY(!seen.contains(digest(SkinImages::cardBack(b, form))));
}

void TestSkinImages::cardFormsAndRanges()
{
    // The three forms keep one shape: Big is 1.4 times Normal (70 by 98) and Preview 0.6 times (30
    // by 42).
    QCOMPARE(SkinImages::card(14, 3, SkinImages::CardForm::Normal).deviceIndependentSize(), QSizeF(50, 70));
    QCOMPARE(SkinImages::card(14, 3, SkinImages::CardForm::Big).deviceIndependentSize(), QSizeF(70, 98));
    QCOMPARE(SkinImages::card(14, 3, SkinImages::CardForm::Preview).deviceIndependentSize(), QSizeF(30, 42));
    QCOMPARE(SkinImages::card(14, 3).size(), (QSizeF(50, 70) * SkinImages::pixelRatio()).toSize()); // the screen's pixels
    // Rank 10 is written T, suit 1 is d and suit 3 is s. Deck 2 changes the prefix to card4, and
    // the form is added as a suffix.
    QCOMPARE(SkinImages::cardName(10, 1), QStringLiteral("card_Td"));
    QCOMPARE(SkinImages::cardName(14, 3, SkinImages::CardForm::Big, 2), QStringLiteral("card4_As_big"));
    // The two decks differ only where the colours do.
    QVERIFY(digest(SkinImages::card(5, 0, SkinImages::CardForm::Normal, 1)) != digest(SkinImages::card(5, 0, SkinImages::CardForm::Normal, 2)));
    // Suit 2 keeps its colour in both decks, so its faces must match pixel for pixel, while suit 0
    // above must change.
    QCOMPARE(digest(SkinImages::card(5, 2, SkinImages::CardForm::Normal, 1)), digest(SkinImages::card(5, 2, SkinImages::CardForm::Normal, 2)));
    QVERIFY(SkinImages::cardBackCount() >= 4);
    // Backs are numbered from 1, so both 0 and the count plus one fall outside.
    QVERIFY(SkinImages::cardBack(SkinImages::cardBackCount() + 1).isNull());
    QVERIFY(SkinImages::cardBack(0).isNull());
    // Each triple breaks a single limit: rank 1 or 15, suit -1 or 4, deck 0 or 3. The picture and
    // the name must refuse the same input, the one with null and the other with an empty string.
    for (const auto& [rank, suit, deck] : {std::tuple {1, 0, 1}, {15, 0, 1}, {2, -1, 1}, {2, 4, 1}, {2, 0, 0}, {2, 0, 3}}) {
        QVERIFY(SkinImages::card(rank, suit, SkinImages::CardForm::Normal, deck).isNull());
        QVERIFY(SkinImages::cardName(rank, suit, SkinImages::CardForm::Normal, deck).isEmpty());
    }
}

void TestSkinImages::switchIsDrawnAtItsSize()
{
    QCOMPARE(SkinImages::switchOn().deviceIndependentSize(), QSizeF(42, 27));
    QCOMPARE(SkinImages::switchOff().deviceIndependentSize(), QSizeF(42, 27));
    QVERIFY(digest(SkinImages::switchOn()) != digest(SkinImages::switchOff()));
    // The dealer animation moves: its frames are not all the same.
    QSet<QByteArray> frames;
    // Frames may repeat within the 21, so only more than five distinct ones are asked for.
    for (int i = 1; i <= 21; ++i)
        frames.insert(digest(SkinImages::named(QStringLiteral("dealer_%1").arg(i))));
    QVERIFY(frames.size() > 5);
}

void TestSkinImages::viewPaintingsKeepAlphaOnlyWhereSeenThrough_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSizeF>("view");
    // The aspect mode travels as a plain int and is cast back to Qt::AspectRatioMode in the test.
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("seenThrough");
    QTest::newRow("backdrop filling its view") << QStringLiteral("macLoginBg") << QSizeF(300, 320)
                                               << int(Qt::KeepAspectRatioByExpanding) << false;
    QTest::newRow("logo fitted into a square") << QStringLiteral("loginLogo") << QSizeF(100, 100)
                                               << int(Qt::KeepAspectRatio) << true;
    QTest::newRow("chip filling its view") << QStringLiteral("chip_25") << QSizeF(30, 30)
                                           << int(Qt::KeepAspectRatioByExpanding) << true;
}

// A painting with no transparent pixel comes without alpha (the view shows it as it is, no opaque
// copy made); one with transparent pixels keeps them. Either way, exactly the view's pixels.
void TestSkinImages::viewPaintingsKeepAlphaOnlyWhereSeenThrough()
{
    QFETCH(QString, name);
    QFETCH(QSizeF, view);
    QFETCH(int, mode);
    QFETCH(bool, seenThrough);
    const QPixmap painting = SkinImages::namedForView(name, view, 1.5, Qt::AspectRatioMode(mode));
    // The view size is logical and 1.5 is the screen ratio, so a view of 300 by 320 must come back
    // as 450 by 480 pixels, whatever the shape of the artwork.
    QCOMPARE(painting.size(), (view * 1.5).toSize());
    QCOMPARE(painting.hasAlphaChannel(), seenThrough);
    const QImage pixels = painting.toImage().convertToFormat(QImage::Format_ARGB32);
    // Converting to ARGB32 gives opaque pictures an alpha of 255, so the corner can be read in
    // both cases. It must agree with the channel flag: an alpha channel over an opaque corner
    // fails.
    QCOMPARE(qAlpha(pixels.pixel(0, 0)) < 255, seenThrough);
    // A repeated request with the same size, ratio and mode must come from the cache and not be
    // painted again.
    QCOMPARE(SkinImages::namedForView(name, view, 1.5, Qt::AspectRatioMode(mode)).cacheKey(), painting.cacheKey());
}

// Pixmaps are GUI-thread objects: a worker asking for an image gets none instead of a broken one.
void TestSkinImages::otherThreadsGetNull()
{
    bool workerGotNull = false;
    // The lambda writes to a local by reference, so the result may be read only after wait has
    // returned true and the worker is done.
    QThread* worker = QThread::create([&] { workerGotNull = SkinImages::named(QStringLiteral("chip_25")).isNull(); });
    worker->start();
    QVERIFY(worker->wait(5000));
    delete worker;
    QVERIFY(workerGotNull);
    // The same name still works on the GUI thread, so the null came from the thread and not from
    // the name.
    QVERIFY(!SkinImages::named(QStringLiteral("chip_25")).isNull());
}

// Creates the GUI application object that QPixmap needs before it runs the slots.
QTEST_MAIN(TestSkinImages)
#include "tst_skin_images.moc"

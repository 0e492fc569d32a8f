// Each skin paints its own felt, trim, card backs, room backdrop and logo; card faces and the
// other artwork are shared. Also the seat artwork by player and the card faces of the engine's
// cards. The login backdrops with their logos go to /tmp/skin_login_<skin>.png.

#include "engine/protocol/Protocol.h"
#include "engine/core/UserDefaults.h"
#include "engine/skin/Skin.h"
#include "engine/skin/SkinHeaderSection.h"
#include "engine/skin/art/SkinImages.h"
#include "engine/table/Card.h"
#include "engine/table/Player.h"

#include <QCryptographicHash>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Two pixmaps get the same digest when their pixels match, even if they were painted separately
// for different skins. Premultiplied alpha keeps invisible colour under transparent pixels out of
// the hash.
QByteArray digest(const QPixmap& pm)
{
    const QImage img = pm.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return QCryptographicHash::hash(QByteArrayView(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes()),
                                    QCryptographicHash::Sha1);
}

// Leaves the given skin selected when it returns. Callers that go on to use SkinImages must set
// the skin they want, and cleanup restores the house skin after each test.
QByteArray digestIn(int skin, const QString& name)
{
    Skin::shared()->setSkinID(skin);
    return digest(SkinImages::named(name));
}

// The mean colour of an image, to tell a skin's hue.
QColor meanColour(const QPixmap& pm)
{
    // Reads every third pixel in both directions, about one in nine, which is enough for a mean.
    const QImage img = pm.toImage().convertToFormat(QImage::Format_ARGB32);
    double r = 0, g = 0, b = 0, n = 0;
    for (int y = 0; y < img.height(); y += 3)
        for (int x = 0; x < img.width(); x += 3) {
            const QRgb p = img.pixel(x, y);
            // Transparent and half-transparent pixels, such as soft edges and shadows, are left
            // out so that they do not pull the mean away from the painted surface.
            if (qAlpha(p) < 200)
                continue;
            r += qRed(p);
            g += qGreen(p);
            b += qBlue(p);
            ++n;
        }
    // With no pixel solid enough the result is an invalid colour whose channels are all 0, so the
    // strict comparisons in feltAndBackdropFollowThePalette fail instead of passing by accident.
    return n > 0 ? QColor(int(r / n), int(g / n), int(b / n)) : QColor();
}
} // namespace

// The tests share two pieces of process-wide state, the current skin and the stored settings. The
// settings are moved to a temporary file once, before the first test. The skin is reset after each
// test function and each data row, also when a check has failed.
class TestSkinLooks : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        // This must come before anything is stored, so that the deck choices written by
        // cardFacesFromTheEngine land in the temporary directory.
        UserDefaults::setPath(dir_.filePath(QStringLiteral("settings.ini")));
    }
    void cleanup() { Skin::shared()->setSkinID(SkinIDs::house); }

    void skinsPaintTheirOwnLook_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* n : {"table_1", "table_1_preview", "background_1", "card_back_1", "card_back_1_big", "macLoginBg",
                              "loginLogo", "lobbyLogo", "table_logo", "player_frame_active", "macAvatarTakeASeat",
                              "theme_mockup_default", "dealer_1"})
            QTest::newRow(n) << QString::fromLatin1(n);
    }
    void skinsPaintTheirOwnLook()
    {
        QFETCH(QString, name);
        // The three lookups run in the order written, and each switches the skin before it paints.
        const QByteArray royal = digestIn(SkinIDs::royalFlushClub, name), house = digestIn(SkinIDs::greenRoom, name),
                         blue = digestIn(SkinIDs::blueFelt, name);
        QVERIFY(!house.isEmpty());
        // All three pairs are compared, since two skins can each differ from a third and still be
        // equal to one another.
        QVERIFY(royal != house);
        QVERIFY(blue != house);
        QVERIFY(royal != blue);
        // Within a skin the image is painted once.
        Skin::shared()->setSkinID(SkinIDs::blueFelt);
        // Equal cache keys show that the second lookup returned the stored pixmap, not a new
        // painting with the same pixels.
        QCOMPARE(SkinImages::named(name).cacheKey(), SkinImages::named(name).cacheKey());
    }

    void sharedArtworkIsTheSame_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* n : {"card_As", "card_Td_big", "chip", "note_3", "macProMark", "target"})
            QTest::newRow(n) << QString::fromLatin1(n);
    }
    void sharedArtworkIsTheSame()
    {
        QFETCH(QString, name);
        // C++ does not fix which argument is evaluated first, but that does not matter here
        // because digestIn sets its own skin each time.
        QCOMPARE(digestIn(SkinIDs::royalFlushClub, name), digestIn(SkinIDs::greenRoom, name));
        QCOMPARE(digestIn(SkinIDs::blueFelt, name), digestIn(SkinIDs::greenRoom, name));
    }

    // Blue Felt Poker is blue where the house skin is green, at a glance.
    void feltAndBackdropFollowThePalette_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("felt") << QStringLiteral("table_1");
        QTest::newRow("login backdrop") << QStringLiteral("macLoginBg");
        QTest::newRow("card back") << QStringLiteral("card_back_1_big");
    }
    void feltAndBackdropFollowThePalette()
    {
        QFETCH(QString, name);
        Skin::shared()->setSkinID(SkinIDs::blueFelt);
        // The mean is taken before the next switch, because named paints for whichever skin is
        // current at the call.
        const QColor blue = meanColour(SkinImages::named(name));
        Skin::shared()->setSkinID(SkinIDs::greenRoom);
        const QColor house = meanColour(SkinImages::named(name));
        Skin::shared()->setSkinID(SkinIDs::royalFlushClub);
        const QColor royal = meanColour(SkinImages::named(name));
        // On failure the message shows the mean colour as #rrggbb, which tells how far the hue is
        // off.
        QVERIFY2(blue.blue() > blue.green() && blue.blue() > blue.red(), qPrintable(blue.name()));
        if (name != QLatin1String("card_back_1_big")) // the house back is red on the green felt
            QVERIFY2(house.green() > house.red() && house.green() > house.blue(), qPrintable(house.name()));
        // Red is only compared with blue here, so a warm tone with a good deal of green also
        // passes.
        QVERIFY2(royal.red() > royal.blue(), qPrintable(royal.name()));
    }

    void loginScreens()
    {
        // Runs over the configured IDs, so a skin added to that list gets its sheet without a
        // change here.
        for (int skin : SkinConfig::knownIDs()) {
            Skin::shared()->setSkinID(skin);
            const QPixmap backdrop = SkinImages::macLoginBg();
            const QPixmap logo = SkinImages::loginLogo();
            // A new QImage holds undefined pixels, so the backdrop has to be drawn first and over
            // the full sheet. The sheet is in logical units: the target rectangles use logical
            // sizes, while the source rectangles cover the pixmaps' device pixels.
            QImage sheet(backdrop.deviceIndependentSize().toSize(), QImage::Format_ARGB32);
            QPainter p(&sheet);
            p.drawPixmap(QRectF(QPointF(0, 0), backdrop.deviceIndependentSize()), backdrop, QRectF(backdrop.rect()));
            const QSizeF ls = logo.deviceIndependentSize();
            // Centres the logo across the sheet with its top at 120: on a sheet 300 wide, a logo
            // 100 wide starts at x = 100.
            p.drawPixmap(QRectF(QPointF((sheet.width() - ls.width()) / 2, 120), ls), logo, QRectF(logo.rect()));
            // The painter must let go of the image before it is saved.
            p.end();
            QVERIFY(sheet.save(QStringLiteral("/tmp/skin_login_%1.png").arg(skin)));
        }
    }

    void seatArtworkByPlayer_data()
    {
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("folded");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("name");
        // Acting is looked at first, then folding or a non-zero status. With active and folded
        // both true the frame is the active one, while status 1 or 2 gives the folded frame to a
        // player who has not folded.
        QTest::newRow("playing") << false << false << 0 << "player_frame_default";
        QTest::newRow("to act") << true << false << 0 << "player_frame_active";
        QTest::newRow("folded") << false << true << 0 << "player_frame_folded";
        QTest::newRow("sitting out") << false << false << 1 << "player_frame_folded";
        QTest::newRow("disconnected") << false << false << 2 << "player_frame_folded";
        QTest::newRow("acting beats folded") << true << true << 0 << "player_frame_active";
    }
    void seatArtworkByPlayer()
    {
        QFETCH(bool, active);
        QFETCH(bool, folded);
        QFETCH(int, status);
        QFETCH(QString, name);
        Player p;
        p.playerID = 5;
        p.isFolded = folded;
        p.status = status;
        QCOMPARE(Player::backgroundImageNameFor(p, active), name);
        // The name alone is not enough: it must also be one that SkinImages can paint, or the seat
        // would have no frame.
        QVERIFY(!SkinImages::named(name).isNull());
    }

    void cardFacesFromTheEngine()
    {
        // The text As stands for rank 14 and suit 3, the numbers SkinImages::card takes. The first
        // comparisons expect the classic deck and so rely on no other deck_setting having been
        // stored by an earlier test.
        const Card ace = Card::fromText(QStringLiteral("As"));
        QCOMPARE(ace.image(false).cacheKey(), SkinImages::card(14, 3).cacheKey());
        QCOMPARE(ace.image(true).cacheKey(), SkinImages::card(14, 3, SkinImages::CardForm::Big).cacheKey());
        QCOMPARE(ace.previewImage().cacheKey(), SkinImages::card(14, 3, SkinImages::CardForm::Preview).cacheKey());
        QVERIFY(Card().image(true).isNull()); // face down: the views show the chosen back
        UserDefaults::setValue(QStringLiteral("deck_setting"), 2); // the four-colour deck
        // The same const card now gives another picture, so the deck is looked up at each call and
        // not kept in the card.
        QCOMPARE(ace.image(false).cacheKey(), SkinImages::card(14, 3, SkinImages::CardForm::Normal, 2).cacheKey());
        UserDefaults::setValue(QStringLiteral("deck_setting"), 9); // no such deck: the classic one
        QCOMPARE(ace.image(false).cacheKey(), SkinImages::card(14, 3).cacheKey());
    }

private:
    // Removes the directory and the settings file in it when the test object is destroyed, so it
    // has to live as long as the tests.
    QTemporaryDir dir_;
};

QTEST_MAIN(TestSkinLooks)
#include "tst_skin_looks.moc"

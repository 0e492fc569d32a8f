/*
 * Checks the image views and the loader they share by driving them directly and then looking at
 * public state, painted pixels, request counts and repaint counts. Downloads go to a small HTTP
 * server inside the test process, so an address under its base makes the full trip from view
 * through loader to socket and back. Paint tests either grab a view into an image and read its
 * pixels, or count the paint events of a shown window after the event queue has been run. The
 * loader and the server outlive the single tests, so the tests compare their counters with a value
 * taken just before the step under test.
 */
#include "engine/skin/art/SkinImages.h"
#include "widgets/ImageLoader.h"
#include "widgets/ImageViews.h"

#include <QBuffer>
#include <QLoggingCategory>
#include <QPainter>
#include <QPainterPath>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <memory>

namespace {

// Each call makes a new pixmap with its own cache key. Tests compare these keys to tell that a
// view shows this very picture, not merely one of the same colour.
QPixmap solid(const QColor& c, QSize size = QSize(8, 8))
{
    QPixmap p(size);
    p.fill(c);
    return p;
}

// Encodes in memory: the buffer writes straight into bytes, which therefore holds the whole PNG
// once save() returns.
QByteArray png(const QColor& c, QSize size)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    solid(c, size).toImage().save(&buffer, "PNG");
    return bytes;
}

// A tiny image server on loopback: paths under /ok/ answer a red PNG, everything else 404.
class ImageServer {
public:
    ImageServer()
    {
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            // One newConnection signal may stand for several waiting connections, so the queue is
            // emptied each time.
            while (QTcpSocket* s = server.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    // A request may arrive in pieces. They are gathered per socket until the blank
                    // line that ends the HTTP headers is there; until then nothing is answered.
                    buffer[s] += s->readAll();
                    if (!buffer[s].contains("\r\n\r\n"))
                        return;
                    const QByteArray line = buffer[s].left(buffer[s].indexOf("\r\n"));
                    buffer.remove(s); // one request per connection; the address may be reused
                    // From "GET /ok/banner.png HTTP/1.1" this takes the second word,
                    // "/ok/banner.png". value(1) gives an empty array when there is no second
                    // word, where at(1) would assert.
                    const QByteArray path = line.split(' ').value(1);
                    // The path is recorded before the reply is written. A test that waits for this
                    // list to grow knows that the request has arrived, not that the view has
                    // already handled the answer.
                    paths.append(QString::fromLatin1(path));
                    QByteArray reply;
                    // The second prefix serves the avatar tests: the name "ok_alice.png" is asked
                    // for as "/avatar/ok_alice.png" and succeeds, while "ghost" becomes
                    // "/avatar/ghost" and gets the 404.
                    if (path.startsWith("/ok/") || path.startsWith("/avatar/ok")) {
                        // 40 by 20 differs from the 8 by 8 default of solid(), so a test can
                        // recognise the downloaded picture by its size alone.
                        const QByteArray body = png(Qt::red, QSize(40, 20));
                        reply = "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: "
                            + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
                    } else {
                        reply = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
                    }
                    s->write(reply);
                    // disconnectFromHost() first lets the bytes still waiting be sent and closes
                    // after that, so the reply is not cut short.
                    s->disconnectFromHost();
                });
                // The signal comes from the socket itself, so the socket must not be deleted
                // inside the handler; deleteLater() waits for the event loop.
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
        // No port is given, so the system picks a free one and base() reads it back. Test runs
        // side by side do not collide.
        server.listen(QHostAddress::LocalHost);
    }
    // Ends in a slash: tests append a path such as "ok/banner.png" without a leading one.
    QString base() const { return QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort()); }

    QTcpServer server;
    QHash<QTcpSocket*, QByteArray> buffer;
    QStringList paths;
};

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject {
public:
    int paints = 0;
    // Returning false lets the event go on to the widget, so counting does not keep it from
    // painting.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills a table first, and the
// slot of the same name without the ending then runs once for each row, reading its values with
// QFETCH.
class TestImageViews : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A server that failed to listen would show up later only as timeouts in the download
        // tests, so it is checked first.
        QVERIFY(server_.server.isListening());
        // The failed-load lines are info lines of a quiet category; these tests expect them.
        QLoggingCategory::setFilterRules(QStringLiteral("poker.widgets.info=true"));
    }
    // Qt Test calls this before every test function and every data row. The loader is shared, so
    // without it a picture or a failure remembered from one test could decide the outcome of
    // another.
    void init() { ImageLoader::shared()->clearMemory(); }

    void frameLoopShowsFramesInTurnAndStopsOnImage()
    {
        AspectFitImage view;
        const QList<QPixmap> frames{solid(Qt::red), solid(Qt::green), solid(Qt::blue)};
        view.loopingImages = frames;
        view.setShouldLoop(true);
        // The first frame shows within this call, without waiting for a timer step, so the next
        // line can check it at once.
        view.startLooping();
        QCOMPARE(view.contents().cacheKey(), frames[0].cacheKey());
        // The index names the frame to show next, not the one on view: with frame 0 showing it is
        // already 1.
        QCOMPARE(view.loopingIndex, 1);
        QTRY_COMPARE_WITH_TIMEOUT(view.contents().cacheKey(), frames[1].cacheKey(), 1000);
        QTRY_COMPARE_WITH_TIMEOUT(view.contents().cacheKey(), frames[2].cacheKey(), 1000);
        QTRY_COMPARE_WITH_TIMEOUT(view.contents().cacheKey(), frames[0].cacheKey(), 1000); // wraps round

        const QPixmap still = solid(Qt::yellow);
        // Setting a still image ends the loop as well: shouldLoop() turns false and no later frame
        // may replace the picture.
        view.setImage(still);
        QVERIFY(!view.shouldLoop());
        QCOMPARE(view.contents().cacheKey(), still.cacheKey());
        QTest::qWait(250); // the pending step does nothing
        QCOMPARE(view.contents().cacheKey(), still.cacheKey());
    }

    // In each row the index names no frame: 0 in an empty list, 5 in a list of two, and -1. The
    // loop has to end instead of reading outside the list.
    void frameLoopEndsOnEmptyOrShortenedList_data()
    {
        QTest::addColumn<int>("frames");
        QTest::addColumn<int>("index");
        QTest::newRow("empty list") << 0 << 0;
        QTest::newRow("index beyond a shorter list") << 2 << 5;
        QTest::newRow("negative index") << 2 << -1;
    }
    // The view starts with a white still image and the frames are red, so the pixel check shows
    // that ending the loop left the old contents in place.
    void frameLoopEndsOnEmptyOrShortenedList()
    {
        QFETCH(int, frames);
        QFETCH(int, index);
        AspectFitImage view(solid(Qt::white));
        for (int i = 0; i < frames; ++i)
            view.loopingImages.append(solid(Qt::red));
        // The list and the index are public and can be changed apart from each other, which is how
        // an index that no longer fits the list comes about.
        view.loopingIndex = index;
        view.setShouldLoop(true);
        view.startLooping();
        QVERIFY(!view.shouldLoop());
        QCOMPARE(view.contents().toImage().pixelColor(0, 0), QColor(Qt::white));
    }

    void cachedImageShowsAtOnceAndEndsTheLoop()
    {
        AspectFitImage view;
        const QPixmap cached = solid(Qt::magenta);
        // Puts the picture into the loader under this address beforehand, so the load below is
        // answered from memory and the host is not contacted.
        ImageLoader::shared()->storeImage(QStringLiteral("https://images.example/banner.png"), cached);
        view.loopingImages = {solid(Qt::red)};
        view.setShouldLoop(true);
        view.startLooping();
        const int before = ImageLoader::shared()->requestCount();
        view.loadImage(QStringLiteral("https://images.example/banner.png"));
        // No waiting here: a remembered picture must show before loadImage() returns. It also
        // becomes the still image, which a picture that had to be downloaded does not.
        QCOMPARE(view.contents().cacheKey(), cached.cacheKey());
        QCOMPARE(view.image().cacheKey(), cached.cacheKey());
        QVERIFY(!view.shouldLoop());
        QCOMPARE(ImageLoader::shared()->requestCount(), before);
    }

    void downloadShowsImageAndFailureKeepsContents()
    {
        AspectFitImage view(solid(Qt::white));
        view.loadImage(server_.base() + QStringLiteral("ok/banner.png"));
        // The view starts at 8 by 8, so a size of 40 by 20 can only mean that the server's picture
        // has arrived.
        QTRY_VERIFY_WITH_TIMEOUT(view.contents().size() == QSize(40, 20), 5000);
        QCOMPARE(view.contents().toImage().pixelColor(1, 1), QColor(Qt::red));
        QVERIFY(view.image().isNull()); // a download does not become the still image

        AspectFitImage failing(solid(Qt::white));
        const QString address = server_.base() + QStringLiteral("missing.png");
        // ignoreMessage() also demands the message: the test fails if no matching line is logged.
        // The expectations must be in place before the load that causes them.
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^\\[Error\\]: .+")));
        QTest::ignoreMessage(QtInfoMsg, qPrintable(QStringLiteral("Failed to load image with name: ") + address));
        // The server is shared by the tests, so only growth from this count is meaningful.
        const int served = int(server_.paths.size());
        failing.loadImage(address);
        // Waits until the request has reached the server; the short wait after it gives the 404
        // time to travel back and be handled before the contents are checked.
        QTRY_COMPARE_WITH_TIMEOUT(int(server_.paths.size()), served + 1, 5000);
        QTest::qWait(50);
        QCOMPARE(failing.contents().toImage().pixelColor(0, 0), QColor(Qt::white));
    }

    // Each row is an address without an http or https scheme, including a relative one and an
    // empty one. All must be refused before a request is made.
    void onlyHttpAndHttpsAreFetched_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd");
        QTest::newRow("data") << QStringLiteral("data:image/png;base64,AAAA");
        QTest::newRow("qrc") << QStringLiteral("qrc:/images/logo.png");
        QTest::newRow("ftp") << QStringLiteral("ftp://127.0.0.1/x.png");
        QTest::newRow("no scheme") << QStringLiteral("images/logo.png");
        QTest::newRow("empty") << QString();
    }
    void onlyHttpAndHttpsAreFetched()
    {
        QFETCH(QString, address);
        AspectFitImage view(solid(Qt::white));
        const int before = ImageLoader::shared()->requestCount();
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^\\[Error\\]: .+")));
        // The text must match exactly, with the address as it was given. For the empty row the
        // line ends right after the colon and space.
        QTest::ignoreMessage(QtInfoMsg, qPrintable(QStringLiteral("Failed to load image with name: ") + address));
        view.loadImage(address);
        // Runs the event loop briefly, so work that was only queued by loadImage() also happens
        // before the request count is read.
        QTest::qWait(20);
        // An unchanged count tells a refusal from a fetch that was tried and failed, which would
        // also leave the white picture and log a failure.
        QCOMPARE(ImageLoader::shared()->requestCount(), before);
        QCOMPARE(view.contents().toImage().pixelColor(0, 0), QColor(Qt::white));
    }

    void avatarAddresses_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected"); // empty: refused
        const QString base = QStringLiteral("https://img.room.example/");
        QTest::newRow("bare name") << QStringLiteral("alice.png") << base + QStringLiteral("avatar/alice.png");
        // Containing the word "avatar" does not make a name an address: it still goes below the
        // avatar/ folder like any other bare name.
        QTest::newRow("bare name containing avatar")
            << QStringLiteral("avatar_5.png") << base + QStringLiteral("avatar/avatar_5.png");
        // In a bare name, "?" and "=" belong to the name and must not start a query, so they
        // become %3F and %3D, and the space becomes %20.
        QTest::newRow("space and query encoded")
            << QStringLiteral("a b?x=1") << base + QStringLiteral("avatar/a%20b%3Fx%3D1");
        QTest::newRow("full https on the host")
            << QStringLiteral("https://img.room.example/avatar/bob.png")
            << QStringLiteral("https://img.room.example/avatar/bob.png");
        QTest::newRow("plain http refused") << QStringLiteral("http://img.room.example/avatar/bob.png") << QString();
        QTest::newRow("other host refused") << QStringLiteral("https://tracker.example/avatar/x") << QString();
        // What stands before the "@" is user info, so the host of this address is evil.example
        // although the text begins with the expected one. The host has to be compared after
        // parsing, not as a prefix.
        QTest::newRow("user-info host trick refused")
            << QStringLiteral("https://img.room.example@evil.example/avatar/x") << QString();
        QTest::newRow("file refused") << QStringLiteral("file:///home/avatar/x") << QString();
        QTest::newRow("path refused") << QStringLiteral("../secret") << QString();
        QTest::newRow("dot dot refused") << QStringLiteral("..") << QString();
        QTest::newRow("backslash refused") << QStringLiteral("a\\b") << QString();
        QTest::newRow("empty refused") << QString() << QString();
    }
    void avatarAddresses()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        const QUrl url = AspectFillImage::avatarURL(name, QStringLiteral("https://img.room.example/"));
        // An invalid URL is turned into an empty string, so one column covers both outcomes.
        // FullyEncoded keeps escapes such as %20 in the text, where the default form would show a
        // space.
        QCOMPARE(url.isValid() ? url.toString(QUrl::FullyEncoded) : QString(), expected);
    }

    void refusedAvatarShowsDefaultWithoutRequest()
    {
        AspectFillImage view;
        const int before = ImageLoader::shared()->requestCount();
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^\\[Error\\]: .+")));
        QTest::ignoreMessage(QtInfoMsg, "Failed to load avatar with name: file:///etc/avatar");
        // A refused name is settled within the call: the default picture is there on return, as
        // the still image, and the request count has not moved.
        view.loadAvatar(QStringLiteral("file:///etc/avatar"));
        QCOMPARE(ImageLoader::shared()->requestCount(), before);
        QCOMPARE(view.image().cacheKey(), AspectFillImage::defaultAvatar().cacheKey());
    }

    void avatarDownloadAndRememberedFailure()
    {
        AspectFillImage ok;
        // The base address is plain http here and a bare name still loads from it. In
        // avatarAddresses, plain http is refused when it comes as a full address in the name.
        ok.loadAvatar(QStringLiteral("ok_alice.png"), server_.base());
        QTRY_VERIFY_WITH_TIMEOUT(!ok.contents().isNull(), 5000);
        QCOMPARE(server_.paths.last(), QStringLiteral("/avatar/ok_alice.png"));
        QVERIFY(ok.image().isNull()); // the download shows but is not the still image

        AspectFillImage failed;
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^\\[Error\\]: .+")));
        QTest::ignoreMessage(QtInfoMsg, "Failed to load avatar with name: ghost");
        const int before = ImageLoader::shared()->requestCount();
        failed.loadAvatar(QStringLiteral("ghost"), server_.base());
        // A finished download leaves image() null, as checked above, while a failure sets the
        // default avatar there. A non-null image() therefore signals that the failure has been
        // handled.
        QTRY_VERIFY_WITH_TIMEOUT(!failed.image().isNull(), 5000);
        QCOMPARE(failed.image().cacheKey(), AspectFillImage::defaultAvatar().cacheKey());
        QCOMPARE(ImageLoader::shared()->requestCount(), before + 1);

        // The same name again: the default at once, no second download.
        AspectFillImage again;
        // The count stays at before + 1 and the default shows without waiting, so the failure is
        // remembered for the address and not by the view, which is a new one.
        again.loadAvatar(QStringLiteral("ghost"), server_.base());
        QCOMPARE(again.image().cacheKey(), AspectFillImage::defaultAvatar().cacheKey());
        QCOMPARE(ImageLoader::shared()->requestCount(), before + 1);
    }

    // The skin may have no such picture. Then it is only required that some default exists; if the
    // skin has one, the very same pixmap must be used.
    void defaultAvatarComesFromTheSkin()
    {
        const QPixmap skin = SkinImages::named(QStringLiteral("default_avatar"));
        const QPixmap shown = AspectFillImage::defaultAvatar();
        QVERIFY(!shown.isNull());
        if (!skin.isNull())
            QCOMPARE(shown.cacheKey(), skin.cacheKey());
    }

    void fitAndFillGeometry_data()
    {
        QTest::addColumn<QSizeF>("image");
        QTest::addColumn<QRectF>("fit");
        QTest::addColumn<QRectF>("fill");
        const QRectF bounds(0, 0, 100, 50);
        Q_UNUSED(bounds);
        // In bounds of 100 by 50, fitting 200 by 50 takes the smaller factor, 0.5, giving 100 by
        // 25 with (50 - 25) / 2 = 12.5 above it. Filling takes the larger factor, 1, giving 200 by
        // 50 that starts at (100 - 200) / 2 = -50.
        QTest::newRow("wide image") << QSizeF(200, 50) << QRectF(0, 12.5, 100, 25) << QRectF(-50, 0, 200, 50);
        // The factors are 10 across and 2.5 down. Fitting gives 25 by 50 at x = 37.5; filling
        // gives 100 by 200 at y = (50 - 200) / 2 = -75, so most of the height is cut off.
        QTest::newRow("tall image") << QSizeF(10, 20) << QRectF(37.5, 0, 25, 50) << QRectF(0, -75, 100, 200);
        // A default QSizeF is invalid, and both functions answer with an empty rectangle.
        QTest::newRow("no image") << QSizeF() << QRectF() << QRectF();
    }
    void fitAndFillGeometry()
    {
        QFETCH(QSizeF, image);
        QFETCH(QRectF, fit);
        QFETCH(QRectF, fill);
        QCOMPARE(AspectFitImage::fitRect(image, QRectF(0, 0, 100, 50)), fit);
        QCOMPARE(AspectFillImage::fillRect(image, QRectF(0, 0, 100, 50)), fill);
    }

    // Round corners are cut once into a copy of the picture; a new radius or size cuts anew.
    void roundCornersFollowRadiusAndSize()
    {
        AspectFillImage view(solid(Qt::red));
        view.resize(40, 40);
        view.setCornerRadius(16, true);
        // Grabs anew on every call, so each check sees a paint made with the radius and size in
        // force at that moment.
        const auto at = [&view](int x, int y) { return view.grab().toImage().pixelColor(x, y); };
        QCOMPARE(at(20, 20), QColor(Qt::red));
        // With radius 16 the corner's circle is centred at (16, 16). Pixel (1, 1) lies about 20
        // away from it and is therefore cut off.
        QVERIFY(at(1, 1) != QColor(Qt::red));
        view.setCornerRadius(0, false);
        QCOMPARE(at(1, 1), QColor(Qt::red));
        view.setCornerRadius(16, true);
        QVERIFY(at(1, 1) != QColor(Qt::red));
        view.resize(80, 80);
        QCOMPARE(at(40, 40), QColor(Qt::red));
        QCOMPARE(at(40, 1), QColor(Qt::red)); // the top edge's middle, outside the old size's corner
        QVERIFY(at(1, 1) != QColor(Qt::red));
    }

    // A picture filling its view with no transparent pixel is shown from a copy without alpha
    // (copied, not blended, under every repaint); one with transparency keeps it.
    void solidPicturesAreShownWithoutAlpha()
    {
        // The upper four rows are blue with alpha 100 and the lower four solid red. Doubled to 16
        // by 16, pixel (2, 2) is well inside the upper half, so smoothing at the border does not
        // touch its alpha.
        QImage half(8, 8, QImage::Format_ARGB32);
        half.fill(Qt::red);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x)
                half.setPixelColor(x, y, QColor(0, 0, 255, 100));
        AspectFillImage see(QPixmap::fromImage(half));
        see.resize(16, 16);
        // Makes the view paint at its new size before shown() is read.
        see.grab();
        QVERIFY(see.shown().hasAlphaChannel());
        QCOMPARE(see.shown().toImage().pixelColor(2, 2).alpha(), 100);

        // The format can carry alpha but every pixel is solid, so the pixels have to be examined;
        // the format alone would give the wrong answer.
        QImage opaque(8, 8, QImage::Format_ARGB32);
        opaque.fill(Qt::red);
        AspectFillImage backdrop(QPixmap::fromImage(opaque));
        backdrop.resize(16, 16);
        QCOMPARE(backdrop.grab().toImage().pixelColor(8, 8), QColor(Qt::red));
        QVERIFY(!backdrop.shown().hasAlphaChannel());
        QCOMPARE(backdrop.shown().size(), QSize(16, 16));
    }

    // An image shown scaled is scaled once for the view's size; what shows is what drawing it
    // scaled on every repaint showed, also after a new image or a new size.
    void scaledImagesLookAsDrawnDirectly_data()
    {
        QTest::addColumn<bool>("fit"); // AspectFitImage, else PokerImageView
        QTest::addColumn<QSize>("viewSize");
        QTest::addColumn<double>("radius");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<double>("ratio"); // the image's pixel ratio
        // The 120 by 90 picture gets the factor 37 / 120, the smaller of the two, and is drawn 37
        // by 27.75. The uneven result puts its edges between pixels.
        QTest::newRow("fit, scaled down") << true << QSize(37, 51) << 0.0 << QColor(Qt::transparent) << 1.0;
        QTest::newRow("fit, round corners and a fill") << true << QSize(40, 56) << 5.0 << QColor(0, 0, 0, 120) << 1.0;
        QTest::newRow("fit, scaled up") << true << QSize(250, 170) << 0.0 << QColor(Qt::transparent) << 1.0;
        // An icon made at twice the screen's pixel ratio, as large as its view: scaled smoothly.
        QTest::newRow("fit, twice the pixel ratio") << true << QSize(60, 45) << 0.0 << QColor(Qt::transparent) << 2.0;
        QTest::newRow("image view, scaled down") << false << QSize(33, 47) << 0.0 << QColor(Qt::transparent) << 1.0;
        // The view is larger than the picture, which this kind of view does not enlarge: it stays
        // 120 by 90, centred at (40, 55).
        QTest::newRow("image view, not scaled") << false << QSize(200, 200) << 0.0 << QColor(Qt::transparent) << 1.0;
    }
    void scaledImagesLookAsDrawnDirectly()
    {
        QFETCH(bool, fit);
        QFETCH(QSize, viewSize);
        QFETCH(double, radius);
        QFETCH(QColor, background);
        QFETCH(double, ratio);
        // Each pixel differs from its neighbours, so a shift or a wrong scale shows up. The first
        // ten columns are partly transparent to test blending, and the red of the given colour
        // shifts the pattern to make a second picture.
        const auto picture = [ratio](QColor from) {
            QImage image(120, 90, QImage::Format_ARGB32);
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    image.setPixelColor(x, y, QColor((x * 7 + from.red()) % 256, (y * 5) % 256, ((x ^ y) * 3) % 256,
                                                     x < 10 ? 90 : 255));
            image.setDevicePixelRatio(ratio);
            return QPixmap::fromImage(image);
        };
        AspectFitImage fitView;
        PokerImageView imageView;
        // Both views exist but only the chosen one is resized, filled and grabbed. The look goes
        // to the fit view alone, so the image view's rows have radius 0 and a transparent
        // background.
        QWidget* view = fit ? static_cast<QWidget*>(&fitView) : &imageView;
        LayerLook look;
        look.backgroundColor = background;
        look.cornerRadius = radius;
        look.masksToBounds = radius > 0;
        fitView.setViewLayer(look);
        // Draws the reference: what one direct, smoothly scaled draw of the picture would give at
        // the view's present size. It reads the size at each call, so it stays right after the
        // resize below.
        const auto expected = [&](const QPixmap& image) {
            QImage out(view->size(), QImage::Format_ARGB32_Premultiplied);
            out.fill(view->palette().window().color()); // a grab of a window paints its background
            QPainter p(&out);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.setRenderHint(QPainter::Antialiasing, fit); // the image view draws without it
            const QRectF bounds(out.rect());
            QRectF target;
            if (fit) {
                QPainterPath shape;
                shape.addRoundedRect(bounds, radius, radius);
                if (background.alpha() > 0)
                    p.fillPath(shape, background);
                // The picture is clipped by the same rounded shape that the background fills, so
                // both end at the same corners.
                p.setClipPath(shape);
                target = AspectFitImage::fitRect(image.deviceIndependentSize(), bounds);
            } else {
                // Works in the picture's own pixels, which equals its logical size here because
                // the image view's rows have a pixel ratio of 1. It only shrinks: a picture that
                // fits already keeps its size.
                QSizeF s = image.size();
                if (s.width() > bounds.width() || s.height() > bounds.height())
                    s = s.scaled(bounds.size(), Qt::KeepAspectRatio);
                target = QRectF(bounds.center() - QPointF(s.width() / 2, s.height() / 2), s);
            }
            p.drawPixmap(target, image, QRectF(image.rect()));
            return out;
        };
        // Finds the largest difference in any colour channel or alpha over all pixels. Up to 2 of
        // 255 is allowed, because a picture scaled beforehand and one scaled while drawing may
        // round differently.
        const auto compare = [&](const QPixmap& image) {
            const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            const QImage want = expected(image);
            QCOMPARE(shown.size(), want.size());
            int worst = 0;
            for (int y = 0; y < want.height(); ++y)
                for (int x = 0; x < want.width(); ++x) {
                    const QRgb a = shown.pixel(x, y), b = want.pixel(x, y);
                    worst = std::max({worst, qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b)),
                                      qAbs(qBlue(a) - qBlue(b)), qAbs(qAlpha(a) - qAlpha(b))});
                }
            QVERIFY2(worst <= 2, qPrintable(QStringLiteral("differs by %1").arg(worst)));
        };
        const QPixmap first = picture(Qt::black), second = picture(QColor(90, 0, 0));
        view->resize(viewSize);
        if (fit)
            fitView.setImage(first);
        else
            imageView.setImage(first);
        compare(first);
        // A failed check inside the lambda returns only from the lambda, so the test itself has to
        // ask and stop.
        if (QTest::currentTestFailed())
            return;
        if (fit)
            fitView.setImage(second);
        else
            imageView.setImage(second);
        compare(second);
        if (QTest::currentTestFailed())
            return;
        // Same picture, new size: a scaled copy kept from the old size would no longer match. For
        // the 37 by 51 row the view becomes 46 by 55.
        view->resize(viewSize + QSize(9, 4));
        compare(second);
    }

    // A fade repaints the view only when the alpha it paints with changes; with steps, only at
    // each step (a veil over a whole window).
    void fadesRepaintOnlyWhenThePaintedAlphaChanges_data()
    {
        QTest::addColumn<int>("steps");
        QTest::addColumn<QList<double>>("alphas");
        QTest::addColumn<int>("paints");
        QTest::addColumn<double>("painted");
        // From alpha 0, the values 0.1, 0.2 and 0.3 paint once each and the repeated 0.2 does not,
        // so 3 paints.
        QTest::newRow("every value") << 0 << QList<double> {0.1, 0.2, 0.2, 0.3} << 3 << 0.3;
        // Values go to the nearest eighth: 0.02 and 0.05 stay at 0, 0.1 becomes 0.125, 0.2 and
        // 0.26 both become 0.25, and 0.9 becomes 0.875. That is three changes.
        QTest::newRow("eight steps") << 8 << QList<double> {0.02, 0.05, 0.1, 0.2, 0.26, 0.9} << 3 << 0.875;
        // -1 is held at 0, where the view already is, 2 becomes 1 and paints, and 7 is 1 again.
        QTest::newRow("out of range") << 4 << QList<double> {-1, 2, 7} << 1 << 1.0;
    }
    void fadesRepaintOnlyWhenThePaintedAlphaChanges()
    {
        QFETCH(int, steps);
        QFETCH(QList<double>, alphas);
        QFETCH(int, paints);
        QFETCH(double, painted);
        QWidget window;
        window.resize(60, 60);
        // The window owns the view as its child. With no picture, the view paints only its
        // translucent background.
        auto* veil = new AspectFitImage(QPixmap(), QRect(0, 0, 60, 60), &window);
        LayerLook look;
        look.backgroundColor = QColor(0, 0, 0, 51);
        veil->setViewLayer(look);
        veil->setAlphaSteps(steps);
        veil->setAlpha(0);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        PaintCounter counter;
        veil->installEventFilter(&counter);
        // update() only posts a request, and several requests before the next paint merge into
        // one. Delivering them after each change keeps every repaint countable by itself.
        const auto settle = [] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
            QCoreApplication::processEvents();
        };
        // Resets the count and runs the queue until a whole round passes without a paint. Late
        // paints from showing the window would otherwise be counted as the fade's.
        QTRY_VERIFY([&] { counter.paints = 0; settle(); return counter.paints == 0; }()); // the first show is drawn
        for (double alpha : alphas) {
            veil->setAlpha(alpha);
            settle();
        }
        QCOMPARE(counter.paints, paints);
        QCOMPARE(veil->paintedAlpha(), painted);
    }

    // Given what it shows already (the same image, art, scale or look), a view repaints nothing,
    // and a solid picture keeps hiding what lies beneath; given something else, it repaints.
    void settingWhatIsShownRepaintsNothing_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("repaints");
        QTest::newRow("fit, the same image") << "fit" << "same image" << false;
        QTest::newRow("fit, another image") << "fit" << "other image" << true;
        QTest::newRow("fit, the same scale") << "fit" << "same scale" << false;
        QTest::newRow("fit, the same look") << "fit" << "same look" << false;
        QTest::newRow("fill, the same image") << "fill" << "same image" << false;
        QTest::newRow("fill, another image") << "fill" << "other image" << true;
        QTest::newRow("fill, the same art") << "fill art" << "same art" << false;
        QTest::newRow("fill, the same colour") << "fill" << "same colour" << false;
        QTest::newRow("fill, the same corners") << "fill" << "same corners" << false;
        QTest::newRow("fill, other corners") << "fill" << "other corners" << true;
        QTest::newRow("plain, the same image") << "plain" << "same image" << false;
        QTest::newRow("plain, another image") << "plain" << "other image" << true;
    }
    void settingWhatIsShownRepaintsNothing()
    {
        QFETCH(QString, view);
        QFETCH(QString, change);
        QFETCH(bool, repaints);
        const QPixmap red = solid(Qt::red, QSize(40, 40));
        const QPixmap blue = solid(Qt::blue, QSize(40, 40));
        QWidget window;
        window.resize(80, 80);
        // Just one of these three is set, according to the row; the others stay null and are
        // skipped by the tests on them below.
        AspectFitImage* fit = nullptr;
        AspectFillImage* fill = nullptr;
        PokerImageView* plain = nullptr;
        QWidget* shown = nullptr;
        LayerLook look;
        look.backgroundColor = QColor(0, 0, 0, 51);
        if (view == QLatin1String("fit")) {
            shown = fit = new AspectFitImage(red, QRect(0, 0, 60, 60), &window);
            // Sets once, before counting starts, what the "same" rows will set again, so those
            // calls really repeat the state on show.
            fit->setImage(red);
            fit->setViewLayer(look);
        } else if (view.startsWith(QLatin1String("fill"))) {
            shown = fill = new AspectFillImage(red, QRect(0, 0, 60, 60), &window);
            if (view == QLatin1String("fill art"))
                fill->setArt(QStringLiteral("default_avatar"));
            else
                fill->setImage(red);
            fill->setCornerRadius(0, false);
        } else {
            shown = plain = new PokerImageView(&window);
            plain->setGeometry(0, 0, 60, 60);
            plain->setImage(red);
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        PaintCounter counter;
        shown->installEventFilter(&counter);
        const auto settle = [] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
            QCoreApplication::processEvents();
        };
        QTRY_VERIFY([&] { counter.paints = 0; settle(); return counter.paints == 0; }()); // the first show is drawn
        // Taken after the first paint, once the view has settled whether it hides what lies
        // beneath.
        const bool opaque = shown->testAttribute(Qt::WA_OpaquePaintEvent);
        for (int i = 0; i < 3; ++i) {
            // The start is red and the rounds give blue, red, blue, so each is a change. For "same
            // image" a copy of red is passed, which shares its data and cache key, so it counts as
            // the same picture.
            const QPixmap image = change == QLatin1String("other image") ? (i % 2 ? red : blue) : QPixmap(red);
            if (change.endsWith(QLatin1String("image"))) {
                if (fit)
                    fit->setImage(image);
                if (fill)
                    fill->setImage(image);
                if (plain)
                    plain->setImage(image);
            } else if (change == QLatin1String("same scale")) {
                // The scale was not set earlier in this test, so this relies on 1 being the value
                // a view starts with.
                fit->setScale(1);
            } else if (change == QLatin1String("same look")) {
                fit->setViewLayer(look);
            } else if (change == QLatin1String("same art")) {
                fill->setArt(QStringLiteral("default_avatar"));
            } else if (change == QLatin1String("same colour")) {
                fill->setBackgroundColor(fill->backgroundColor());
            } else if (change.endsWith(QLatin1String("corners"))) {
                // The other radii are 4, 5 and 6, so every round brings a new one.
                fill->setCornerRadius(change == QLatin1String("same corners") ? 0 : 4 + i, false);
            }
            settle();
        }
        // Only whether a repaint happened matters, not how many, since the system may ask for
        // further paints.
        QCOMPARE(counter.paints > 0, repaints);
        if (!repaints)
            QCOMPARE(shown->testAttribute(Qt::WA_OpaquePaintEvent), opaque);
    }

    // A repaint of a part of a view (a chip flying over the table, a label changing on a seat)
    // paints that part as a paint of the whole view paints it, and nothing outside it.
    void aPartRepaintedLooksAsTheWhole_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<double>("alpha");
        QTest::newRow("fill, solid picture") << "fill solid" << 1.0;
        QTest::newRow("fill, picture with transparency") << "fill" << 1.0;
        QTest::newRow("fill, fading") << "fill" << 0.5;
        QTest::newRow("fit, scaled picture on a fill") << "fit" << 1.0;
        QTest::newRow("fit, a veil (a fill alone) half faded") << "veil" << 0.5;
        QTest::newRow("image view, scaled down") << "plain" << 1.0;
    }
    void aPartRepaintedLooksAsTheWhole()
    {
        QFETCH(QString, view);
        QFETCH(double, alpha);
        // Columns 0 to 20 are partly transparent except in the "fill solid" row, so both blended
        // and plainly copied pictures are covered.
        QImage image(90, 70, QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixelColor(x, y, QColor((x * 11) % 256, (y * 7) % 256, ((x ^ y) * 5) % 256,
                                                 view == QLatin1String("fill solid") || x > 20 ? 255 : 120));
        const QPixmap picture = QPixmap::fromImage(image);
        LayerLook look;
        look.backgroundColor = QColor(20, 40, 200, 150);
        QWidget* shown = nullptr;
        if (view.startsWith(QLatin1String("fill"))) {
            auto* fill = new AspectFillImage(picture);
            fill->setAlpha(alpha);
            shown = fill;
        } else if (view == QLatin1String("plain")) {
            auto* plain = new PokerImageView;
            plain->setImage(picture);
            shown = plain;
        } else {
            auto* fit = new AspectFitImage(view == QLatin1String("fit") ? picture : QPixmap());
            fit->setViewLayer(look);
            fit->setAlpha(alpha);
            shown = fit;
        }
        // The view has no parent, and QFAIL returns from the middle of the test; the owner deletes
        // it in either case.
        std::unique_ptr<QWidget> owner(shown);
        // 90 by 70 does not scale to 61 by 47 by a whole factor, so a part painted with a slightly
        // different offset or scale would give other pixels.
        shown->resize(61, 47);
        const QColor untouched(1, 2, 3);
        // Paints only the given region onto a canvas of a marker colour; an empty region stands
        // for the whole view. No render flags are passed, so no window background is drawn over
        // the marker.
        const auto paint = [&](const QRegion& region) {
            QImage out(shown->size(), QImage::Format_ARGB32_Premultiplied);
            out.fill(untouched);
            // The region's top left lands at the offset given.
            const QRegion inside = region.isEmpty() ? QRegion(shown->rect()) : region & shown->rect();
            // For the two parts the bounding box starts at (7, 5). Passing that point as the
            // offset puts the pixels where they lie in the view, so both images can be compared at
            // equal coordinates.
            shown->render(&out, inside.boundingRect().topLeft(), inside, QWidget::RenderFlags());
            return out;
        };
        const QImage whole = paint(QRegion());
        // Two parts, one of them reaching over the view's edge.
        const QRegion parts = QRegion(7, 5, 13, 9) + QRegion(40, 30, 40, 30);
        const QImage painted = paint(parts);
        for (int y = 0; y < painted.height(); ++y)
            for (int x = 0; x < painted.width(); ++x) {
                // Inside the parts the pixel must equal the one from the full paint exactly,
                // without tolerance; outside, the marker must be left.
                const QRgb want = parts.contains(QPoint(x, y)) ? whole.pixel(x, y) : untouched.rgb();
                if (painted.pixel(x, y) != want)
                    QFAIL(qPrintable(QStringLiteral("differs at %1,%2").arg(x).arg(y)));
            }
    }

    // A picture covering its view with no transparent pixel lets Qt leave out what lies beneath
    // the view; a fade, round corners or a picture with transparency show it again.
    void solidPicturesHideWhatLiesBeneath_data()
    {
        QTest::addColumn<bool>("transparentPixels");
        QTest::addColumn<double>("alpha");
        QTest::addColumn<double>("cornerRadius");
        QTest::addColumn<bool>("opaque");
        QTest::newRow("solid") << false << 1.0 << 0.0 << true;
        QTest::newRow("with transparent pixels") << true << 1.0 << 0.0 << false;
        QTest::newRow("fading") << false << 0.5 << 0.0 << false;
        QTest::newRow("round corners") << false << 1.0 << 8.0 << false;
    }
    void solidPicturesHideWhatLiesBeneath()
    {
        QFETCH(bool, transparentPixels);
        QFETCH(double, alpha);
        QFETCH(double, cornerRadius);
        QFETCH(bool, opaque);
        QImage picture(8, 8, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        // Scaled from 8 to 32, this single pixel covers about the top left 4 by 4 of the view,
        // where the check of (0, 0) finds it.
        if (transparentPixels)
            picture.setPixelColor(0, 0, Qt::transparent);
        QWidget parent;
        parent.setAutoFillBackground(true);
        QPalette pal = parent.palette();
        // Blue lies beneath a red picture, so any blue in the result comes from the parent showing
        // through.
        pal.setColor(QPalette::Window, Qt::blue);
        parent.setPalette(pal);
        parent.resize(32, 32);
        auto* view = new AspectFillImage(QPixmap::fromImage(picture), QRect(0, 0, 32, 32), &parent);
        // The view first paints as a solid one; the fade or corners set afterwards must then take
        // back the flag that keeps Qt from painting the parent.
        view->grab(); // painted once as solid
        view->setAlpha(alpha);
        if (cornerRadius > 0)
            view->setCornerRadius(cornerRadius, true);
        const QImage shown = parent.grab().toImage();
        QCOMPARE(view->testAttribute(Qt::WA_OpaquePaintEvent), opaque);
        // What is beneath shows wherever the view does not cover it.
        QCOMPARE(shown.pixelColor(16, 16).blue() > 0, alpha < 1);
        // The corner shows blue in every row but the solid one: cut away, transparent, or mixed
        // half and half.
        QCOMPARE(shown.pixelColor(0, 0).blue() > 0, cornerRadius > 0 || transparentPixels || alpha < 1);
    }

    void clicksRunTheirClosures()
    {
        ClickableAspectImage clickable(solid(Qt::red));
        clickable.resize(20, 20);
        QTest::mouseClick(&clickable, Qt::LeftButton); // no action: nothing happens
        int runs = 0;
        clickable.action = [&] { ++runs; };
        // A click is a press and a release, and the two together must run the closure exactly
        // once.
        QTest::mouseClick(&clickable, Qt::LeftButton);
        QCOMPARE(runs, 1);

        PokerImageView plain;
        plain.resize(20, 20);
        int taps = 0;
        plain.tapAction = [&] { ++taps; };
        QTest::mouseClick(&plain, Qt::LeftButton);
        QCOMPARE(taps, 1);
    }

    void cursorFollowsTheAction()
    {
        ClickableAspectImage clickable(solid(Qt::red));
        clickable.resize(20, 20);
        // Events are built and sent by hand, so the result does not depend on where the real
        // pointer is. sendEvent() delivers them before it returns.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(&clickable, &enter);
        QVERIFY(clickable.isInside());
        QCOMPARE(clickable.cursor().shape(), Qt::ArrowCursor);
        clickable.action = [] {};
        // The closure was set while the pointer was already inside. The move that follows must be
        // enough to change the cursor, without leaving and entering again.
        QMouseEvent move(QEvent::MouseMove, QPointF(6, 6), QPointF(6, 6), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&clickable, &move);
        QCOMPARE(clickable.cursor().shape(), Qt::PointingHandCursor);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&clickable, &leave);
        QVERIFY(!clickable.isInside());
        // Leaving brings back the arrow although the action is still set.
        QCOMPARE(clickable.cursor().shape(), Qt::ArrowCursor);
    }

private:
    // Lives as long as the test object, so its port stays the same for the whole run and its list
    // of paths keeps growing across tests.
    ImageServer server_;
};

// Makes the main function with an application object, which widgets need. The class is declared in
// a source file, so its generated meta-object code has to be included below.
QTEST_MAIN(TestImageViews)
#include "tst_imageviews.moc"

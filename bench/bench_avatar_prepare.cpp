// The avatar page with a large photo: a picture of about 50 megapixels (as JPEG and as PNG) is
// chosen on the page, which reads, scales and re-encodes it on a worker thread. Prints, for each
// file, how long the preparation takes and the longest stall of the GUI thread's event loop
// meanwhile (a 4 ms probe timer's lateness), and, for comparison, how long the same work would
// hold the GUI thread if it ran there.
// Goal: no stall above 50 ms while a 50-megapixel picture is prepared.
//
// Usage: bench_avatar_prepare [megapixels = 50]   (offscreen unless QT_QPA_PLATFORM says otherwise)
#include "account/AvatarPreparation.h"
#include "account/UploadAvatarView.h"
#include "widgets/BaseView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>
#include <cstdio>

namespace {

// A photo-like picture: gradients and shapes, so that it compresses as a photo does, not as a
// flat colour.
QImage photo(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient sky(0, 0, w, h);
    sky.setColorAt(0, QColor(30, 90, 160));
    sky.setColorAt(1, QColor(240, 190, 120));
    p.fillRect(image.rect(), sky);
    for (int i = 0; i < 400; ++i) {
        p.setBrush(QColor::fromHsv((i * 37) % 360, 120 + i % 120, 120 + (i * 7) % 130));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF((i * 7919) % w, (i * 104729) % h), 40 + (i * 13) % (w / 20), 40 + (i * 29) % (h / 20));
    }
    // Fine grain, as a camera's noise.
    for (int y = 0; y < h; y += 3) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = (y * 5) % 7; x < w; x += 7)
            line[x] ^= 0x00070503u;
    }
    return image;
}

struct Run {
    double prepareMs = 0;
    double longestStallMs = 0;
    bool prepared = false;
};

Run chooseOnThePage(UploadAvatarView& page, const QString& path)
{
    Run run;
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(4);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last - 4'000'000);
        last = now;
    });
    QSignalSpy done(&page, &UploadAvatarView::photoPrepared);
    clock.start();
    probe.start();
    page.photoChosen(path);
    run.prepared = done.wait(120'000);
    run.prepareMs = double(clock.nsecsElapsed()) / 1e6;
    probe.stop();
    run.longestStallMs = double(std::max<qint64>(longest, 0)) / 1e6;
    run.prepared = run.prepared && !page.dataToUpload().isEmpty();
    return run;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const double megapixels = argc > 1 ? std::max(1.0, QByteArray(argv[1]).toDouble()) : 50.0;
    const int w = int(std::sqrt(megapixels * 1e6 * 3 / 2));
    const int h = int(megapixels * 1e6 / w);

    QTemporaryDir dir;
    std::printf("Making a %d x %d picture (%.1f MP)...\n", w, h, double(w) * h / 1e6);
    const QImage big = photo(w, h);
    const QString jpeg = dir.filePath(QStringLiteral("photo.jpg"));
    const QString png = dir.filePath(QStringLiteral("photo.png"));
    big.save(jpeg, "JPEG", 92);
    big.save(png, "PNG", 90);
    std::printf("files: JPEG %.1f MB, PNG %.1f MB\n", double(QFileInfo(jpeg).size()) / 1e6, double(QFileInfo(png).size()) / 1e6);

    QWidget window;
    window.resize(320, 200);
    auto* page = BaseView::make<UploadAvatarView>(&window);
    page->setGeometry(0, 0, 280, 180);
    window.show();
    QCoreApplication::processEvents();

    int failures = 0;
    for (const QString& path : {jpeg, png}) {
        const Run run = chooseOnThePage(*page, path);
        QElapsedTimer onGui;
        onGui.start();
        const avatarprep::Result direct = avatarprep::prepare(path);
        const double onGuiMs = double(onGui.nsecsElapsed()) / 1e6;
        std::printf("%s: prepared in %.0f ms on the worker (%s, %lld bytes to upload); longest GUI stall %.1f ms;"
                    " the same work on the GUI thread would hold it %.0f ms\n",
                    qPrintable(QFileInfo(path).suffix().toUpper()), run.prepareMs, run.prepared ? "ok" : "FAILED",
                    static_cast<long long>(page->dataToUpload().size()), run.longestStallMs, onGuiMs);
        if (!run.prepared || direct.refusal != avatarprep::Refusal::none || run.longestStallMs > 50)
            ++failures;
    }
    std::printf("goal: no stall above 50 ms: %s\n", failures ? "MISSED" : "met");
    return failures ? 1 : 0;
}

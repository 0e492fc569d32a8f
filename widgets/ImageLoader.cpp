/*
 * Fetches pictures from the room or the network and offers a memory cache beside that. loadImage()
 * neither looks in the cache nor fills it: callers try cachedImage() first and call storeImage()
 * with the result. An address under the skin's avatar folder becomes a question to the room by
 * name; other http and https addresses go to the network module. Each path ends in the same
 * wrapper, which drops the answer if the caller's context is gone.
 */
#include "widgets/ImageLoader.h"

#include "engine/account/UserManager.h"
#include "engine/core/NetworkModule.h"
#include "engine/skin/Skin.h"

#include <QImage>
#include <QPixmapCache>
#include <QTimer>

#include <memory>

namespace {
// Avatars, banners and dealer pictures: room for a few hundred of them, so that a failed avatar
// remembered as the default is not fetched again.
constexpr int kCacheKilobytes = 64 * 1024;
constexpr int kTransferTimeoutMs = 30'000;
} // namespace

ImageLoader* ImageLoader::shared()
{
    static ImageLoader* loader = new ImageLoader; // lives for the whole process
    return loader;
}

ImageLoader::ImageLoader()
{
    // The limit is counted in kilobytes, so this is 64 megabytes; a larger limit already set is
    // kept.
    if (QPixmapCache::cacheLimit() < kCacheKilobytes)
        QPixmapCache::setCacheLimit(kCacheKilobytes);
}

QPixmap ImageLoader::cachedImage(const QString& key) const
{
    // Stays null when the key is empty or not found, which is how callers recognise a miss.
    QPixmap image;
    if (!key.isEmpty())
        QPixmapCache::find(QStringLiteral("image:") + key, &image);
    return image;
}

void ImageLoader::storeImage(const QString& key, const QPixmap& image)
{
    if (!key.isEmpty() && !image.isNull())
        QPixmapCache::insert(QStringLiteral("image:") + key, image);
}

// Empties the whole process-wide cache, including pixmaps stored there without the "image:"
// prefix.
void ImageLoader::clearMemory() { QPixmapCache::clear(); }

bool ImageLoader::isFetchable(const QUrl& url)
{
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

QString ImageLoader::roomAvatarName(const QUrl& url)
{
    QString root = Skin::current().imageBaseURL;
    if (root.isEmpty() || !url.isValid())
        return {};
    // The slash is added only when missing, so both spellings of the base address give the same
    // prefix.
    if (!root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    root += QStringLiteral("avatar/");
    const QString address = url.toString(QUrl::FullyEncoded);
    if (!address.startsWith(root, Qt::CaseInsensitive))
        return {};
    const QString rest = address.mid(root.size());
    // Only a single path segment counts as a name; a deeper path, a query or a fragment makes it
    // an ordinary address.
    if (rest.isEmpty() || rest.contains(QLatin1Char('/')) || rest.contains(QLatin1Char('?')) || rest.contains(QLatin1Char('#')))
        return {};
    // Undoes the percent-encoding, so red%20fox is asked for as "red fox". The fully encoded
    // address is plain ASCII, so toLatin1() loses nothing.
    return QUrl::fromPercentEncoding(rest.toLatin1());
}

void ImageLoader::loadImage(const QUrl& url, QObject* context, Completion done)
{
    QPointer<QObject> guard(context);
    auto finish = [guard, hasContext = context != nullptr, done = std::move(done)](const QPixmap& image,
                                                                                   const QString& error) {
        // A null guard alone could also mean that no context was given, in which case the result
        // must still be reported; hasContext tells the two apart.
        if (hasContext && !guard)
            return;
        if (done)
            done(image, error);
    };
    if (const QString avatar = roomAvatarName(url); !avatar.isEmpty()) {
        // Asked of the room; several views waiting for one name share one question.
        ++requests_;
        auto* users = UserManager::shared();
        // The handle exists only once connect() has returned, after the lambda was built, so both
        // share it through this pointer and the lambda can disconnect itself.
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = connect(users, &UserManager::avatarImageArrived, this,
                              [connection, avatar, finish](const QString& name, const QByteArray& data) {
                                  // The signal carries answers for all names, so those for other
                                  // avatars are passed over and the connection stays.
                                  if (name != avatar)
                                      return;
                                  // Disconnected before finish() runs, so a second answer for the
                                  // same name cannot call `done` twice.
                                  QObject::disconnect(*connection);
                                  QImage image;
                                  if (data.isEmpty() || !image.loadFromData(data, "PNG")) {
                                      finish(QPixmap(), QStringLiteral("The room has no picture named ") + avatar);
                                      return;
                                  }
                                  finish(QPixmap::fromImage(image), QString());
                              });
        // Asked only after connecting, so even an answer given during this call would be heard.
        users->fetchAvatarImage(avatar);
        return;
    }
    if (!isFetchable(url)) {
        // User info is removed from the address because callers write this text to the log.
        const QString error = url.isEmpty() || !url.isValid()
            ? QStringLiteral("The address is not a valid URL.")
            : QStringLiteral("Only http and https addresses are loaded: ") + url.toString(QUrl::RemoveUserInfo);
        // Reported on a later turn, as a download would.
        QTimer::singleShot(0, this, [finish, error] { finish(QPixmap(), error); });
        return;
    }
    const NetworkModule::Api* network = NetworkModule::api();
    // Without the network module the request fails here and is not counted in requests_.
    if (!network) {
        QTimer::singleShot(0, this, [finish] { finish(QPixmap(), QStringLiteral("The network is not available.")); });
        return;
    }
    ++requests_;
    network->get(url, kTransferTimeoutMs, [finish](const QByteArray& body, const QString& error) {
        if (!error.isEmpty()) {
            finish(QPixmap(), error);
            return;
        }
        QImage image;
        if (!image.loadFromData(body)) {
            finish(QPixmap(), QStringLiteral("The downloaded data is not an image."));
            return;
        }
        finish(QPixmap::fromImage(image), QString());
    });
}

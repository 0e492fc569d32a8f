#pragma once

// The client's one image download and memory cache. Images are kept by key (usually their
// address) in the process-wide pixmap cache; downloads go through the engine's network module
// (loaded with the first one) and report on the GUI thread. Only http and https addresses are fetched. The skin's image host is the
// room's: the avatars under it (<imageBaseURL>avatar/<name>) are asked of the room through the
// link, by name, instead of over the network.

#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

class ImageLoader : public QObject {
    Q_OBJECT
public:
    // The image, or a null pixmap with the error's description.
    using Completion = std::function<void(const QPixmap& image, const QString& error)>;

    static ImageLoader* shared();

    QPixmap cachedImage(const QString& key) const;
    void storeImage(const QString& key, const QPixmap& image);
    // Drops every image kept in memory (done at launch).
    void clearMemory();

    // Loads the address; `done` runs once on the GUI thread, unless `context` is destroyed first.
    // An address that is empty, not a URL, or not http/https fails without a request.
    void loadImage(const QUrl& url, QObject* context, Completion done);

    // True for the addresses the loader fetches.
    static bool isFetchable(const QUrl& url);

    // The avatar name of an address under the skin's avatar folder, empty for any other address.
    static QString roomAvatarName(const QUrl& url);

    // Number of downloads started since launch (tests watch it).
    int requestCount() const { return requests_; }

private:
    ImageLoader();

    int requests_ = 0;
};

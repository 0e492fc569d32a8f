// The engine's network stack on Qt Network, built as the module poker_network and loaded by
// NetworkModule::api() the first time something crosses the network.
#include "engine/core/NetworkModule.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

namespace {

// One manager for every download, made with the first one.
QNetworkAccessManager* manager()
{
    // The application object owns the manager; QPointer turns null when it deletes it, so a later
    // call makes a new one instead of using a dangling pointer.
    static QPointer<QNetworkAccessManager> shared;
    if (!shared)
        shared = new QNetworkAccessManager(QCoreApplication::instance());
    return shared;
}

// done gets the whole body with an empty error, or an empty body with the error text; an HTTP 404
// counts as an error, so its body is dropped.
void get(const QUrl& url, int transferTimeoutMs, NetworkModule::Api::Done done)
{
    QNetworkRequest request(url);
    request.setPriority(QNetworkRequest::HighPriority);
    request.setTransferTimeout(transferTimeoutMs);
    QNetworkReply* reply = manager()->get(request);
    // The reply is deleted later because it is still emitting finished here.
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, done = std::move(done)] {
        reply->deleteLater();
        if (reply->error() != QNetworkReply::NoError)
            done(QByteArray(), reply->errorString());
        else
            done(reply->readAll(), QString());
    });
}

// False means no backend loaded and changed will never be called. After true it hears changes
// only, not the present state, until receiver is destroyed.
bool watchReachability(QObject* receiver, std::function<void(bool)> changed)
{
    if (!QNetworkInformation::loadDefaultBackend()
        && !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return false;
    QNetworkInformation* info = QNetworkInformation::instance();
    if (!info)
        return false;
    QObject::connect(info, &QNetworkInformation::reachabilityChanged, receiver,
                     [changed = std::move(changed)](QNetworkInformation::Reachability r) {
                         // Unknown, Local and Site count as reachable too.
                         changed(r != QNetworkInformation::Reachability::Disconnected);
                     });
    return true;
}

const NetworkModule::Api stack{&get, &watchReachability};

} // namespace

// C linkage keeps the exported name unmangled, so it can be looked up as plain text.
extern "C" Q_DECL_EXPORT const NetworkModule::Api* networkModuleEntry()
{
    return &stack;
}

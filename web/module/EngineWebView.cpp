// The web views on Qt WebEngine, built as the module poker_web and loaded by WebModule when the
// first page is made.
#include "web/WebPolicy.h"
#include "web/WebView.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineRegisterProtocolHandlerRequest>
#include <QWebEngineSettings>
#include <QWebEngineView>

Q_LOGGING_CATEGORY(lcWebPage, "poker.web.page", QtWarningMsg)

namespace {

class GuardedPage final : public QWebEnginePage {
public:
    GuardedPage(const WebViewOptions& options, QWebEngineProfile* profile, QObject* parent)
        : QWebEnginePage(profile, parent), options_(options)
    {
    }

    // The page the owner loaded (own-page-only views keep to it).
    QUrl ownPage;
    std::function<void(const QUrl&)> onExternalLink;
    std::function<void(const QUrl&)> onRefused;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        const bool clicked = type == NavigationTypeLinkClicked;
        WebPolicy::Decision decision = WebPolicy::decide(options_.navigation, url, clicked, ownPage, options_.shippedPages);
        // The client's own pages have no frames: nothing may load into one.
        if (options_.navigation == WebViewOptions::Navigation::ownPageOnly && !isMainFrame && !clicked)
            decision = WebPolicy::Decision::refuse;
        switch (decision) {
        case WebPolicy::Decision::allow:
            return true;
        case WebPolicy::Decision::openExternally:
            if (onExternalLink)
                onExternalLink(url);
            return false;
        case WebPolicy::Decision::refuse:
            break;
        }
        qCDebug(lcWebPage) << "navigation refused";
        if (onRefused)
            onRefused(url);
        return false;
    }

    // No pop-up windows.
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
    // No files leave the computer through a page.
    QStringList chooseFiles(FileSelectionMode, const QStringList&, const QStringList&) override { return {}; }
    // What a page writes to its console is its own business: a normal run prints nothing.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int line,
                                  const QString&) override
    {
        qCDebug(lcWebPage) << "console:" << line << message.left(200);
    }

private:
    WebViewOptions options_;
};

class EngineWebView final : public WebView {
public:
    EngineWebView(const WebViewOptions& options, QWidget* parent) : WebView(parent), options_(options)
    {
        // A profile of the view's own, off the record: cookies, caches and storage live in memory
        // as long as the view, and one page's cookies never reach another's.
        profile_ = new QWebEngineProfile(this);
        if (!options.userAgent.isEmpty())
            profile_->setHttpUserAgent(options.userAgent);
        if (!options.acceptLanguage.isEmpty())
            profile_->setHttpAcceptLanguage(options.acceptLanguage);
        profile_->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        profile_->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        profile_->setSpellCheckEnabled(false);
        connect(profile_, &QWebEngineProfile::downloadRequested, this, [this](QWebEngineDownloadRequest* download) {
            const QUrl url = download->url();
            download->cancel();
            refused(url);
        });

        page_ = new GuardedPage(options, profile_, this);
        page_->onExternalLink = [this](const QUrl& url) {
            // After the navigation has been answered: the owner may open a browser.
            QMetaObject::invokeMethod(this, [this, url] { emit externalLinkRequested(url); }, Qt::QueuedConnection);
        };
        page_->onRefused = [this](const QUrl& url) {
            QMetaObject::invokeMethod(this, [this, url] { refused(url); }, Qt::QueuedConnection);
        };
        QWebEngineSettings* s = page_->settings();
        s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
        s->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
        s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        s->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
        s->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, false);
        s->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, false);
        s->setAttribute(QWebEngineSettings::AllowRunningInsecureContent, false);
        s->setAttribute(QWebEngineSettings::AllowGeolocationOnInsecureOrigins, false);
        s->setAttribute(QWebEngineSettings::WebRTCPublicInterfacesOnly, true);
        s->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
        // A page that fails leaves the view empty: the owner says so in the player's words, never
        // the engine's own page in its own language.
        s->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
        if (options.transparent)
            page_->setBackgroundColor(Qt::transparent);

        connect(page_, &QWebEnginePage::featurePermissionRequested, this,
                [this](const QUrl& origin, QWebEnginePage::Feature feature) {
                    page_->setFeaturePermission(origin, feature, QWebEnginePage::PermissionDeniedByUser);
                    refused(origin);
                });
        connect(page_, &QWebEnginePage::fullScreenRequested, this,
                [](QWebEngineFullScreenRequest request) { request.reject(); });
        connect(page_, &QWebEnginePage::registerProtocolHandlerRequested, this,
                [](QWebEngineRegisterProtocolHandlerRequest request) { request.reject(); });
        connect(page_, &QWebEnginePage::fileSystemAccessRequested, this,
                [](QWebEngineFileSystemAccessRequest request) { request.reject(); });
        connect(page_, &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest& request) {
            // A link meant for a new window: in an own-page view a clicked web link still goes to
            // the browser; a pop-up is never opened.
            const QUrl url = request.requestedUrl();
            if (options_.navigation == WebViewOptions::Navigation::ownPageOnly && request.isUserInitiated()
                && WebPolicy::isWebAddress(url))
                emit externalLinkRequested(url);
            else
                refused(url);
        });
        connect(page_, &QWebEnginePage::loadFinished, this, &WebView::loadFinished);
        // A page whose process could not start or ended on its way is a load that failed (the
        // engine itself says nothing more, and the page stays blank).
        connect(page_, &QWebEnginePage::renderProcessTerminated, this,
                [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                    if (status != QWebEnginePage::NormalTerminationStatus)
                        emit loadFinished(false);
                });

        view_ = new QWebEngineView(this);
        view_->setPage(page_);
        view_->setContextMenuPolicy(Qt::NoContextMenu);
        if (options.transparent)
            view_->setAttribute(Qt::WA_TranslucentBackground);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view_);
        setFocusProxy(view_);
    }

    ~EngineWebView() override
    {
        // The page goes before its profile; with it goes its process.
        delete view_;
        delete page_;
        delete profile_;
    }

    void load(const QUrl& url) override
    {
        if (options_.navigation == WebViewOptions::Navigation::ownPageOnly)
            page_->ownPage = url;
        else if (!WebPolicy::isWebAddress(url) && !WebPolicy::isShippedPage(url, options_.shippedPages)) {
            refused(url);
            return;
        }
        page_->load(url);
    }

    QUrl url() const override { return page_->url(); }

    void runJavaScript(const QString& script, std::function<void(const QVariant&)> done) override
    {
        if (done)
            page_->runJavaScript(script, [self = QPointer<EngineWebView>(this), done](const QVariant& result) {
                if (self)
                    done(result);
            });
        else
            page_->runJavaScript(script);
    }

    void stop() override { page_->triggerAction(QWebEnginePage::Stop); }

    qint64 renderProcessID() const override { return page_->renderProcessPid(); }

private:
    void refused(const QUrl& url) { emit navigationRefused(url); }

    WebViewOptions options_;
    QWebEngineProfile* profile_ = nullptr;
    GuardedPage* page_ = nullptr;
    QWebEngineView* view_ = nullptr;
};

} // namespace

extern "C" Q_DECL_EXPORT WebView* createPokerWebView(const WebViewOptions& options, QWidget* parent)
{
    return new EngineWebView(options, parent);
}

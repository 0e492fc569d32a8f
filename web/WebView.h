#pragma once

// A web page in a widget. The pages are drawn by Qt WebEngine, which is large (its libraries and
// a process of its own), so it lives in a module beside the executable (poker_web) that
// WebModule loads when the first page is made; the client itself never links it.

#include <QUrl>
#include <QVariant>
#include <QWidget>

#include <functional>

struct WebViewOptions {
    // Where the page may go.
    enum class Navigation {
        // Only the page the owner loads. A click on a link to a web address (http, https) is
        // handed to the owner (externalLinkRequested) and the page stays; every other navigation
        // is refused.
        ownPageOnly,
        // Web addresses (http, https) only, in the page and in its frames, and the program's
        // own pages in `shippedPages`; every other navigation is refused.
        webOnly,
    };
    Navigation navigation = Navigation::webOnly;
    // A folder of pages built into the program (a "qrc:" address ending in "/") that a web-only
    // view may show as well: the pages in it and below it, nothing else of the program's.
    QUrl shippedPages;
    // The page's own background is transparent, so what lies under the view shows through.
    bool transparent = false;
    // Sent as the browser's name; empty: the engine's own.
    QString userAgent;
    // The language the page is asked for (its Accept-Language and navigator.language), "de";
    // empty: the engine's own.
    QString acceptLanguage;
};

// Besides the navigation rule, every view refuses downloads, new windows (pop-ups), requests
// for the camera, microphone, location, notifications and the like, full screen, file
// pickers and protocol handlers; it keeps nothing on disk (cookies and caches live as long as
// the view); and its page's console stays quiet. Deleting the view ends its page's process.
class WebView : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Loads the address unless the navigation rule refuses it (navigationRefused is emitted).
    virtual void load(const QUrl& url) = 0;
    virtual QUrl url() const = 0;
    // Runs a script in the page once it is loaded; `done` gets its result.
    virtual void runJavaScript(const QString& script, std::function<void(const QVariant&)> done = {}) = 0;
    virtual void stop() = 0;
    // The process drawing the page; 0 while it has none.
    virtual qint64 renderProcessID() const = 0;

signals:
    void loadFinished(bool ok);
    // A link to a web address was clicked in an own-page-only view.
    void externalLinkRequested(const QUrl& url);
    // A navigation, download, new window or permission request was refused.
    void navigationRefused(const QUrl& url);
};

// The module's one entry point, looked up by name; the view is a child of parent.
extern "C" {
using CreateWebView = WebView* (*)(const WebViewOptions& options, QWidget* parent);
}
#define POKER_WEB_VIEW_ENTRY "createPokerWebView"

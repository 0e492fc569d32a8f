#pragma once

#include "web/WebView.h"
#include "widgets/BaseView.h"

#include <QElapsedTimer>
#include <QPixmap>
#include <QPointer>
#include <QUrl>


// The terms line under the login form: a small transparent web page from the client's
// resources, which gets the skin's terms address, its text colour and size through the page's
// own script functions once it has loaded. A link in it opens in the default browser (web
// addresses only); the page itself never goes anywhere else.
//
// The page shows once it has been filled, never as the engine's empty box before it.
// The engine draws the page over everything beside it, translucent layers too: while a popup,
// the connection overlay or the loading backdrop lies over the line, the line shows a still
// picture of itself instead, which those layers dim as they dim the rest of the screen.
//
// The web engine is loaded only when the line is first drawn: the login screen appears without
// waiting for it, and a screen that never shows the line (the two-column login) never loads it.
class SignUpWebView : public BaseView {
    Q_OBJECT
public:
    static constexpr int settingsDelayMs = 100;

    explicit SignUpWebView(QWidget* parent = nullptr);

    // Chooses the resource page "<name>.html"; nothing happens when there is none. The page is
    // loaded once the view has been drawn.
    void loadResourcePage(const QString& name);
    QUrl pageUrl() const { return pageUrl_; }

    // The page; null until it has been made (or when no web engine is available).
    WebView* webView() const { return webView_; }

    // A modal layer lies over the line: the still picture shows in place of the page.
    bool isCovered() const { return covered_; }

    // Fills the page: addUrl with the terms address (as one script string), the line's words in
    // the player's language, then white text at 12 points.
    void applyTermsPageSettings(const QString& termsAddress);
    // The line's words in the player's language.
    void localize() override;

signals:
    // The page has been filled (after each load of the page).
    void settingsApplied();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setupWebView(WebView* view);
    void updateCover();
    void showPage();
    QPixmap stillOfPage() const;
    void didFinishNavigation(bool ok);

    QUrl pageUrl_;
    QPointer<WebView> webView_;
    bool madeWebView_ = false;
    QElapsedTimer loadTook_;
    QPointer<QObject> host_; // the view whose layers may cover the line
    bool pageReady_ = false; // filled once: from then on the page is shown, unless covered
    bool covered_ = false;
    bool coverCheckQueued_ = false;
    QPixmap stillPicture_;
};

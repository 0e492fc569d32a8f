#pragma once

#include "engine/lobby/CasinoInfo.h"
#include "web/WebView.h"
#include "widgets/Labels.h"
#include "widgets/controllers/BaseController.h"
#include "widgets/controllers/DialogFactory.h"

#include <QHash>
#include <QPointer>
#include <QSize>
#include <QUrl>

#include <memory>
#include <optional>

class QTimer;

// The casino window's screen: a spinner while the room makes the game a token, then the game's
// page, in a web view that presents itself as a mobile browser. The token goes back to the room
// when the window closes and again when the screen goes.
//
// Each window asks for its own token and takes only the answer to its request (the first token
// for its game while it waits), so one game's token never reaches another game's page. The page
// loads only from a web address (http, https) or from the local room's casino pages built into
// the program; a game's downloads, pop-ups and requests for the camera, location or
// notifications are refused, and closing the window ends the page's process. A page that cannot
// be shown (refused, failed, its process gone, or nothing after the page time) leaves the window
// saying so instead of turning its spinner on.
// Original name: SafariController.
class CasinoWebController : public BaseController {
    Q_OBJECT
public:
    static constexpr QSize windowSize{1080, 620};
    static constexpr int spinnerSize = 150;
    static const QString mobileUserAgent;
    // The local room's casino pages (built into the program).
    static const QUrl roomCasinoPages;
    // How long the window waits for its page, the token included.
    static constexpr int defaultPageTimeoutMs = 60'000;
    // How long a failed load waits for another load of the page to succeed before it is said.
    static constexpr int failureSettleMs = 1'500;

    CasinoWebController(const std::shared_ptr<CasinoInfo>& item, const QHash<QString, QString>& parameters,
                        QObject* parent = nullptr);
    ~CasinoWebController() override;

    const CasinoInfo& casinoItem() const { return *casinoItem_; }
    const QHash<QString, QString>& parameters() const { return parameters_; }
    const std::optional<AuthTokenResponse>& authResponse() const { return authResponse_; }
    bool isWaitingForToken() const { return waitingForToken_; }

    ProgressSpinner* spinningIndicator() const { return spinningIndicator_; }
    // The line that says the page cannot be reached; hidden while the page is on its way or shown.
    LabelText* failureLabel() const { return failureLabel_; }
    bool pageFailed() const;
    // The page time of the windows opened from now on (tests wait less).
    static void setPageTimeout(int ms) { pageTimeoutMs_ = ms; }
    // The page; null before set-up or without a web engine.
    WebView* webView() const { return webView_; }

    // casinoAuthTokenReceived: a token for this window's request loads the page.
    void recievedToken(const Notification& notification);
    void loadCasinoPage();

    void windowWillClose() override;
    void localize() override;

protected:
    void setupController() override;

private:
    void setupSpinner();
    void setupFailureLabel();
    void setupWebView(WebView* page);
    void pageLoaded(bool ok);
    void showPageFailed();

    std::shared_ptr<CasinoInfo> casinoItem_;
    QHash<QString, QString> parameters_;
    std::optional<AuthTokenResponse> authResponse_;
    QPointer<ProgressSpinner> spinningIndicator_;
    QPointer<WebView> webView_;
    QPointer<LabelText> failureLabel_;
    QTimer* pageTimer_ = nullptr;
    static inline int pageTimeoutMs_ = defaultPageTimeoutMs;
    bool waitingForToken_ = false;
};

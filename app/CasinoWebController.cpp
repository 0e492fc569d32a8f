#include "app/CasinoWebController.h"

#include "app/AppLogging.h"
#include "engine/core/Socket.h"
#include "engine/core/Strings.h"
#include "web/WebModule.h"
#include "widgets/Labels.h"
#include "widgets/controllers/DialogFactory.h"
#include "widgets/platform/Anchors.h"

#include <QTimer>

const QUrl CasinoWebController::roomCasinoPages(QStringLiteral("qrc:/room/casino/"));

const QString CasinoWebController::mobileUserAgent =
    QStringLiteral("Mozilla/5.0 (Linux; Android 10) AppleWebKit/537.36 (KHTML, like Gecko) "
                   "Chrome/91.0.4472.120 Mobile Safari/537.36");

CasinoWebController::CasinoWebController(const std::shared_ptr<CasinoInfo>& item,
                                         const QHash<QString, QString>& parameters, QObject* parent)
    : BaseController(parent), casinoItem_(item ? item : std::make_shared<CasinoInfo>()), parameters_(parameters)
{
}

CasinoWebController::~CasinoWebController()
{
    if (Socket::exists())
        Socket::shared()->invalidateCasinoAuthToken();
    if (webView_) {
        webView_->stop();
        delete webView_.data(); // with it goes the page's process
    }
    if (spinningIndicator_)
        spinningIndicator_->stopAnimation();
}

void CasinoWebController::setupController()
{
    setupSpinner();
    setupFailureLabel();
    // The page has its time, from now: the token, the web engine and the page itself.
    pageTimer_ = new QTimer(this);
    pageTimer_->setSingleShot(true);
    connect(pageTimer_, &QTimer::timeout, this, &CasinoWebController::showPageFailed);
    pageTimer_->start(pageTimeoutMs_);
    // The page comes once the web engine is ready; a token that came first is used then.
    WebViewOptions options;
    options.navigation = WebViewOptions::Navigation::webOnly;
    options.shippedPages = roomCasinoPages;
    options.userAgent = mobileUserAgent;
    options.acceptLanguage = Language::current().code; // the game in the player's language
    WebModule::createForOwner(this, options, view(), [this](WebView* page) {
        setupWebView(page);
        if (!page) {
            showPageFailed(); // no web engine on this computer
            return;
        }
        loadCasinoPage();
    });
    addListener(&CasinoWebController::recievedToken, NotificationNames::casinoAuthTokenReceived);
    waitingForToken_ = true;
    Socket::shared()->getCasinoAuthToken(casinoItem_->parameters.value(QStringLiteral("product")));
}

void CasinoWebController::setupSpinner()
{
    spinningIndicator_ = new ProgressSpinner(view());
    spinningIndicator_->setObjectName(QStringLiteral("casinoSpinner"));
    spinningIndicator_->startAnimation();
    anchors(spinningIndicator_).centerInSuperview();
    anchors(spinningIndicator_).size(spinnerSize, spinnerSize);
}

void CasinoWebController::setupFailureLabel()
{
    failureLabel_ = new LabelText(String::casinoPageUnavailable(), view());
    failureLabel_->setObjectName(QStringLiteral("casinoPageFailed"));
    failureLabel_->hide();
    anchors(failureLabel_).centerInSuperview();
    anchors(failureLabel_).width.equalTo(windowSize.width() - 80);
    anchors(failureLabel_).height.equalTo(60);
}

void CasinoWebController::setupWebView(WebView* page)
{
    webView_ = page;
    if (!webView_)
        return;
    webView_->setObjectName(QStringLiteral("casinoPage"));
    // Over the spinner; it shows nothing until the page draws, so the spinner turns through it.
    webView_->raise();
    anchors(webView_).pinEdgesToSuperview();
    connect(webView_, &WebView::loadFinished, this, &CasinoWebController::pageLoaded);
    // The game's own address refused: there is no page to wait for.
    connect(webView_, &WebView::navigationRefused, this, [this](const QUrl& url) {
        if (webView_ && (webView_->url().isEmpty() || url == webView_->url()))
            showPageFailed();
    });
}

void CasinoWebController::pageLoaded(bool ok)
{
    if (!ok) {
        // Said after a moment, unless another load of the game succeeds first: a page that
        // sends itself elsewhere while it loads ends its first load unfinished. Meanwhile the
        // spinner turns where the page failed: nothing of a failed page shows.
        if (pageTimer_ && !pageFailed()) {
            pageTimer_->start(failureSettleMs);
            if (webView_)
                webView_->hide();
            if (spinningIndicator_) {
                spinningIndicator_->show();
                spinningIndicator_->startAnimation();
            }
        }
        return;
    }
    if (pageTimer_)
        pageTimer_->stop();
    if (spinningIndicator_) {
        spinningIndicator_->stopAnimation();
        spinningIndicator_->hide();
    }
    if (failureLabel_)
        failureLabel_->hide();
    if (webView_)
        webView_->show();
}

void CasinoWebController::showPageFailed()
{
    if (pageTimer_)
        pageTimer_->stop();
    if (spinningIndicator_) {
        spinningIndicator_->stopAnimation();
        spinningIndicator_->hide();
    }
    // The engine's own error page (or a blank page) goes: the window says it in its words.
    if (webView_)
        webView_->hide();
    if (failureLabel_) {
        failureLabel_->show();
        failureLabel_->raise();
    }
    qCDebug(lcApp) << "casino page not shown for" << casinoItem_->name;
}

void CasinoWebController::localize()
{
    if (failureLabel_)
        failureLabel_->setText(String::casinoPageUnavailable());
}

bool CasinoWebController::pageFailed() const { return failureLabel_ && !failureLabel_->isHidden(); }

void CasinoWebController::recievedToken(const Notification& notification)
{
    const auto response = notification.model<AuthTokenResponse>();
    if (!response || response->token.isEmpty() || !waitingForToken_ || response->claimed)
        return;
    // The answer to this window's request: the room answers in order, so the first token for
    // this game while the window waits. Another window asking for another game leaves it.
    const QString product = casinoItem_->parameters.value(QStringLiteral("product"));
    if (!response->product.isEmpty() && response->product != product)
        return;
    response->claimed = true;
    waitingForToken_ = false;
    authResponse_ = *response;
    loadCasinoPage();
}

void CasinoWebController::loadCasinoPage()
{
    if (!authResponse_)
        return;
    parameters_.insert(QStringLiteral("token"), authResponse_->token);
    parameters_.insert(QStringLiteral("operatorID"), authResponse_->operatorID);
    const QUrl address(casinoItem_->createUrl(parameters_));
    if (!webView_)
        return;
    // The address carries the token: it is never logged.
    qCDebug(lcApp) << "casino page for" << casinoItem_->name;
    webView_->load(address);
}

void CasinoWebController::windowWillClose()
{
    if (Socket::exists())
        Socket::shared()->invalidateCasinoAuthToken();
}

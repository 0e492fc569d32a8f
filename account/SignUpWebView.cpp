#include "account/SignUpWebView.h"

#include "account/AccountLogging.h"

#include "engine/core/Strings.h"
#include "engine/skin/Skin.h"
#include "web/WebModule.h"
#include "web/WebPolicy.h"
#include "widgets/ExternalLink.h"
#include "widgets/popups/ClickAbsorbView.h"

#include <QChildEvent>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QRegion>
#include <QTimer>

SignUpWebView::SignUpWebView(QWidget* parent) : BaseView(parent)
{
    setObjectName(QStringLiteral("termsPage"));
    setAttribute(Qt::WA_TranslucentBackground);
}

void SignUpWebView::loadResourcePage(const QString& name)
{
    const QString path = QStringLiteral(":/") + name + QStringLiteral(".html");
    if (!QFile::exists(path))
        return;
    pageUrl_ = QUrl(QStringLiteral("qrc") + path);
    if (webView_)
        webView_->load(pageUrl_);
    else
        update(); // made at the next drawing
}

void SignUpWebView::paintEvent(QPaintEvent* event)
{
    BaseView::paintEvent(event);
    if (covered_ && !stillPicture_.isNull()) {
        QPainter painter(this);
        painter.drawPixmap(0, 0, stillPicture_);
    }
    // The first drawing of the line is part of the screen's first frame: the engine is loaded
    // right after it.
    if (!madeWebView_ && !pageUrl_.isEmpty()) {
        madeWebView_ = true;
        QTimer::singleShot(0, this, [this] {
            // The frame being painted reaches the screen once the display has everything sent so
            // far; the engine's loading (a good part of a second) comes after it. Waiting for the
            // display runs the event loop, where the login screen may be closed and this line
            // deleted with it.
            const QPointer<SignUpWebView> alive(this);
            QGuiApplication::sync();
            if (!alive)
                return;
            WebViewOptions options;
            options.navigation = WebViewOptions::Navigation::ownPageOnly;
            options.transparent = true;
            loadTook_.start();
            WebModule::createForOwner(this, options, this, [this](WebView* view) { setupWebView(view); });
        });
    }
}

void SignUpWebView::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    if (webView_)
        webView_->setGeometry(rect());
}

void SignUpWebView::setupWebView(WebView* view)
{
    if (!view)
        return;
    webView_ = view;
    webView_->setGeometry(rect());
    connect(webView_, &WebView::loadFinished, this, &SignUpWebView::didFinishNavigation);
    connect(webView_, &WebView::externalLinkRequested, this, [this](const QUrl& url) {
        if (WebPolicy::isWebAddress(url))
            ExternalLink::openOrTell(url.toString(), this);
    });
    // Shown once its page is filled: until then the engine would draw an empty black box.
    connect(this, &SignUpWebView::settingsApplied, this, [this] {
        if (pageReady_)
            return;
        pageReady_ = true;
        showPage();
    });
    webView_->load(pageUrl_);
    webView_->hide();
    if (QWidget* host = parentWidget()) {
        host_ = host;
        host->installEventFilter(this);
    }
    updateCover();
    qCDebug(lcAccount) << "terms page made in" << loadTook_.elapsed() << "ms, with the engine's loading";
}

bool SignUpWebView::eventFilter(QObject* watched, QEvent* event)
{
    // A layer comes into the view or leaves it: looked at once its showing or hiding is over.
    if ((event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved) && host_ && watched == host_
        && !coverCheckQueued_) {
        coverCheckQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            coverCheckQueued_ = false;
            updateCover();
        });
    }
    return BaseView::eventFilter(watched, event);
}

void SignUpWebView::updateCover()
{
    bool covered = false;
    if (QWidget* host = parentWidget()) {
        const QObjectList& siblings = host->children();
        for (qsizetype i = siblings.indexOf(this) + 1; i < siblings.size() && !covered; ++i) {
            const auto* layer = qobject_cast<const ClickAbsorbView*>(siblings.at(i));
            covered = layer && !layer->isHidden() && layer->geometry().intersects(geometry());
        }
    }
    if (!webView_ || covered == covered_)
        return;
    covered_ = covered;
    // The picture is taken of the page as shown; a page not yet shown leaves the line empty.
    stillPicture_ = covered && webView_->isVisible() ? stillOfPage() : QPixmap();
    showPage();
    update();
}

QPixmap SignUpWebView::stillOfPage() const
{
    // The page's words on nothing, as the line shows them: not on the black a plain grab of the
    // view starts from.
    const qreal ratio = webView_->devicePixelRatioF();
    QPixmap still(webView_->size() * ratio);
    still.setDevicePixelRatio(ratio);
    still.fill(Qt::transparent);
    webView_->render(&still, QPoint(), QRegion(), QWidget::DrawChildren);
    return still;
}

void SignUpWebView::showPage()
{
    if (webView_)
        webView_->setVisible(pageReady_ && !covered_);
}

void SignUpWebView::didFinishNavigation(bool)
{
    // A failed load is filled as well: the scripts then simply find nothing to change.
    const std::optional<QString> terms = Skin::current().termsURL;
    if (!terms)
        return;
    QTimer::singleShot(settingsDelayMs, this, [this, address = *terms] { applyTermsPageSettings(address); });
}

void SignUpWebView::applyTermsPageSettings(const QString& termsAddress)
{
    if (!webView_)
        return;
    webView_->runJavaScript(WebPolicy::scriptCall(QStringLiteral("addUrl"), termsAddress));
    localize();
    webView_->runJavaScript(WebPolicy::scriptCall(QStringLiteral("updateColor"), QStringLiteral("#ffffff")));
    // The last call's answer tells that all of them have run.
    webView_->runJavaScript(WebPolicy::scriptCall(QStringLiteral("updateFontSize"), QStringLiteral("12")),
                            [this](const QVariant&) { emit settingsApplied(); });
}

void SignUpWebView::localize()
{
    if (!webView_)
        return;
    webView_->runJavaScript(WebPolicy::scriptCall(QStringLiteral("updateTermsWords"), String::termsAndConditions()));
    webView_->runJavaScript(WebPolicy::scriptCall(QStringLiteral("updateLine"), String::termsAcceptedByLogin()));
}

#include "web/WebPolicy.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace WebPolicy {

bool isWebAddress(const QUrl& url)
{
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool isShippedPage(const QUrl& url, const QUrl& shippedPages)
{
    const QString qrc = QStringLiteral("qrc");
    if (!shippedPages.isValid() || shippedPages.scheme() != qrc || !shippedPages.path().endsWith(QLatin1Char('/')))
        return false;
    if (!url.isValid() || url.scheme().toLower() != qrc || !url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    const QString path = url.adjusted(QUrl::NormalizePathSegments).path();
    return path.startsWith(shippedPages.adjusted(QUrl::NormalizePathSegments).path());
}

Decision decide(WebViewOptions::Navigation rule, const QUrl& target, bool linkClicked, const QUrl& ownPage,
                const QUrl& shippedPages)
{
    switch (rule) {
    case WebViewOptions::Navigation::ownPageOnly:
        if (linkClicked)
            return isWebAddress(target) ? Decision::openExternally : Decision::refuse;
        // The page itself (and its reloads) load; nothing else does.
        return target.adjusted(QUrl::RemoveFragment) == ownPage.adjusted(QUrl::RemoveFragment) ? Decision::allow
                                                                                                : Decision::refuse;
    case WebViewOptions::Navigation::webOnly:
        return isWebAddress(target) || isShippedPage(target, shippedPages) ? Decision::allow : Decision::refuse;
    }
    return Decision::refuse;
}

QString scriptString(const QString& text)
{
    // A JSON string is a script string literal; the array is only there to make one.
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    QString literal = QString::fromUtf8(json.mid(1, json.size() - 2));
    // JSON leaves these two line separators as they are; older script engines end a line there.
    literal.replace(QChar(0x2028), QLatin1String("\\u2028"));
    literal.replace(QChar(0x2029), QLatin1String("\\u2029"));
    return literal;
}

QString scriptCall(const QString& function, const QString& argument)
{
    return function + QLatin1Char('(') + scriptString(argument) + QLatin1Char(')');
}

} // namespace WebPolicy

#include "widgets/ExternalLink.h"

#include <QDesktopServices>

namespace ExternalLink {

QUrl webAddress(const QString& text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.isRelative() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    return url;
}

bool open(const QString& text)
{
    const QUrl url = webAddress(text);
    return url.isValid() && QDesktopServices::openUrl(url);
}

} // namespace ExternalLink

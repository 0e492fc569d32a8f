/*
 * Parses text into a web address, passes only an accepted one to the desktop's browser, and shows
 * a message when that hand-over fails.
 */
#include "widgets/ExternalLink.h"

#include "engine/core/Strings.h"
#include "widgets/controllers/BaseController.h"
#include "widgets/controllers/Window.h"
#include "widgets/popups/QivMessagePopup.h"

#include <QDesktopServices>

namespace ExternalLink {

QUrl webAddress(const QString& text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // Text without a scheme, such as help.html, still parses as a valid relative URL, so validity
    // alone is not enough to accept it.
    if (!url.isValid() || url.isRelative() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    return url;
}

bool openOrTell(const QString& text, QWidget* near)
{
    const QUrl url = webAddress(text);
    if (!url.isValid())
        return false;
    if (QDesktopServices::openUrl(url))
        return true;
    // Over the window's content, as the window's own messages show.
    QWidget* over = near ? near->window() : nullptr;
    // The cast gives null for a null pointer and for other kinds of window; `over` then stays as
    // it was.
    if (auto* window = qobject_cast<Window*>(over); window && window->contentViewController())
        over = window->contentViewController()->view();
    showMessage(String::error(), String::browserNotOpened().arg(url.toString()), over);
    return false;
}

} // namespace ExternalLink

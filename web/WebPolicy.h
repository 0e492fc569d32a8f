#pragma once

#include "web/WebView.h"

#include <QString>
#include <QUrl>

// The rules of the web views, apart from the engine that applies them.
namespace WebPolicy {

// A valid absolute address with a host whose scheme is http or https (in any case).
bool isWebAddress(const QUrl& url);

// A page built into the program ("qrc:") in the folder `shippedPages` or below it (after "."
// and ".." are resolved); false when there is no such folder.
bool isShippedPage(const QUrl& url, const QUrl& shippedPages);

enum class Decision { allow, openExternally, refuse };

// What a view does with a navigation to `target`: `linkClicked` when the player clicked a link,
// `ownPage` the page the owner loaded (own-page-only views), `shippedPages` the program's pages a
// web-only view may show.
Decision decide(WebViewOptions::Navigation rule, const QUrl& target, bool linkClicked, const QUrl& ownPage,
                const QUrl& shippedPages = QUrl());

// The text as a script string literal: quotes, backslashes, line breaks and every other control
// character escaped, so no text can end the string or change what a script does.
QString scriptString(const QString& text);
// function("argument"), the argument as a script string literal.
QString scriptCall(const QString& function, const QString& argument);

} // namespace WebPolicy

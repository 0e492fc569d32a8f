#pragma once

#include "web/WebView.h"

#include <QString>

#include <functional>

class QObject;

class QWidget;

// Loads the web module (poker_web, beside the executable) the first time a web view is made,
// and makes the views. Without the module there are no web views: create() gives null and the
// screens show what they can without them.
namespace WebModule {

// Gets the module ready without holding up the screen more than it must: what has to happen on
// this thread happens now, the library is loaded on a thread of its own, and `ready` runs here
// once create() can answer (at once when it already can). Nothing runs when `context` is gone.
void prepare(QObject* context, std::function<void()> ready);
// A new view; null when the module cannot be loaded (or is still being prepared). Without a
// prepare() before, the module is loaded here and now.
WebView* create(const WebViewOptions& options, QWidget* parent);
// Gets the module ready (prepare()), then makes a view in `parent` on behalf of `owner` (a screen,
// a window's controller) and hands it to `made`: null without the module. Making the first view
// starts the web engine and may run the event loop, where the owner can be closed and deleted:
// then `made` does not run and the new view is deleted, and its page's process ends with it.
void createForOwner(QObject* owner, const WebViewOptions& options, QWidget* parent,
                    std::function<void(WebView*)> made);
// Whether the module has been loaded in this process.
bool isLoaded();
// Where the module is looked for; tests point it at the one they were built with.
QString modulePath();
void setModulePath(const QString& path);

} // namespace WebModule

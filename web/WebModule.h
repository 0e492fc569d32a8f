#pragma once

#include "web/WebView.h"

#include <QString>

class QWidget;

// Loads the web module (poker_web, beside the executable) the first time a web view is made,
// and makes the views. Without the module there are no web views: create() gives null and the
// screens show what they can without them.
namespace WebModule {

// A new view, or null when the module cannot be loaded.
WebView* create(const WebViewOptions& options, QWidget* parent);
// Whether the module has been loaded in this process.
bool isLoaded();
// Where the module is looked for; tests point it at the one they were built with.
QString modulePath();
void setModulePath(const QString& path);

} // namespace WebModule

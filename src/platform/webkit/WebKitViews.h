#pragma once

namespace platform {

// Makes the engine view (WebKitWebView) the platform's web view: from then on
// WebView::create makes one while GTK finds a display, else the empty
// desktop page (DesktopWebView), after one warning that pages cannot be shown.
void installWebKitViews();

}  // namespace platform

/*
 * Registers a factory that asks the engine at each creation whether it is available, so the choice
 * between the two views is made anew for every view, not once at installation.
 */
#include "platform/webkit/WebKitViews.h"

#include "platform/core/Diagnostics.h"
#include "platform/web/DesktopWebView.h"
#include "platform/webkit/WebKitEngine.h"
#include "platform/webkit/WebKitWebView.h"

namespace platform {

void installWebKitViews() {
    WebKitEngine::prepareEnvironment();
    WebView::setFactory([](const WebViewOptions& options) -> std::shared_ptr<WebView> {
        if (WebKitEngine::available()) return std::make_shared<WebKitWebView>(options);
        static bool warned = false;
        // Being static, the flag is shared by all views.
        if (!warned) {
            warned = true;
            warn("WebKitWebView", "web pages cannot be shown: " + WebKitEngine::unavailableReason());
        }
        return std::make_shared<DesktopWebView>(options);
    });
}

}  // namespace platform

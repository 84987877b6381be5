/*
 * Holds the state that web views share and turns changes to it into calls of the subclass's
 * presentation hook. Subclasses report a load through the announcing methods, which dispatch
 * events and fall silent once the view is disposed. Creation goes through a replaceable
 * process-wide factory, with the desktop view as the fallback when none is set.
 */
#include "platform/web/WebView.h"

#include <cmath>
#include <stdexcept>

#include "platform/web/DesktopWebView.h"

namespace platform {

namespace {
WebView::Factory& factory() {
    static WebView::Factory f;
    return f;
}
}  // namespace

std::shared_ptr<WebView> WebView::create(const WebViewOptions& options) {
    if (auto& f = factory()) return f(options);
    return std::make_shared<DesktopWebView>(options);
}

void WebView::setFactory(Factory f) { factory() = std::move(f); }

WebView::WebView(const WebViewOptions& options) : options_(options), viewPort_(options.viewPort) {}

void WebView::setStage(Stage* stage) {
    if (disposed_ || stage == stage_) return;
    stage_ = stage;
    updatePresentation();
}

void WebView::setViewPort(const Rectangle& r) {
    // The negated comparisons also reject NaN, for which width >= 0 is false.
    if (!(r.width >= 0) || !(r.height >= 0) || !std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) ||
        !std::isfinite(r.height))
        throw std::invalid_argument("WebView viewPort must have a finite, non-negative size");
    viewPort_ = r;
    if (!disposed_) updatePresentation();
}

void WebView::setVisible(bool v) {
    if (visible_ == v) return;
    visible_ = v;
    if (!disposed_) updatePresentation();
}

void WebView::dispose() {
    if (disposed_) return;
    // Set first, so shown() is false when updatePresentation runs and a nested dispose() returns
    // at once. stage_ is cleared only after both hooks have run.
    disposed_ = true;
    updatePresentation();
    onDispose();
    stage_ = nullptr;
    expireTracker();
    removeAllListeners();
}

bool WebView::announceLocationChanging(const std::string& url) {
    if (disposed_) return false;
    return dispatchEvent(std::make_shared<LocationChangeEvent>(LocationChangeEvent::LOCATION_CHANGING, url));
}

void WebView::changeLocation(const std::string& url) {
    if (disposed_) return;
    // Stored before the event, so listeners already read the new address from location().
    location_ = url;
    dispatchEvent(std::make_shared<LocationChangeEvent>(LocationChangeEvent::LOCATION_CHANGE, url));
}

void WebView::announceComplete() {
    if (!disposed_) dispatch(Event::COMPLETE);
}

void WebView::announceError(int errorID, const std::string& text) {
    if (!disposed_) dispatchEvent(std::make_shared<ErrorEvent>(ErrorEvent::ERROR, text, errorID));
}

}  // namespace platform

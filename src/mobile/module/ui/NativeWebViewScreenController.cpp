/*
 * Follows the loading of a web page with two flags and drives the wait panel and the page's
 * interaction. loadWebsite() sets loading_ and clears inactive_; the web view's events then pass
 * the listening() test and reach onComplete(), onError() or onLocationChange(). These close the
 * load through finishLoading() where it has ended, and tell the subclass through its hooks. Apart
 * from that, updateInteraction() works out whether the page may be used from the screen's active
 * state and the overlay.
 */
#include "mobile/module/ui/NativeWebViewScreenController.h"

#include <map>

#include "common/util/logging/Log.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "platform/net/HttpClient.h"
#include "platform/web/WebViewEvents.h"
#include "ui/layout/Layout.h"
#include "ui/layout/LinearLayout.h"
#include "ui/view/LinearContainer.h"

namespace mobile::module::ui {

using common::util::logging::Log;
using ::ui::layout::Layout;

NativeWebViewScreenController::NativeWebViewScreenController(platform::Injector& injector,
                                                             std::string loadingMessageLocale,
                                                             std::optional<std::string> loadingTitleLocale,
                                                             bool useWaitOverlay, bool forceBack)
    : NavScreenController(injector, forceBack),
      loadingMessage_(std::move(loadingMessageLocale)),
      loadingTitle_(std::move(loadingTitleLocale)),
      useWaitOverlay_(useWaitOverlay) {}

::ui::view::ViewPtr NativeWebViewScreenController::createContentView() {
    auto footer = createFooter();
    webView_ = std::make_shared<::ui::view::NativeWebView>(
        std::make_shared<Layout>(Layout::FILL_AVAILABLE, Layout::FILL_AVAILABLE), nullptr,
        [this](::ui::view::NativeWebView& view) { wireEvents(view); });
    webView_->setHttpsOnly(httpsOnly_);
    webView_->setSnapshotEnabled(false);
    webView_->setInteractionEnabled(false);
    // At this point webView_ exists but the container around it is not built yet; createFooter()
    // ran before either was made.
    setupCustomContent();
    container_ = std::make_shared<::ui::view::ViewContainer>(
        std::make_shared<Layout>(Layout::FILL_AVAILABLE, Layout::FILL_AVAILABLE), nullptr);
    container_->addView(webView_);
    if (!footer) return container_;
    auto column = std::make_shared<::ui::view::LinearContainer>(
        std::make_shared<::ui::layout::LinearLayout>(Layout::FILL_AVAILABLE, Layout::FILL_AVAILABLE,
                                                     ::ui::layout::LinearLayout::ORIENTATION_VERTICAL),
        nullptr);
    // The footer sits beside the container, not in it, so an overlay added to the container covers
    // the page and leaves the footer in view.
    column->addView(container_);
    column->addView(footer);
    return column;
}

// --- loading -----------------------------------------------------------------

void NativeWebViewScreenController::loadWebsite(const std::string& url, const Headers& headers) {
    Log::v("loadWebsite(): " + platform::redactUrl(url), TAG);
    // A load asked for while another runs goes on to the web view but keeps the flags and the
    // panel of the first, so one finishLoading() closes both.
    if (!loading_) {
        inactive_ = false;
        loading_ = true;
        if (useWaitOverlay_ && commProxy) commProxy->wait(loadingMessage_, loadingTitle_);
    }
    std::map<std::string, std::string> byName;
    // Going through a map sends each name once, sorted, with the last value winning: A=1, B=2, A=3
    // becomes A=3, B=2. Names differing only in case count as different.
    for (const auto& [name, value] : headers) byName[name] = value;
    std::vector<platform::URLRequestHeader> requestHeaders;
    for (const auto& [name, value] : byName) {
        Log::v("request header: " + name, TAG);
        requestHeaders.push_back({name, value});
    }
    if (webView_) webView_->loadURL(url, requestHeaders);
}

void NativeWebViewScreenController::finishLoading() {
    // A page can complete again after its load was closed, for example when a link is followed;
    // without this test clearWait() would run with no matching wait().
    if (!loading_) return;
    loading_ = false;
    if (useWaitOverlay_ && commProxy) commProxy->clearWait();
}

// --- the web view's events -----------------------------------------------------

void NativeWebViewScreenController::wireEvents(::ui::view::NativeWebView& view) {
    const auto& native = view.view();
    if (!native) return;
    eventMap().mapListener(native, "complete", [this](platform::Event&) {
        if (listening()) onComplete();
    });
    eventMap().mapListener<platform::ErrorEvent>(native, platform::ErrorEvent::ERROR, [this](platform::ErrorEvent& e) {
        if (listening()) onError(e.errorID(), e.text());
    });
    // Both types share a handler, so handleRedirection() may be asked twice about one address.
    // Once it returns true the screen is idle and the second event is dropped.
    for (const char* type : {platform::LocationChangeEvent::LOCATION_CHANGING, platform::LocationChangeEvent::LOCATION_CHANGE})
        eventMap().mapListener<platform::LocationChangeEvent>(native, type, [this](platform::LocationChangeEvent& e) {
            if (listening()) onLocationChange(e, e.location());
        });
}

void NativeWebViewScreenController::onComplete() {
    Log::d("webViewCompleteHandler()", TAG);
    // inactive_ stays false, so address changes after the load are still offered to
    // handleRedirection().
    finishLoading();
    handleLoadComplete();
}

void NativeWebViewScreenController::onError(int code, const std::string& text) {
    Log::d("webViewErrorHandler() errorID=" + std::to_string(code) + ", text:" + text, TAG);
    if (text.find(IOS_CANCELLED_ERROR) != std::string::npos) {
        Log::v("Ignoring iOS -999 error", TAG);
        return;
    }
    // Both flags are settled before the hook runs, so a subclass may call loadWebsite() from
    // handleLoadError(): the retry counts as a new load with its own panel. Setting inactive_
    // after the hook would drop the retry's events.
    inactive_ = true;
    finishLoading();
    handleLoadError(code, text);
}

void NativeWebViewScreenController::onLocationChange(platform::Event& event, const std::string& location) {
    Log::d("webViewLocationChangeHandler() location=" + platform::redactUrl(location), TAG);
    if (!handleRedirection(location)) return;
    inactive_ = true;
    event.preventDefault();
    finishLoading();
}

// --- the overlay -----------------------------------------------------------------

void NativeWebViewScreenController::displayView(const ::ui::view::ViewPtr& view) {
    // The overlay belongs to this screen and is disposed when replaced, so a caller hands in a new
    // view each time, or null to uncover the page.
    if (overlay_) {
        overlay_->removeFromParent();
        overlay_->dispose();
    }
    overlay_ = view;
    if (overlay_ && container_) container_->addView(overlay_);
    updateInteraction();
}

void NativeWebViewScreenController::updateInteraction() {
    // Worked out afresh from both conditions, so the order in which activation and overlay change
    // does not matter; whatever changes either must call this.
    if (webView_) webView_->setInteractionEnabled(isViewActive() && !overlay_);
}

}  // namespace mobile::module::ui

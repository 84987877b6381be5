#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "mobile/module/ui/NavScreenController.h"
#include "ui/view/NativeWebView.h"
#include "ui/view/ViewContainer.h"

namespace mobile::module::ui {

// A full screen showing the device's native web view (payment gateways, the
// privacy policy, an edition's web-shop hand-over). A subclass loads an
// address from enableController or later (the native view exists once the
// screen first became active) and learns of every change of address
// (handleRedirection: true keeps the web view from going there), of load
// errors and of finished loads; it can lay a view over the page
// (displayView: a loading view, an error view with a retry button, a text).
//
// Rules:
// - While a page loads the wait panel shows (the loading keys; none with
//   useWaitOverlay false); every end of a load (complete, error, handled
//   redirection) clears it; a load asked for during another shows no second
//   panel. An error whose text holds "NSURLErrorDomain error -999" (iOS) is
//   ignored and leaves the screen loading.
// - The screen is idle until its first loadWebsite and again after a handled
//   redirection or an error: events of the web view that come while it is
//   idle or the screen is disabled are dropped.
// - The page is interactive (and shown) only while the screen is active and
//   no overlay view lies over it; the web view keeps no picture while hidden.
// - Header values given to loadWebsite never reach the log, nor the query
//   of an address (a gateway's may carry a payment token).
// - Back key and back button are the flow's navigateBack, not the page history.
// - A screen made https-only (payment gateways, the web-shop hand-over) opens
//   only https pages: any other address, loaded or redirected to, ends as a
//   load error.
class NativeWebViewScreenController : public NavScreenController {
public:
    BRISOLA_NAV_CLASS(NativeWebViewScreenController, NavScreenController)
    static constexpr const char* TAG = "WebViewScreenController";
    static constexpr const char* IOS_CANCELLED_ERROR = "NSURLErrorDomain error -999";
    using Headers = std::vector<std::pair<std::string, std::string>>;

    // forceBack: the back button is wired even when it is hidden at first
    // (a screen that shows it by itself).
    NativeWebViewScreenController(platform::Injector& injector, std::string loadingMessageLocale,
                                  std::optional<std::string> loadingTitleLocale = std::nullopt,
                                  bool useWaitOverlay = true, bool forceBack = false);

    bool isLoading() const { return loading_; }
    bool isHttpsOnly() const { return httpsOnly_; }
    bool isIdle() const { return inactive_; }

protected:
    // Before the content is built (from the constructor).
    void setHttpsOnly(bool value) { httpsOnly_ = value; }
    virtual ::ui::view::ViewPtr createFooter() { return nullptr; }
    virtual void setupCustomContent() {}
    void loadWebsite(const std::string& url, const Headers& headers = {});
    void displayView(const ::ui::view::ViewPtr& view);
    virtual bool handleRedirection(const std::string& redirectionUrl) {
        (void)redirectionUrl;
        return false;
    }
    virtual void handleLoadError(int code = -1, const std::string& message = "") {
        (void)code;
        (void)message;
    }
    virtual void handleLoadComplete() {}

    const std::shared_ptr<::ui::view::NativeWebView>& webView() const { return webView_; }
    const ::ui::view::ViewPtr& overlayView() const { return overlay_; }

    ::ui::view::ViewPtr createContentView() override;
    void viewBecameActive() final { updateInteraction(); }
    void viewBecameInactive() final { updateInteraction(); }

private:
    void wireEvents(::ui::view::NativeWebView& view);
    bool listening() const { return !inactive_ && isEnabled(); }
    void finishLoading();
    void onComplete();
    void onError(int code, const std::string& text);
    void onLocationChange(platform::Event& event, const std::string& location);
    void updateInteraction();

    std::string loadingMessage_;
    std::optional<std::string> loadingTitle_;
    bool useWaitOverlay_;
    std::shared_ptr<::ui::view::NativeWebView> webView_;
    std::shared_ptr<::ui::view::ViewContainer> container_;
    ::ui::view::ViewPtr overlay_;
    bool loading_ = false;
    bool inactive_ = true;
    bool httpsOnly_ = false;
};

}  // namespace mobile::module::ui

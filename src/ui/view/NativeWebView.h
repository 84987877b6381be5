#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Geometry.h"
#include "platform/web/WebView.h"
#include "ui/view/NativeView.h"

namespace platform {
class Stage;
}

namespace ui::view {

// A native view over the outside native web-view extension, used by the
// web-page screens (payment gateways, the privacy policy, a retailer's web
// shop). The web view is made when the overlay is created; the creation
// callback then runs, where screens register for its events ("complete",
// "error", "locationChanging", "locationChange"). Pages may ask for the
// device's position only when the screen turns geolocation on (the store
// locator); payment and web-shop pages never get it, and open only over
// https.
class NativeWebView : public NativeView {
public:
    using CreateCallback = std::function<void(NativeWebView&)>;

    static constexpr const char* GEOLOCATION_USAGE = "Your location is used to list the stores nearest you.";

    NativeWebView(layout::LayoutPtr layoutParams = nullptr, style::StylePtr style = nullptr,
                  CreateCallback onCreate = nullptr);
    ~NativeWebView() override;

    // The extension's web view, none until the overlay exists.
    const platform::WebViewPtr& view() const { return webView_; }
    // Loads a page with request headers; dropped before the web view exists.
    void loadURL(const std::string& url, const std::vector<platform::URLRequestHeader>& headers = {});

    // Off unless set before the overlay is created.
    bool geolocationEnabled() const { return geolocationEnabled_; }
    void setGeolocationEnabled(bool value) { geolocationEnabled_ = value; }
    // Only https pages, also after redirects (payment, sign-in and web-shop
    // pages); off unless set before the overlay is created.
    bool httpsOnly() const { return httpsOnly_; }
    void setHttpsOnly(bool value) { httpsOnly_ = value; }
    const platform::Rectangle& viewPort() const { return viewPort_; }

protected:
    platform::BitmapDataPtr getSnapshot() override;
    void updateNativeVisibility(bool isNativeVisible) override;
    void updateNativeViewPort(double x, double y, double width, double height) override;
    void renderNativeView(double x, double y, double width, double height) override;
    void onDispose() override;

private:
    platform::WebViewPtr webView_;
    platform::Stage* stage_ = nullptr;
    platform::Rectangle viewPort_{0, 0, 100, 100};
    CreateCallback onCreate_;
    bool geolocationEnabled_ = false;
    bool httpsOnly_ = false;
};

}  // namespace ui::view

/*
 * Fills in the overlay hooks of the native view with a platform web view. Creation reads the
 * option flags once, attaches the web view to the stage and then runs the creation callback; later
 * calls pass on the viewport, visibility and pages to load.
 */
#include "ui/view/NativeWebView.h"

#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"

namespace ui::view {

NativeWebView::NativeWebView(layout::LayoutPtr layoutParams, style::StylePtr style, CreateCallback onCreate)
    : NativeView(std::move(layoutParams), std::move(style)), onCreate_(std::move(onCreate)) {}

NativeWebView::~NativeWebView() {
    // Covers a view destroyed without onDispose(), which otherwise has already reset the pointer.
    if (webView_ && !webView_->disposed()) webView_->dispose();
}

void NativeWebView::renderNativeView(double x, double y, double width, double height) {
    viewPort_ = platform::Rectangle(x, y, width, height);
    stage_ = container() ? container()->stage() : nullptr;
    if (webView_) {
        webView_->setViewPort(viewPort_);
        return;
    }
    // The flags are copied into the options here, so setting them later doesn't affect this web
    // view.
    platform::WebViewOptions options;
    options.viewPort = viewPort_;
    options.useNative = true;
    options.geolocation = geolocationEnabled_;
    options.httpsOnly = httpsOnly_;
    if (geolocationEnabled_) options.geolocationUsage = GEOLOCATION_USAGE;
    webView_ = platform::WebView::create(options);
    webView_->setViewPort(viewPort_);
    webView_->setStage(stage_);
    // Runs last, so the callback finds view() set, with its viewport and stage, and can call
    // loadURL() at once.
    if (onCreate_) onCreate_(*this);
}

void NativeWebView::loadURL(const std::string& url, const std::vector<platform::URLRequestHeader>& headers) {
    if (webView_) webView_->loadURL(url, headers);
}

void NativeWebView::updateNativeViewPort(double x, double y, double width, double height) {
    viewPort_ = platform::Rectangle(x, y, width, height);
    if (webView_) webView_->setViewPort(viewPort_);
}

void NativeWebView::updateNativeVisibility(bool isNativeVisible) {
    if (webView_) webView_->setVisible(isNativeVisible);
}

platform::BitmapDataPtr NativeWebView::getSnapshot() {
    // A bitmap needs at least one whole pixel each way; fractions are cut off below, so 320.7
    // gives 320.
    if (viewPort_.width < 1 || viewPort_.height < 1) return nullptr;
    auto picture = std::make_shared<platform::BitmapData>(static_cast<int>(viewPort_.width),
                                                          static_cast<int>(viewPort_.height), false, 0xFF000000);
    if (webView_) webView_->drawViewPortToBitmapData(*picture);
    return picture;
}

void NativeWebView::onDispose() {
    if (webView_) {
        webView_->dispose();
        webView_.reset();
    }
    NativeView::onDispose();
}

}  // namespace ui::view

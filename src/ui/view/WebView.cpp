/*
 * Forwards the native view hooks to one platform web view, keeping the stage found at render time
 * so that later visibility changes can detach and reattach it.
 */
#include "ui/view/WebView.h"

#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"

namespace ui::view {

WebView::WebView(layout::LayoutPtr layoutParams, style::StylePtr style)
    : NativeView(std::move(layoutParams), std::move(style)), webView_(platform::WebView::create()) {}

WebView::~WebView() {
    // Covers a view destroyed without onDispose(); the check avoids a second dispose().
    if (webView_ && !webView_->disposed()) webView_->dispose();
}

void WebView::renderNativeView(double x, double y, double width, double height) {
    viewPort_ = platform::Rectangle(x, y, width, height);
    stage_ = container() ? container()->stage() : nullptr;
    // The rectangle goes first, so the web view has its place before it is attached to the stage.
    webView_->setViewPort(viewPort_);
    webView_->setStage(stage_);
}

void WebView::updateNativeViewPort(double x, double y, double width, double height) {
    viewPort_ = platform::Rectangle(x, y, width, height);
    webView_->setViewPort(viewPort_);
}

// Until the first render stage_ is null, so showing the view leaves it detached.
void WebView::updateNativeVisibility(bool isNativeVisible) { webView_->setStage(isNativeVisible ? stage_ : nullptr); }

platform::BitmapDataPtr WebView::getSnapshot() {
    // Sizes are cut to whole pixels below: 200.7 by 100.2 gives 200 by 100, and a side of 0.6
    // would give 0.
    if (viewPort_.width < 1 || viewPort_.height < 1) return nullptr;
    auto picture = std::make_shared<platform::BitmapData>(static_cast<int>(viewPort_.width),
                                                          static_cast<int>(viewPort_.height), false, 0xFF000000);
    webView_->drawViewPortToBitmapData(*picture);
    return picture;
}

void WebView::onDispose() {
    webView_->setStage(nullptr);
    webView_->dispose();
    NativeView::onDispose();
}

}  // namespace ui::view

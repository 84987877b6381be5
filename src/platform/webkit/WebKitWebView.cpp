/*
 * Forwards the view's calls to its Page, which holds the engine side, and turns them away or
 * ignores them once the view is disposed.
 */
#include "platform/webkit/WebKitWebView.h"

#include <stdexcept>

#include "platform/core/FrameLoop.h"
#include "platform/display/BitmapData.h"
#include "platform/webkit/WebKitPage.h"

namespace platform {

WebKitWebView::WebKitWebView(const WebViewOptions& options, FrameLoop* loop)
    : WebView(options), loop_(loop ? *loop : FrameLoop::main()), page_(std::make_unique<Page>(*this, loop_)) {}

// Disposal must run here, while page_ still exists and onDispose() of this class can still be
// reached; a base destructor would no longer call it.
WebKitWebView::~WebKitWebView() { dispose(); }

void WebKitWebView::loadURL(const std::string& url, const std::vector<URLRequestHeader>& headers) {
    if (disposed()) return;
    // Events never come from within loadURL: the engine is asked at the
    // loop's next turn.
    loop_.post(tracker(), [this, url, headers] { page_->load(url, headers); });
}

void WebKitWebView::reload() {
    if (!disposed()) page_->reload();
}

void WebKitWebView::stop() {
    if (!disposed()) page_->stop();
}

void WebKitWebView::drawViewPortToBitmapData(BitmapData& bitmap) const {
    if (disposed()) throw std::logic_error("WebView is disposed");
    // The viewport's size is cut to whole pixels: 300.7 x 200 asks for a bitmap of 300 x 200.
    if (bitmap.width() != int(viewPort().width) || bitmap.height() != int(viewPort().height))
        throw std::invalid_argument("the bitmap must have the viewport's size");
    page_->copyPixels(bitmap);
}

const std::shared_ptr<WebPageDisplay>& WebKitWebView::display() const { return page_->display(); }

cairo_surface_t* WebKitWebView::pageSurface() const { return page_->surface(); }

std::vector<Rectangle> WebKitWebView::pendingDamage() const { return page_->pendingDamage(); }

void WebKitWebView::updatePresentation() { page_->present(shown() ? stage() : nullptr, viewPort()); }

void WebKitWebView::onDispose() { page_->close(); }

}  // namespace platform

/*
 * Shows a plain filled shape on the stage's overlay in place of a web page, and plays a load's
 * events from the frame loop. A load is posted as a task that asks the listeners first, then
 * changes the location and reports completion, or ends in an error. Listeners run inside that task
 * and may dispose the view, so it holds a weak tracker and checks it again between steps.
 */
#include "platform/web/DesktopWebView.h"

#include <stdexcept>

#include "platform/core/FrameLoop.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/web/UrlOpener.h"

namespace platform {

DesktopWebView::DesktopWebView(const WebViewOptions& options, FrameLoop* loop)
    : WebView(options), loop_(loop ? *loop : FrameLoop::main()), page_(std::make_shared<Shape>()) {
    page_->setName("webView");
}

// dispose() has to run here: once the base destructor starts, its virtual calls would no longer
// reach this class's overrides.
DesktopWebView::~DesktopWebView() { dispose(); }

void DesktopWebView::loadURL(const std::string& url, const std::vector<URLRequestHeader>&) {
    if (disposed()) return;
    std::weak_ptr<void> alive = tracker();
    loop_.post([this, alive, url] {
        if (alive.expired()) return;
        if (url.empty()) {
            announceError(2032, "Error #2032: Stream Error. URL: ");
            return;
        }
        if (!announceLocationChanging(url) || alive.expired()) return;
        if (options().httpsOnly && !UrlOpener::isSecureWebAddress(url)) {
            // The address is not repeated: its query may carry a token.
            announceError(2032, "Error #2032: Stream Error (not an https address)");
            return;
        }
        changeLocation(url);
        if (alive.expired()) return;
        title_.clear();
        announceComplete();
    });
}

void DesktopWebView::reload() {
    // The request headers of the earlier load are not sent again.
    if (!location().empty()) loadURL(location());
}

void DesktopWebView::drawViewPortToBitmapData(BitmapData& bitmap) const {
    if (disposed()) throw std::logic_error("WebView is disposed");
    // The viewport's size is truncated, so one 100.7 wide takes a bitmap 100 wide.
    if (bitmap.width() != int(viewPort().width) || bitmap.height() != int(viewPort().height))
        throw std::invalid_argument("the bitmap must have the viewport's size");
    bitmap.fillRect(bitmap.rect(), 0xFF000000u | kPageColor);
}

void DesktopWebView::updatePresentation() {
    Stage* target = shown() ? stage() : nullptr;
    // The shape is reattached only when the stage changes; a mere move or resize keeps its place
    // in the overlay.
    if (shownOn_ != target) {
        if (page_->parent()) page_->parent()->removeChild(page_.get());
        shownOn_ = target;
        if (target) target->overlay().addChild(DisplayObjectPtr(page_));
    }
    const auto& vp = viewPort();
    page_->setX(vp.x);
    page_->setY(vp.y);
    page_->graphics().clear();
    page_->graphics().beginFill(kPageColor, 1);
    page_->graphics().drawRect(0, 0, vp.width, vp.height);
    page_->graphics().endFill();
}

void DesktopWebView::onDispose() {
    if (page_->parent()) page_->parent()->removeChild(page_.get());
    shownOn_ = nullptr;
}

}  // namespace platform

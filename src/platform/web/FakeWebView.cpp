/*
 * Records loads and pictures for a test, and sends navigation events through the base class's
 * announcing methods when the test asks.
 */
#include "platform/web/FakeWebView.h"

#include <stdexcept>

#include "platform/display/BitmapData.h"

namespace platform {

void FakeWebView::loadURL(const std::string& url, const std::vector<URLRequestHeader>& headers) {
    if (disposed()) return;
    loads.push_back({url, headers});
    if (onLoad) {
        // The copy keeps the running function alive if the script assigns a new onLoad.
        auto script = onLoad;
        script(*this, loads.back());
    }
}

void FakeWebView::drawViewPortToBitmapData(BitmapData& bitmap) const {
    if (disposed()) throw std::logic_error("WebView is disposed");
    ++pictures;
    bitmap.fillRect(bitmap.rect(), pictureColor);
}

bool FakeWebView::emitLocationChanging(const std::string& url, bool announceOnly) {
    if (!announceLocationChanging(url)) return false;
    if (!announceOnly) changeLocation(url);
    return true;
}

void FakeWebView::completeLastLoad() {
    if (loads.empty()) return;
    // Copied because a listener may start another load, which can reallocate loads.
    std::string url = loads.back().url;
    if (emitLocationChanging(url)) emitComplete();
}

}  // namespace platform

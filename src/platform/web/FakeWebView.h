#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/web/WebView.h"

namespace platform {

// A scriptable web view for tests: it records every load with its headers and
// what its owner did to it (stage, viewport, visibility, pictures, disposal),
// and sends the events a test asks for. Nothing happens by itself unless a
// script is set: `onLoad` runs for every load (it may call the emit functions).
//
//   ScopedWebViewFactory fakes([&](const WebViewOptions& o) {
//       auto v = std::make_shared<FakeWebView>(o);
//       made.push_back(v);
//       return v;
//   });
class FakeWebView : public WebView {
public:
    struct Load {
        std::string url;
        std::vector<URLRequestHeader> headers;
    };

    explicit FakeWebView(const WebViewOptions& options = {}) : WebView(options) {}

    void loadURL(const std::string& url, const std::vector<URLRequestHeader>& headers = {}) override;
    void reload() override { ++reloads; }
    void stop() override { ++stops; }
    // Fills the bitmap with `pictureColor` (0xAARRGGBB).
    void drawViewPortToBitmapData(BitmapData& bitmap) const override;

    // --- script
    // Announces a navigation; true when nobody cancelled it, and then the
    // location changes (with "locationChange") unless `announceOnly`.
    bool emitLocationChanging(const std::string& url, bool announceOnly = false);
    void emitLocationChange(const std::string& url) { changeLocation(url); }
    void emitComplete() { announceComplete(); }
    void emitError(int errorID, const std::string& text) { announceError(errorID, text); }
    // The usual run of a successful load of the last address asked for.
    void completeLastLoad();

    std::function<void(FakeWebView&, const Load&)> onLoad;

    // --- record
    std::vector<Load> loads;
    int reloads = 0;
    int stops = 0;
    mutable int pictures = 0;
    uint32_t pictureColor = 0xFF808080;
    bool isShown() const { return shown(); }
};

}  // namespace platform

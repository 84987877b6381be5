#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/CairoFwd.h"
#include "platform/web/WebView.h"

namespace platform {

class FrameLoop;
class WebPageDisplay;

// The desktop's web view over WebKitGTK: a real page, drawn offscreen (an
// offscreen GTK window of the viewport's size, software rendering) and shown
// on the stage's overlay at the viewport, above everything the display list
// draws. At each frame the page's damaged rectangles are copied into the
// picture on the overlay; the stage's pointer, wheel, keys and typed text
// (while the page has the focus) go to the page as GTK events. A hidden,
// unstaged or disposed view is neither drawn nor fed; its page goes on loading
// unless disposed.
//
// Navigation of the main frame, as the flows see it:
// - every navigation the engine is about to make (a load, a link, a form's
//   post, a redirect, a page's request for a new window, which opens here) is
//   announced as "locationChanging" before anything is fetched; cancelling it
//   leaves the view where it is;
// - only http and https are opened: any other scheme, and any download, is
//   stopped after "locationChanging" and announced as "error";
// - a committed load announces "locationChange" (location() is its address),
//   a finished one "complete", a failed one "error" (not for a navigation a
//   listener cancelled, nor after stop()).
// The engine does not tell which frame a navigation is for: a frame's
// navigations are announced too, but never become location().
//
// TLS: a certificate the system does not trust is taken only when it chains
// to the certificate authority the program's HTTP client trusts
// (HttpClient::shared()), and then only for that host; the load is made
// again. Anything else is an "error", with the certificate as its reason
// even when the engine only says that it gave the load up (it does so when
// its early connection to the host refused the certificate first: the view
// then asks the server for its certificate itself). Permission requests are
// refused, but for the position in a view made with `geolocation`. The
// session is ephemeral (WebKitEngine). Header values are never logged; logged addresses
// lose their query and fragment.
//
// Events come from the frame loop (the engine's poller), never from within
// loadURL. Make it only when WebKitEngine::available().
class WebKitWebView final : public WebView {
public:
    explicit WebKitWebView(const WebViewOptions& options = {}, FrameLoop* loop = nullptr);
    ~WebKitWebView() override;

    void loadURL(const std::string& url, const std::vector<URLRequestHeader>& headers = {}) override;
    void reload() override;
    void stop() override;
    // Copies the page's pixels; a page not drawn yet leaves the bitmap as it is.
    void drawViewPortToBitmapData(BitmapData& bitmap) const override;

    // --- for tests and benchmarks
    // The page's picture on the overlay.
    const std::shared_ptr<WebPageDisplay>& display() const;
    // What the engine drew (ARGB32), null before its first drawing.
    cairo_surface_t* pageSurface() const;
    // The page's rectangles damaged since the last frame's copy.
    std::vector<Rectangle> pendingDamage() const;

    static constexpr int kStreamError = 2032;

private:
    void updatePresentation() override;
    void onDispose() override;

    class Page;
    FrameLoop& loop_;
    std::unique_ptr<Page> page_;
};

}  // namespace platform

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Trackable.h"
#include "platform/display/Geometry.h"
#include "platform/web/WebViewEvents.h"

namespace platform {

class BitmapData;
class Stage;

// One request header of a page load.
struct URLRequestHeader {
    std::string name;
    std::string value;
    bool operator==(const URLRequestHeader&) const = default;
};

// How a web view is made.
struct WebViewOptions {
    Rectangle viewPort{0, 0, 100, 100};
    // Use the platform's own browser engine where there is a choice.
    bool useNative = true;
    // Pages may ask for the device's position. Off unless a screen needs it
    // (the store locator); never for payment or web-shop pages.
    bool geolocation = false;
    std::string geolocationUsage;
    // Only https pages open: a load of, or a navigation or redirect to, any
    // other address is refused as "error", as every address a view cannot
    // open is (payment, sign-in and web-shop pages).
    bool httpsOnly = false;
};

// A native web view over the stage: a browser page placed by a viewport in
// stage coordinates, above everything the display list draws. It shows while
// it is on a stage and visible.
//
// Events: "locationChanging" (cancelable) and "locationChange"
// (LocationChangeEvent), "complete" when a page has loaded, "error"
// (ErrorEvent) when it failed. They come from the frame loop, never from
// within loadURL, so callers attach their listeners after asking for a page.
//
// WebView::create makes the platform's view (on the desktop an empty page,
// DesktopWebView); tests install a factory of scriptable fakes (FakeWebView).
class WebView : public EventDispatcher, public Trackable {
public:
    using Factory = std::function<std::shared_ptr<WebView>(const WebViewOptions&)>;

    ~WebView() override = default;

    static std::shared_ptr<WebView> create(const WebViewOptions& options = {});
    // Null puts the platform's view back.
    static void setFactory(Factory factory);

    // The stage the view shows on (null: not shown).
    Stage* stage() const { return stage_; }
    void setStage(Stage* stage);
    const Rectangle& viewPort() const { return viewPort_; }
    void setViewPort(const Rectangle& r);
    bool visible() const { return visible_; }
    void setVisible(bool v);
    const WebViewOptions& options() const { return options_; }

    // Loads a page with request headers. Header values are never logged.
    virtual void loadURL(const std::string& url, const std::vector<URLRequestHeader>& headers = {}) = 0;
    virtual void reload() {}
    virtual void stop() {}
    // The address shown ("" before the first page).
    const std::string& location() const { return location_; }
    const std::string& title() const { return title_; }

    // Draws the viewport's content into a bitmap of the viewport's size; the
    // bitmap keeps its pixels where the view has nothing to draw.
    virtual void drawViewPortToBitmapData(BitmapData& bitmap) const = 0;

    // Takes the view off the stage and makes it inert.
    void dispose();
    bool disposed() const { return disposed_; }

protected:
    explicit WebView(const WebViewOptions& options);
    // Called when the view should appear on or leave the screen, or move.
    virtual void updatePresentation() {}
    virtual void onDispose() {}

    // Announces a navigation; false when a listener cancelled it.
    bool announceLocationChanging(const std::string& url);
    // Makes `url` the location and announces it.
    void changeLocation(const std::string& url);
    void announceComplete();
    void announceError(int errorID, const std::string& text);
    bool shown() const { return stage_ && visible_ && !disposed_; }

    std::string title_;

private:
    WebViewOptions options_;
    Stage* stage_ = nullptr;
    Rectangle viewPort_;
    bool visible_ = true;
    bool disposed_ = false;
    std::string location_;
};

using WebViewPtr = std::shared_ptr<WebView>;

// Installs a factory for the lifetime of the guard (tests).
class ScopedWebViewFactory {
public:
    explicit ScopedWebViewFactory(WebView::Factory factory) { WebView::setFactory(std::move(factory)); }
    ~ScopedWebViewFactory() { WebView::setFactory(nullptr); }
    ScopedWebViewFactory(const ScopedWebViewFactory&) = delete;
    ScopedWebViewFactory& operator=(const ScopedWebViewFactory&) = delete;
};

}  // namespace platform

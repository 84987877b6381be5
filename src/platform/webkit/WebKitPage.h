#pragma once

// The engine side of a WebKitWebView (private to this folder): the offscreen
// window with the engine's view, the page's surface and damage, and the
// engine's signals turned into the view's announcements.

#include <webkit2/webkit2.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Signal.h"
#include "platform/webkit/GdkInput.h"
#include "platform/webkit/TlsTrust.h"
#include "platform/webkit/WebKitWebView.h"
#include "platform/webkit/WebPageDisplay.h"

namespace platform {

class WebKitWebView::Page final : public WebPageDisplay::Input {
public:
    Page(WebKitWebView& owner, FrameLoop& loop);
    ~Page() override;

    void load(const std::string& url, const std::vector<URLRequestHeader>& headers);
    void loadWithHeaders(const std::string& url, const std::vector<URLRequestHeader>& headers);
    void reload();
    void stop();
    // Shows the page on `stage` at `viewPort`, or nowhere (null).
    void present(Stage* stage, const Rectangle& viewPort);
    // Copies what was damaged since the last copy onto the overlay.
    void copyDamage();
    void copyPixels(BitmapData& bitmap) const;
    // Lets go of the engine: no signal of it reaches the view any more.
    void close();

    const std::shared_ptr<WebPageDisplay>& display() const { return display_; }
    cairo_surface_t* surface() const { return surface_; }
    std::vector<Rectangle> pendingDamage() const;

    // --- WebPageDisplay::Input
    void pagePointerDown(double x, double y) override;
    void pagePointerMove(double x, double y) override;
    void pagePointerUp(double x, double y) override;
    void pageWheel(double x, double y, int notches) override;
    void pageFocus(bool in) override;
    bool pageKey(uint32_t keyCode, bool down, bool shift, bool ctrl, bool alt) override;
    void pageText(const std::string& utf8) override;

private:
    void connectSignals();
    void resize(int width, int height);
    void setShown(bool shown);
    void clearDamage();

    // --- the engine's signals (WebKitNavigation.cpp)
    static gboolean onDecidePolicy(::WebKitWebView*, WebKitPolicyDecision*, WebKitPolicyDecisionType, gpointer);
    static void onLoadChanged(::WebKitWebView*, WebKitLoadEvent, gpointer);
    static gboolean onLoadFailed(::WebKitWebView*, WebKitLoadEvent, gchar*, GError*, gpointer);
    static gboolean onTlsFailure(::WebKitWebView*, gchar*, GTlsCertificate*, GTlsCertificateFlags, gpointer);
    static gboolean onPermission(::WebKitWebView*, WebKitPermissionRequest*, gpointer);
    static void onDownload(WebKitWebContext*, WebKitDownload*, gpointer);
    static void onTitle(GObject*, GParamSpec*, gpointer);
    static void onProcessEnded(::WebKitWebView*, WebKitWebProcessTerminationReason, gpointer);
    bool decideNavigation(WebKitPolicyDecision* decision, bool newWindow);
    // What a navigation the view does not open is: not a part of the page
    // (refused as "error"), an empty frame (let through), a plain-http part
    // the content rule blocks, or a part refused quietly.
    enum class PagePart { None, Empty, Blocked, Refused };
    PagePart partOfThePage(WebKitNavigationAction* action, const std::string& url, bool newWindow) const;
    bool decideResponse(WebKitPolicyDecision* decision);
    // Whether the view opens `url` (http or https; https only for a view made
    // https-only), and what a refused one is said to be.
    bool opens(const std::string& url) const;
    const char* refusedKind() const;
    // Announces the navigation; true when it may go on (the view is still there).
    bool announce(const std::string& url);
    // Stops what cannot be opened here and says so as "error".
    void refuse(const std::string& url, const std::string& why);
    void fail(int errorID, const std::string& text);
    // A certificate the engine refused for `url`: trusted and loaded again
    // when the program's authority issued it for a host not trusted yet,
    // else an "error".
    void certificateRefused(const std::string& url, GTlsCertificate* certificate);
    // The engine gave up the load of `url` as cancelled, though nothing of
    // ours cancelled it: finds out whether it was for the certificate before
    // the load fails with `errorID` and `text`.
    void explainCancellation(const std::string& url, int errorID, const std::string& text);

    WebKitWebView& owner_;
    FrameLoop& loop_;
    GtkWidget* window_ = nullptr;
    ::WebKitWebView* view_ = nullptr;
    gulong downloadHandler_ = 0;
    cairo_surface_t* surface_ = nullptr;
    cairo_region_t* damage_ = nullptr;
    std::unique_ptr<GdkInput> input_;
    std::shared_ptr<WebPageDisplay> display_;
    std::shared_ptr<void> turning_;
    ScopedConnection frame_;
    int width_ = 0, height_ = 0;

    // Navigation state: the load failed (no "complete"); an address whose
    // next navigation was announced already (a new window's, a load made again
    // after its certificate was trusted); the hosts trusted so far.
    bool loadFailed_ = false;
    // The view's content rule blocks every plain-http load (https-only views).
    bool blocksPlainHttp_ = false;
    std::string announcedAlready_;
    std::set<std::string> trustedHosts_;
    // The address and headers of the last load asked for, so that a load
    // made again after its certificate was trusted carries them too.
    std::string requestedUrl_;
    std::vector<URLRequestHeader> requestedHeaders_;
    // The handshake asking why the engine gave up a load; gone with any
    // new load, a stop or the page.
    std::unique_ptr<CertificateProbe> probe_;
};

}  // namespace platform

#include "platform/webkit/WebKitPage.h"

#include <algorithm>
#include <cmath>

#include "platform/core/FrameLoop.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/webkit/WebKitEngine.h"

namespace platform {

namespace {

// The offscreen window keeps its pixels in an image surface of ours, so that
// copying them is a plain copy in memory (the default would be a pixmap on
// the display server, read back at every copy).
cairo_surface_t* makeImageSurface(GdkWindow*, int width, int height, gpointer data) {
    auto** kept = static_cast<cairo_surface_t**>(data);
    if (*kept) cairo_surface_destroy(*kept);
    *kept = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    return cairo_surface_reference(*kept);
}

gboolean collectDamage(GtkWidget*, GdkEventExpose* event, gpointer data) {
    cairo_region_union_rectangle(static_cast<cairo_region_t*>(data), &event->area);
    return FALSE;
}

// A menu, a file dialogue or a full screen of the page's would open windows
// of their own outside the stage; the view takes none of them.
gboolean refuseWindow(GtkWidget*, gpointer) { return TRUE; }

gboolean refuseFileChooser(::WebKitWebView*, WebKitFileChooserRequest* request, gpointer) {
    webkit_file_chooser_request_cancel(request);
    return TRUE;
}

// Destroys the window once the engine's current signal, if any, has returned.
gboolean destroyLater(gpointer data) {
    auto* parts = static_cast<std::pair<GtkWidget*, std::shared_ptr<void>>*>(data);
    gtk_widget_destroy(parts->first);
    delete parts;
    return G_SOURCE_REMOVE;
}

}  // namespace

WebKitWebView::Page::Page(WebKitWebView& owner, FrameLoop& loop)
    : owner_(owner), loop_(loop), damage_(cairo_region_create()) {
    turning_ = WebKitEngine::keepTurning(loop_);
    window_ = gtk_offscreen_window_new();
    // GTK looks for a held mnemonic key on every focus change by asking the
    // display server about the window, which an offscreen window is not on.
    gtk_window_set_mnemonic_modifier(GTK_WINDOW(window_), GdkModifierType(0));
    WebKitSettings* settings = webkit_settings_new_with_settings(
        "hardware-acceleration-policy", WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER, "enable-developer-extras", FALSE,
        "enable-webgl", FALSE, "javascript-can-open-windows-automatically", FALSE, nullptr);
    // An https-only view loads nothing over plain http, neither the page nor
    // what the page pulls in (its navigations are refused in decideNavigation).
    WebKitUserContentManager* content = webkit_user_content_manager_new();
    if (owner_.options().httpsOnly) {
        if (WebKitUserContentFilter* filter = WebKitEngine::plainHttpFilter())
            webkit_user_content_manager_add_filter(content, filter);
        blocksPlainHttp_ = WebKitEngine::plainHttpFilter() != nullptr;
    }
    // (The engine's cast macro would name this class, not the engine's.)
    view_ = static_cast<::WebKitWebView*>(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", WebKitEngine::context(),
                                                       "settings", settings, "user-content-manager", content,
                                                       nullptr));
    g_object_unref(settings);
    g_object_unref(content);
    // Typed text arrives composed by the window's own text input.
    webkit_web_view_set_input_method_context(view_, nullptr);
    gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
    gtk_widget_realize(window_);
    gtk_widget_grab_focus(GTK_WIDGET(view_));
    input_ = std::make_unique<GdkInput>(window_, GTK_WIDGET(view_));
    display_ = std::make_shared<WebPageDisplay>(this);
    connectSignals();
}

WebKitWebView::Page::~Page() {
    close();
    if (surface_) cairo_surface_destroy(surface_);
    cairo_region_destroy(damage_);
}

void WebKitWebView::Page::connectSignals() {
    g_signal_connect(gtk_widget_get_window(window_), "create-surface", G_CALLBACK(makeImageSurface), &surface_);
    g_signal_connect(window_, "damage-event", G_CALLBACK(collectDamage), damage_);
    g_signal_connect(view_, "decide-policy", G_CALLBACK(onDecidePolicy), this);
    g_signal_connect(view_, "load-changed", G_CALLBACK(onLoadChanged), this);
    g_signal_connect(view_, "load-failed", G_CALLBACK(onLoadFailed), this);
    g_signal_connect(view_, "load-failed-with-tls-errors", G_CALLBACK(onTlsFailure), this);
    g_signal_connect(view_, "permission-request", G_CALLBACK(onPermission), this);
    g_signal_connect(view_, "notify::title", G_CALLBACK(onTitle), this);
    g_signal_connect(view_, "web-process-terminated", G_CALLBACK(onProcessEnded), this);
    g_signal_connect(view_, "context-menu", G_CALLBACK(refuseWindow), nullptr);
    g_signal_connect(view_, "print", G_CALLBACK(refuseWindow), nullptr);
    g_signal_connect(view_, "enter-fullscreen", G_CALLBACK(refuseWindow), nullptr);
    g_signal_connect(view_, "run-file-chooser", G_CALLBACK(refuseFileChooser), nullptr);
    downloadHandler_ = g_signal_connect(WebKitEngine::context(), "download-started", G_CALLBACK(onDownload), this);
}

void WebKitWebView::Page::close() {
    probe_.reset();
    if (!window_) return;
    frame_.disconnect();
    present(nullptr, {});
    display_->detach();
    g_signal_handler_disconnect(WebKitEngine::context(), downloadHandler_);
    g_signal_handlers_disconnect_by_data(view_, this);
    g_signal_handlers_disconnect_by_data(window_, damage_);
    g_signal_handlers_disconnect_by_data(gtk_widget_get_window(window_), &surface_);
    webkit_web_view_stop_loading(view_);
    // The engine may be inside one of its signals (a listener disposed the
    // view): the window goes at the engine's next turn, which the token keeps.
    g_idle_add(destroyLater, new std::pair<GtkWidget*, std::shared_ptr<void>>(window_, turning_));
    window_ = nullptr;
    view_ = nullptr;
    input_.reset();
    turning_.reset();
}

void WebKitWebView::Page::present(Stage* stage, const Rectangle& viewPort) {
    int width = int(std::lround(viewPort.width)), height = int(std::lround(viewPort.height));
    bool drawn = stage && width >= 1 && height >= 1 && window_;
    if (!drawn) stage = nullptr;
    // The display's own stage, not the one it was put on: that one may be gone.
    Stage* current = display_->stage();
    if (current != stage || (stage && !display_->parent())) {
        if (current && current->focus() == display_) current->setFocus(nullptr);
        if (display_->parent()) display_->parent()->removeChild(display_.get());
        if (stage) stage->overlay().addChild(DisplayObjectPtr(display_));
    }
    display_->setX(viewPort.x);
    display_->setY(viewPort.y);
    if (drawn) {
        display_->setSize(width, height);
        resize(width, height);
    }
    setShown(drawn);
}

void WebKitWebView::Page::resize(int width, int height) {
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    // An offscreen window is as large as its default size (or its content).
    gtk_window_set_default_size(GTK_WINDOW(window_), width, height);
    gtk_widget_queue_resize(window_);
}

void WebKitWebView::Page::setShown(bool shown) {
    if (!window_ || shown == bool(gtk_widget_get_visible(window_))) return;
    if (shown) {
        gtk_widget_show_all(window_);
        frame_ = loop_.onFrame([this] { copyDamage(); });
    } else {
        frame_.disconnect();
        gtk_widget_hide(window_);
        clearDamage();
    }
}

// In place: the window's damage handler holds the region.
void WebKitWebView::Page::clearDamage() {
    const cairo_rectangle_int_t none{0, 0, 0, 0};
    cairo_region_intersect_rectangle(damage_, &none);
}

std::vector<Rectangle> WebKitWebView::Page::pendingDamage() const {
    std::vector<Rectangle> rects;
    for (int i = 0, n = cairo_region_num_rectangles(damage_); i < n; ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(damage_, i, &r);
        rects.emplace_back(r.x, r.y, r.width, r.height);
    }
    return rects;
}

void WebKitWebView::Page::copyDamage() {
    if (!surface_ || cairo_region_is_empty(damage_)) return;
    std::vector<Rectangle> rects = pendingDamage();
    clearDamage();
    cairo_surface_flush(surface_);
    display_->copyFrom(surface_, rects);
}

void WebKitWebView::Page::copyPixels(BitmapData& bitmap) const {
    if (!surface_ || !bitmap.surface()) return;
    cairo_surface_flush(surface_);
    cairo_t* cr = cairo_create(bitmap.surface());
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, surface_, 0, 0);
    cairo_rectangle(cr, 0, 0, std::min(bitmap.width(), cairo_image_surface_get_width(surface_)),
                    std::min(bitmap.height(), cairo_image_surface_get_height(surface_)));
    cairo_fill(cr);
    cairo_destroy(cr);
    bitmap.markChanged();
}

// --- input

void WebKitWebView::Page::pagePointerDown(double x, double y) {
    if (input_) input_->pointerPress(x, y);
}
void WebKitWebView::Page::pagePointerMove(double x, double y) {
    if (input_) input_->pointerMove(x, y);
}
void WebKitWebView::Page::pagePointerUp(double x, double y) {
    if (input_) input_->pointerRelease(x, y);
}
void WebKitWebView::Page::pageWheel(double x, double y, int notches) {
    if (input_) input_->wheel(x, y, notches);
}
void WebKitWebView::Page::pageFocus(bool in) {
    if (input_) input_->focus(in);
}
bool WebKitWebView::Page::pageKey(uint32_t keyCode, bool down, bool shift, bool ctrl, bool alt) {
    return input_ && input_->key(keyCode, down, shift, ctrl, alt);
}
void WebKitWebView::Page::pageText(const std::string& utf8) {
    if (input_) input_->text(utf8);
}

}  // namespace platform

/*
 * Finds a window by its title in the X window tree and copies the pixels on display into a bitmap.
 * The connection opens in the constructor and closes in the destructor. Asking for a picture first
 * runs the search, which repeats until a window matches and then keeps its id for later calls.
 */
#include "executable/DisplayedWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>

namespace executable_tests {

namespace {

Display* asDisplay(void* d) { return static_cast<Display*>(d); }

// Depth-first search that gives the first match or 0; the child list belongs to the caller of
// XQueryTree and is freed either way.
Window windowNamed(Display* display, Window under, const std::string& name) {
    char* own = nullptr;
    if (XFetchName(display, under, &own) && own) {
        bool same = name == own;
        XFree(own);
        if (same) return under;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, under, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) found = windowNamed(display, children[i], name);
    if (children) XFree(children);
    return found;
}

}  // namespace

DisplayedWindow::DisplayedWindow(std::string title) : title_(std::move(title)), display_(XOpenDisplay(nullptr)) {}

DisplayedWindow::~DisplayedWindow() {
    if (display_) XCloseDisplay(asDisplay(display_));
}

bool DisplayedWindow::found() {
    if (!display_) return false;
    if (!window_) window_ = windowNamed(asDisplay(display_), DefaultRootWindow(asDisplay(display_)), title_);
    return window_ != 0;
}

platform::BitmapDataPtr DisplayedWindow::picture() {
    if (!found()) return nullptr;
    Display* display = asDisplay(display_);
    XWindowAttributes attributes;
    // XGetImage raises an X error for a window that is not viewable, so the map state is checked
    // first.
    if (!XGetWindowAttributes(display, window_, &attributes) || attributes.map_state != IsViewable) return nullptr;
    XImage* image = XGetImage(display, window_, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image) return nullptr;
    auto picture = std::make_shared<platform::BitmapData>(attributes.width, attributes.height, false);
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x)
            picture->setPixel(x, y, static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF);
    XDestroyImage(image);
    return picture;
}

}  // namespace executable_tests

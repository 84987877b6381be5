/*
 * Keeps a picture of a web page and shows it as an ordinary object of the stage. Pixels come in
 * through copyFrom(), which marks just the copied parts for redrawing, and drawContent() paints
 * the picture when the stage renders. Input goes the other way: listeners set up at construction
 * pass events on through input_, which they check at each event, so detach() silences them without
 * removing them.
 */
#include "platform/webkit/WebPageDisplay.h"

#include <cairo.h>

#include <algorithm>

#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"

namespace platform {

namespace {
// Before the page has drawn: white, as an empty page.
constexpr double kBlank = 1.0;
}  // namespace

WebPageDisplay::WebPageDisplay(Input* input) : input_(input) {
    setName("webView");
    // Makes the first picture, so that copyFrom() has one to draw into; it does not check for
    // null.
    setSize(1, 1);
    listen();
}

WebPageDisplay::~WebPageDisplay() {
    if (picture_) cairo_surface_destroy(picture_);
}

void WebPageDisplay::listen() {
    // One helper serves the three pointer events: `action` is a pointer to the Input method to
    // call with the local position.
    auto pointer = [this](const char* type, void (Input::*action)(double, double)) {
        addEventListener(type, [this, action](Event& e) {
            auto& m = static_cast<MouseEvent&>(e);
            if (input_) (input_->*action)(m.localX(), m.localY());
        });
    };
    addEventListener(MouseEvent::MOUSE_DOWN, [this](Event&) {
        if (input_ && stage()) stage()->setFocus(std::static_pointer_cast<InteractiveObject>(shared()));
    });
    pointer(MouseEvent::MOUSE_DOWN, &Input::pagePointerDown);
    pointer(MouseEvent::MOUSE_MOVE, &Input::pagePointerMove);
    pointer(MouseEvent::MOUSE_UP, &Input::pagePointerUp);
    addEventListener(MouseEvent::MOUSE_WHEEL, [this](Event& e) {
        auto& m = static_cast<MouseEvent&>(e);
        if (!input_) return;
        e.stopPropagation();
        input_->pageWheel(m.localX(), m.localY(), m.delta());
    });
    addEventListener(FocusEvent::FOCUS_IN, [this](Event& e) {
        if (!input_ || e.target() != this) return;
        if (stage()) stage()->setTextInputActive(true, getBounds(stage()));
        input_->pageFocus(true);
    });
    addEventListener(FocusEvent::FOCUS_OUT, [this](Event& e) {
        // The check for input_ comes later here than in the other listeners: text input is
        // switched off even after detach().
        if (e.target() != this) return;
        if (stage()) stage()->setTextInputActive(false);
        if (input_) input_->pageFocus(false);
    });
    for (const char* type : {KeyboardEvent::KEY_DOWN, KeyboardEvent::KEY_UP}) {
        addEventListener(type, [this, type](Event& e) {
            auto& k = static_cast<KeyboardEvent&>(e);
            if (!input_ || e.target() != this) return;
            // Compares the text of the names, not their addresses.
            bool down = std::string(type) == KeyboardEvent::KEY_DOWN;
            if (input_->pageKey(k.keyCode(), down, k.shiftKey(), k.ctrlKey(), k.altKey())) e.stopPropagation();
        });
    }
    addEventListener(TextEvent::TEXT_INPUT, [this](Event& e) {
        if (!input_ || e.target() != this) return;
        e.stopPropagation();
        input_->pageText(static_cast<TextEvent&>(e).text());
    });
}

void WebPageDisplay::setSize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (picture_ && width == width_ && height == height_) return;
    cairo_surface_t* next = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(next);
    cairo_set_source_rgb(cr, kBlank, kBlank, kBlank);
    cairo_paint(cr);
    // The old picture goes over the white ground, so growing from 100 to 150 pixels wide leaves
    // the 50 new columns white until the page is copied there.
    if (picture_) {
        cairo_set_source_surface(cr, picture_, 0, 0);
        cairo_paint(cr);
        cairo_surface_destroy(picture_);
    }
    cairo_destroy(cr);
    picture_ = next;
    width_ = width;
    height_ = height;
    invalidateContent();
}

void WebPageDisplay::copyFrom(cairo_surface_t* page, const std::vector<Rectangle>& rects) {
    if (!page || rects.empty()) return;
    const Rectangle area(0, 0, width_, height_);
    cairo_t* cr = cairo_create(picture_);
    // SOURCE replaces the old pixels, alpha included; the default operator would blend translucent
    // parts of the page with the previous picture.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, page, 0, 0);
    std::vector<Rectangle> copied;
    for (const Rectangle& r : rects) {
        Rectangle c = r.roundedOut().intersection(area);
        if (c.isEmpty()) continue;
        cairo_rectangle(cr, c.x, c.y, c.width, c.height);
        copied.push_back(c);
    }
    // The rectangles form one path filled in one go; under cairo's default winding rule,
    // overlapping ones are filled too.
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_mark_dirty(picture_);
    if (Stage* s = stage()) {
        Point origin = localToGlobal({0, 0});
        // The rectangles are moved to the stage but not scaled, so the object must stand there
        // unscaled and unrotated.
        for (const Rectangle& c : copied)
            s->invalidateRect(Rectangle(origin.x + c.x, origin.y + c.y, c.width, c.height));
    }
}

void WebPageDisplay::drawContent(cairo_t* cr, const RenderContext& ctx) const {
    if (ctx.maskMode || !picture_) return;
    cairo_save(cr);
    cairo_set_source_surface(cr, picture_, 0, 0);
    cairo_rectangle(cr, 0, 0, width_, height_);
    cairo_fill(cr);
    cairo_restore(cr);
}

Rectangle WebPageDisplay::contentBounds(bool) const { return {0, 0, double(width_), double(height_)}; }

bool WebPageDisplay::hitTestContent(const Point& p) const {
    // The right and bottom edges are outside: at a width of 100, x = 99.9 hits and x = 100 does
    // not.
    return p.x >= 0 && p.y >= 0 && p.x < width_ && p.y < height_;
}

}  // namespace platform

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/CairoFwd.h"
#include "platform/display/Geometry.h"
#include "platform/display/InteractiveObject.h"

namespace platform {

// The page of an engine web view as the stage shows it: an object on the
// stage's overlay (placed at the viewport) holding a picture of the page.
// The owner copies the page's damaged rectangles into the picture, and only
// those are marked for redrawing, so a frame costs what changed on the page.
//
// It takes the input the stage routes to it and hands it to its owner: the
// pointer (a press also takes the stage's focus), the wheel, and while it
// has the focus keys and typed text (the window collects typed text then).
class WebPageDisplay final : public InteractiveObject {
public:
    // What the owner does with the input; coordinates are the page's.
    class Input {
    public:
        virtual ~Input() = default;
        virtual void pagePointerDown(double x, double y) = 0;
        virtual void pagePointerMove(double x, double y) = 0;
        virtual void pagePointerUp(double x, double y) = 0;
        virtual void pageWheel(double x, double y, int notches) = 0;
        virtual void pageFocus(bool in) = 0;
        // True when the page took the key (the stage's event then goes no further).
        virtual bool pageKey(uint32_t keyCode, bool down, bool shift, bool ctrl, bool alt) = 0;
        virtual void pageText(const std::string& utf8) = 0;
    };

    explicit WebPageDisplay(Input* input);
    ~WebPageDisplay() override;

    // No input reaches the owner any more.
    void detach() { input_ = nullptr; }

    // The picture's size in whole pixels (at least 1 x 1); what fits of the
    // old picture is kept.
    void setSize(int width, int height);
    int pictureWidth() const { return width_; }
    int pictureHeight() const { return height_; }
    // The picture (premultiplied ARGB32), for reading.
    cairo_surface_t* picture() const { return picture_; }

    // Copies `rects` (page pixels) of `page`, an ARGB32 image surface, into
    // the picture and marks them for redrawing on the stage.
    void copyFrom(cairo_surface_t* page, const std::vector<Rectangle>& rects);

    void drawContent(cairo_t* cr, const RenderContext& ctx) const override;
    Rectangle contentBounds(bool withStrokes) const override;
    bool hitTestContent(const Point& local) const override;

private:
    void listen();

    Input* input_;
    cairo_surface_t* picture_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace platform

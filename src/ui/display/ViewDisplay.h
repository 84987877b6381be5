#pragma once

#include <memory>

#include "platform/display/Shape.h"
#include "ui/display/IDisplay.h"
#include "ui/geom/Rect.h"
#include "ui/style/Style.h"

namespace ui::display {

// The display of a plain view: a shape drawing the view's background and
// border from its style, with an optional depth shadow applied once.
class ViewDisplay : public platform::Shape, public IDisplay {
public:
    explicit ViewDisplay(int depth = 0) : depth_(depth) {}

    platform::DisplayObjectPtr renderedView() const override;
    void position(int x, int y) override;
    void dispose() override {}

    // Places the shape at the frame's origin; redraws the background when the
    // size changed or the style is another object than the one last drawn.
    void update(const geom::Rect& frame, bool isFrameSizeChanged, const style::StylePtr& style);

    double width() const override { return width_; }
    void setWidth(double w) override { width_ = w; }
    double height() const override { return height_; }
    void setHeight(double h) override { height_ = h; }

    const style::StylePtr& drawnStyle() const { return style_; }

private:
    double width_ = 0;
    double height_ = 0;
    style::StylePtr style_;
    int depth_;
};

using ViewDisplayPtr = std::shared_ptr<ViewDisplay>;

}  // namespace ui::display

#pragma once

#include <memory>

#include "ui/layout/Layout.h"

namespace ui::layout {

class ImageLayout;
using ImageLayoutPtr = std::shared_ptr<ImageLayout>;

// The layout parameters of image views: a plain layout plus the way the
// picture is scaled into the available area. Image views centre their
// picture unless told otherwise.
class ImageLayout : public Layout {
public:
    // Stretched to the available area, aspect ratio ignored.
    static constexpr int SCALE_MODE_FILL = 0;
    // Scaled to lie wholly inside the available area.
    static constexpr int SCALE_MODE_ASPECT_FIT = 1;
    // Scaled to cover the available area, the overflow cut away.
    static constexpr int SCALE_MODE_ASPECT_FILL = 2;

    ImageLayout() { contentAlign = 5; }
    ImageLayout(int w, int h, int mode = SCALE_MODE_ASPECT_FIT) : Layout(w, h), scaleMode(mode) {
        contentAlign = 5;
    }

    int scaleMode = SCALE_MODE_ASPECT_FIT;

    LayoutPtr copyProperties(LayoutPtr cloned) const override;

protected:
    LayoutPtr createInstance() const override { return std::make_shared<ImageLayout>(); }
};

}  // namespace ui::layout

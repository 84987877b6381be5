#pragma once

#include <memory>

#include "platform/display/Sprite.h"

namespace ui::display {

// A sprite with a stored size: width and height read what was last written
// and writing them neither scales the sprite nor depends on what it draws.
// The base of the container displays.
class Container : public platform::Sprite {
public:
    Container() = default;

    double width() const override { return width_; }
    void setWidth(double w) override { width_ = w; }
    double height() const override { return height_; }
    void setHeight(double h) override { height_ = h; }

private:
    double width_ = 0;
    double height_ = 0;
};

using ContainerPtr = std::shared_ptr<Container>;

}  // namespace ui::display

#pragma once

#include <cmath>
#include <string>

#include "platform/display/Sprite.h"

namespace project_designer::views::containers::display {

// A sprite whose width and height are stored values, not measured ones: the
// view of every holder and the page display's main container. Setting a size
// neither scales nor redraws anything (negative values store 0); until a
// size is set, reading it gives the measured size of the content.
class AbstractSprite : public platform::Sprite {
public:
    double width() const override { return std::isnan(width_) ? Sprite::width() : width_; }
    void setWidth(double w) override { width_ = w < 0 ? 0 : w; }
    double height() const override { return std::isnan(height_) ? Sprite::height() : height_; }
    void setHeight(double h) override { height_ = h < 0 ? 0 : h; }

    std::string toString() const { return "[object AbstractSprite]:" + name(); }

private:
    double width_ = NAN;
    double height_ = NAN;
};

}  // namespace project_designer::views::containers::display

#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/Geometry.h"
#include "platform/display/Shape.h"
#include "ui/display/Container.h"

namespace mobile::ui::view {
class ViewInflater;
}

namespace mobile::module::product::view::controls {

// The crop overlay's colours and sizes, from the style block "CropView".
struct CropViewStyle {
    uint32_t cropLineColor = 0x000000;
    double cropLineWeight = 1;
    double cropGridLineAlpha = 0.6;  // a style without it still shows the grid softly
    uint32_t cropBackgroundColor = 0x000000;
    double cropBackgroundAlpha = 0.5;
    uint32_t pointFillColor = 0x000000;
    uint32_t pointOutlineColor = 0x000000;
    int32_t pointWeight = 2;
    int32_t pointSize = 2;  // pixels

    void apply(const mobile::ui::view::ViewInflater& inflater);
};

// One corner handle: three filled circles about its origin, the outer one
// invisible and twice as large, so a touch just outside still takes it.
class CropPoint : public platform::Sprite {
public:
    explicit CropPoint(std::string position) : position_(std::move(position)) {}
    const std::string& position() const { return position_; }
    void drawPoint(double radius, uint32_t outlineColor, uint32_t fillColor, double weight);

private:
    std::string position_;
};

// The overlay of the crop view, the image box's size: the dimmed strips
// outside the rectangle, its frame, a grid of thirds and four handles
// (made at the first update and drawn once).
class CropView : public ::ui::display::Container {
public:
    CropView();

    CropViewStyle style;

    void updateCropDisplay(const platform::Rectangle& crop);
    // Removes the handles and clears the drawing; the next update makes them again.
    void cleanUp();
    // The handle at `point` (overlay coordinates), or none.
    std::shared_ptr<CropPoint> handleAt(const platform::Point& point) const;

private:
    std::shared_ptr<platform::Shape> drawing_;
    std::array<std::shared_ptr<CropPoint>, 4> handles_;
};

}  // namespace mobile::module::product::view::controls

/*
 * Draws the crop rectangle over the photo, with the surroundings shaded, a grid of thirds and four
 * corner handles, and finds the handle under a touch. The style has to be applied before the first
 * updateCropDisplay, which creates the handles from it and on later calls just moves them. cleanUp
 * drops the handles, so the next update builds them again with the style of that moment.
 */
#include "mobile/module/product/view/controls/CropView.h"

#include <cmath>

#include "mobile/module/product/view/controls/CropGeometry.h"
#include "mobile/ui/view/ViewInflater.h"

namespace mobile::module::product::view::controls {

void CropViewStyle::apply(const mobile::ui::view::ViewInflater& inflater) {
    inflater.applyStyle(
        [this](const std::string& name, double value) {
            // Going through a signed 64-bit integer keeps negative values defined, and the mask
            // drops bits above the 24 of the colour: 0xFF336699 becomes 0x336699.
            const auto colour = static_cast<uint32_t>(static_cast<int64_t>(value)) & 0xFFFFFFu;
            if (name == "cropLineColor") cropLineColor = colour;
            else if (name == "cropLineWeight") cropLineWeight = value;
            else if (name == "cropGridLineAlpha") cropGridLineAlpha = value;
            else if (name == "cropBackgroundColor") cropBackgroundColor = colour;
            else if (name == "cropBackgroundAlpha") cropBackgroundAlpha = value;
            else if (name == "pointFillColor") pointFillColor = colour;
            else if (name == "pointOutlineColor") pointOutlineColor = colour;
            else if (name == "pointWeight") pointWeight = static_cast<int32_t>(value);
            else if (name == "pointSize") pointSize = static_cast<int32_t>(std::lround(value));
        },
        "CropView");
}

void CropPoint::drawPoint(double radius, uint32_t outlineColor, uint32_t fillColor, double weight) {
    auto& g = graphics();
    g.clear();
    // A transparent circle of twice the radius, matching the reach handleAt accepts. The fill disc
    // drawn last covers the outline disc except for a ring as wide as the weight, which must stay
    // below the radius.
    g.beginFill(outlineColor, 0);
    g.drawCircle(0, 0, 2 * radius);
    g.endFill();
    g.beginFill(outlineColor);
    g.drawCircle(0, 0, radius);
    g.endFill();
    g.beginFill(fillColor);
    g.drawCircle(0, 0, radius - weight);
    g.endFill();
}

CropView::CropView() : drawing_(std::make_shared<platform::Shape>()) { addChild(drawing_); }

void CropView::updateCropDisplay(const platform::Rectangle& c) {
    auto& g = drawing_->graphics();
    g.clear();
    // The view's size must already match the image box, since the rectangle is given in the box's
    // coordinates.
    const double w = width(), h = height(), right = c.x + c.width, bottom = c.y + c.height;
    // One fill per strip: strips that touch must not join into one path.
    auto strip = [&g, this](double x, double y, double sw, double sh) {
        g.beginFill(style.cropBackgroundColor, style.cropBackgroundAlpha);
        g.drawRect(x, y, sw, sh);
        g.endFill();
    };
    // The side strips take the full height and the others just the crop's width, so no corner is
    // shaded twice. For a 300 x 150 view and a 200 x 100 crop at (50, 25) they are 50 x 150 left
    // and right, 200 x 25 above and below.
    if (c.x > 0.5) strip(0, 0, c.x, h);
    if (c.y > 0.5) strip(c.x, 0, c.width, c.y);
    if (h - bottom > 0.5) strip(c.x, bottom, c.width, h - bottom);
    if (w - right > 0.5) strip(right, 0, w - right, h);

    const double weight = style.cropLineWeight;
    g.lineStyle(weight, style.cropLineColor);
    g.drawRect(c.x - weight / 2, c.y - weight / 2, c.width + weight / 2, c.height + weight / 2);

    if (!handles_[0]) {
        const char* corners[] = {CropGeometry::TOP_LEFT, CropGeometry::TOP_RIGHT, CropGeometry::BOTTOM_RIGHT,
                                 CropGeometry::BOTTOM_LEFT};
        for (size_t i = 0; i < 4; ++i) {
            handles_[i] = std::make_shared<CropPoint>(corners[i]);
            handles_[i]->drawPoint(style.pointSize / 2.0, style.pointOutlineColor, style.pointFillColor, style.pointWeight);
            addChild(handles_[i]);
        }
    }
    // The places must keep the order of the corners above, clockwise from the top left, or a
    // handle would resize the wrong corner.
    const platform::Point places[] = {{c.x, c.y}, {right, c.y}, {right, bottom}, {c.x, bottom}};
    for (size_t i = 0; i < 4; ++i) {
        handles_[i]->setX(places[i].x);
        handles_[i]->setY(places[i].y);
    }

    g.lineStyle(weight, style.cropLineColor, style.cropGridLineAlpha);
    for (int i = 1; i <= 2; ++i) {
        g.moveTo(c.x + i / 3.0 * c.width, c.y);
        g.lineTo(c.x + i / 3.0 * c.width, bottom);
        g.moveTo(c.x, c.y + i / 3.0 * c.height);
        g.lineTo(right, c.y + i / 3.0 * c.height);
    }
    g.lineStyle();
}

void CropView::cleanUp() {
    for (auto& handle : handles_) {
        if (handle) removeChild(handle);
        handle.reset();
    }
    drawing_->graphics().clear();
}

std::shared_ptr<CropPoint> CropView::handleAt(const platform::Point& point) const {
    // Where touch circles overlap, the first handle in corner order wins; before the first update
    // there is none to find.
    for (const auto& handle : handles_) {
        if (!handle) continue;
        const double dx = point.x - handle->x(), dy = point.y - handle->y();
        if (std::hypot(dx, dy) <= style.pointSize) return handle;  // the touch circle: twice the drawn radius
    }
    return nullptr;
}

}  // namespace mobile::module::product::view::controls

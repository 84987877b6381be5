/*
 * Computes how a turned photo fits the editing area and keeps a crop rectangle inside the fitted
 * box. applyRotation comes first: it makes the box that clamping, resizing and moving measure
 * against, and the first rectangle if none is set. Touches then run through beginDrag, dragTo and
 * endDrag, with dragTo passing each step on to resize or move. The rectangle is relative to the
 * box's corner, while the box's own x and y hold the photo's turned origin within the area.
 */
#include "mobile/module/product/view/controls/CropGeometry.h"

#include <algorithm>
#include <cmath>

#include "project_designer/utils/RotationUtil.h"

namespace mobile::module::product::view::controls {

using platform::Rectangle;
using project_designer::utils::RotationUtil;

namespace {

// Any angle other than 0 or 180 either way counts as sideways, so the swapped sides below fit
// quarter turns.
bool upright(double r) { return r == 0 || std::abs(r) == 180; }
bool isLeft(const std::string& corner) { return corner == CropGeometry::TOP_LEFT || corner == CropGeometry::BOTTOM_LEFT; }
bool isTop(const std::string& corner) { return corner == CropGeometry::TOP_LEFT || corner == CropGeometry::TOP_RIGHT; }

// A new side length from a drag, at least the handle and at most the limit.
double limited(double value, double handle, double limit) {
    if (value < handle) return handle;
    return value > limit ? limit : value;
}

}  // namespace

CropGeometry::CropGeometry(double areaWidth, double areaHeight, double imageWidth, double imageHeight, bool rotateCrop)
    : areaWidth_(areaWidth), areaHeight_(areaHeight), imageWidth_(imageWidth), imageHeight_(imageHeight),
      rotateCrop_(rotateCrop) {}

void CropGeometry::applyRotation(double stepDegrees, const HolderPlacement& copy) {
    double r = rotation_ + stepDegrees;
    // One correction is enough for steps up to 360: 180 + 90 = 270 becomes -90.
    if (r > 180) r -= 360;
    else if (r < -180) r += 360;
    rotation_ = r;
    const bool hadBox = hasBox_;
    const Rectangle oldBox = box_;

    const Rectangle turned = RotationUtil::getBounds(Rectangle(0, 0, imageWidth_, imageHeight_), r);
    const double aspect = turned.width / turned.height;
    // Fits to the width first and falls back to the height. A 400 x 200 photo turned by 90 has
    // bounds of 200 x 400; in a 300 x 300 area the height 600 is too much, so the box becomes 150
    // x 300 and k is 0.75.
    double w = areaWidth_, h = areaWidth_ / aspect;
    if (h > areaHeight_) {
        h = areaHeight_;
        w = areaHeight_ * aspect;
    }
    const double k = w / turned.width;
    // Turning about the origin can give negative bounds; subtracting them, scaled, shifts the
    // photo back into the centred box.
    box_ = Rectangle(-k * turned.x + (areaWidth_ - w) / 2, -k * turned.y + (areaHeight_ - h) / 2, w, h);
    hasBox_ = true;

    const double naturalW = upright(r) ? imageWidth_ : imageHeight_;
    const double naturalH = upright(r) ? imageHeight_ : imageWidth_;
    // The internal sizes follow the photo's own axes, so a sideways photo takes its width from the
    // box's height.
    internalWidth_ = upright(r) ? box_.width : box_.height;
    internalHeight_ = upright(r) ? box_.height : box_.width;
    bitmapScaleX_ = box_.width / naturalW;
    bitmapScaleY_ = box_.height / naturalH;
    // Longer sides are compared because a quarter turn swaps them: from a 300 x 150 box to 100 x
    // 200 the scale is 200 / 300.
    if (hadBox) rotationCropScale_ = std::max(box_.width, box_.height) / std::max(oldBox.width, oldBox.height);

    if (!crop_) cropFromCopy(copy);
    else if (rotateCrop_ && hadBox) turnCrop(stepDegrees, oldBox);
    clamp();
}

void CropGeometry::cropFromCopy(const HolderPlacement& copy) {
    // Converts the holder's units to the view's. A photo of 600 x 300 at (-100, -50) in a 400 x
    // 200 holder, fitted upright to 300 x 150, gives s = 0.5 and a crop of 200 x 100 at (50, 25).
    const double s = std::min(internalWidth_ / copy.internalWidth, internalHeight_ / copy.internalHeight);
    const Rectangle b = RotationUtil::getBounds(
        Rectangle(copy.internalX * s, copy.internalY * s, copy.internalWidth * s, copy.internalHeight * s), rotation_);
    crop_ = Rectangle(std::abs(b.x), std::abs(b.y), copy.width * s, copy.height * s);
}

void CropGeometry::turnCrop(double step, const Rectangle& oldBox) {
    // Rectangle and old box turn about the same centre, so their difference is the place relative
    // to the new box's corner, which is then scaled to the new fit.
    const platform::Point centre(oldBox.width / 2, oldBox.height / 2);
    const Rectangle t = RotationUtil::getBounds(*crop_, step, centre);
    const Rectangle o = RotationUtil::getBounds(Rectangle(0, 0, oldBox.width, oldBox.height), step, centre);
    const double q = rotationCropScale_;
    crop_ = Rectangle((t.x - o.x) * q, (t.y - o.y) * q, t.width * q, t.height * q);
}

void CropGeometry::clamp() {
    if (!crop_) return;
    Rectangle& c = *crop_;
    // Shrinks both sides by the same factor to keep the aspect. This must precede the position
    // limits, which would turn negative for a rectangle larger than the box.
    const double m = std::max(c.width / box_.width, c.height / box_.height);
    if (m > 1) {
        c.width /= m;
        c.height /= m;
    }
    c.x = std::min(std::max(c.x, 0.0), box_.width - c.width);
    c.y = std::min(std::max(c.y, 0.0), box_.height - c.height);
}

void CropGeometry::changeCropOrientation() {
    if (!crop_) return;
    Rectangle& c = *crop_;
    // A 200 x 100 crop at (50, 25) becomes 100 x 200 at (100, -25); in a 300 x 150 box clamping
    // then shrinks it to 75 x 150 at (100, 0), so the centre can shift.
    const double cx = c.x + c.width / 2, cy = c.y + c.height / 2;
    c = Rectangle(cx - c.height / 2, cy - c.width / 2, c.height, c.width);
    clamp();
}

void CropGeometry::resetCrop() {
    // The rotation stays, so the next applyRotation makes a new rectangle from the copy at the
    // angle reached.
    crop_.reset();
    hasBox_ = false;
    box_ = Rectangle();
}

bool CropGeometry::resize(const std::string& corner, double dx, double dy, double handleSize) {
    if (!crop_) return false;
    Rectangle& c = *crop_;
    const bool left = isLeft(corner), top = isTop(corner);
    // The room runs from the fixed opposite corner to the box's edge on the dragged side.
    const double limitW = left ? c.x + c.width : box_.width - c.x;
    const double limitH = top ? c.y + c.height : box_.height - c.y;
    double w = limited(left ? c.width - dx : c.width + dx, handleSize, limitW);
    double h = limited(top ? c.height - dy : c.height + dy, handleSize, limitH);
    const double aspect = c.width / c.height;
    const double widthFromHeight = aspect * h, heightFromWidth = w / aspect;
    // The side that would overrun its room yields to the other; otherwise the longer drag leads.
    // With a 200 x 100 crop and room to spare, a bottom right drag of (20, 5) gives 220 x 110.
    if (widthFromHeight > limitW) h = heightFromWidth;
    else if (heightFromWidth > limitH) w = widthFromHeight;
    else if (std::abs(dx) > std::abs(dy)) h = heightFromWidth;
    else w = widthFromHeight;
    const double dw = w - c.width, dh = h - c.height;
    if (std::abs(dw) < MIN_CHANGE && std::abs(dh) < MIN_CHANGE) return false;
    // Moves the origin by the growth so that the opposite corner stays put.
    if (left) c.x -= dw;
    if (top) c.y -= dh;
    c.width = w;
    c.height = h;
    return true;
}

bool CropGeometry::move(double dx, double dy) {
    if (!crop_) return false;
    Rectangle& c = *crop_;
    const double x = std::max(0.0, std::min(c.x + dx, box_.width - c.width));
    const double y = std::max(0.0, std::min(c.y + dy, box_.height - c.height));
    if (std::abs(x - c.x) < MIN_CHANGE && std::abs(y - c.y) < MIN_CHANGE) return false;
    c.x = x;
    c.y = y;
    return true;
}

bool CropGeometry::beginDrag(const std::optional<std::string>& corner, const platform::Point& overlayPoint,
                             const platform::Point& stagePoint) {
    if (!crop_ || drag_) return false;
    if (!corner && !containsPoint(overlayPoint.x, overlayPoint.y)) return false;
    drag_ = Drag{corner, stagePoint};
    return true;
}

bool CropGeometry::dragTo(const platform::Point& stagePoint, double scaleX, double scaleY, double handleSize) {
    if (!drag_) return false;
    const double dx = (stagePoint.x - drag_->last.x) / scaleX, dy = (stagePoint.y - drag_->last.y) / scaleY;
    // The last point is kept for such tiny moves, so a slow drag adds up until it counts.
    if (std::abs(dx) < MIN_CHANGE && std::abs(dy) < MIN_CHANGE) return false;
    drag_->last = stagePoint;
    return drag_->corner ? resize(*drag_->corner, dx, dy, handleSize) : move(dx, dy);
}

platform::Point CropGeometry::overlayPosition() const {
    return platform::Point((areaWidth_ - box_.width) / 2, (areaHeight_ - box_.height) / 2);
}

// Taking off the overlay's offset and then the rectangle's leaves the photo's origin as seen from
// the crop: upright, a crop at (50, 25) gives (-50, -25).
platform::Point CropGeometry::internalPosition() const {
    const Rectangle c = crop_.value_or(Rectangle());
    return platform::Point(box_.x - (areaWidth_ - box_.width) / 2 - c.x, box_.y - (areaHeight_ - box_.height) / 2 - c.y);
}

bool CropGeometry::containsPoint(double x, double y) const {
    return crop_ && x >= crop_->x && x <= crop_->x + crop_->width && y >= crop_->y && y <= crop_->y + crop_->height;
}

}  // namespace mobile::module::product::view::controls

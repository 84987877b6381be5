#pragma once

#include <optional>
#include <string>

#include "platform/display/Geometry.h"

namespace mobile::module::product::view::controls {

// The inside placement of a photo in a holder, as the crop view reads it
// from the photo editor's copy of the holder.
struct HolderPlacement {
    double internalX = 0, internalY = 0, internalWidth = 0, internalHeight = 0;
    double width = 0, height = 0;  // the holder frame
};

// The geometry of the crop and rotate view: the whole photo turned in steps
// and fitted into a W x H editing area (the image box), and a crop rectangle
// over it, relative to the box's top-left corner. Corner resizes keep the
// rectangle's aspect; changes below 0.01 count as none. All lengths are in
// the view's own units.
class CropGeometry {
public:
    static constexpr const char* TOP_LEFT = "topLeft";
    static constexpr const char* TOP_RIGHT = "topRight";
    static constexpr const char* BOTTOM_LEFT = "bottomLeft";
    static constexpr const char* BOTTOM_RIGHT = "bottomRight";
    static constexpr double MIN_CHANGE = 0.01;

    CropGeometry(double areaWidth, double areaHeight, double imageWidth, double imageHeight, bool rotateCrop);

    // Turns the photo by a step of degrees (rotation kept in -180..180) and
    // fits it again; the rectangle is made from `copy` when there is none,
    // turns with the photo when the rectangle turns with it, and is clamped.
    void applyRotation(double stepDegrees, const HolderPlacement& copy);
    // Swaps the rectangle's orientation about its centre, then clamps it.
    void changeCropOrientation();
    // Puts a rectangle over the shown photo, clamped to the box.
    void setCrop(const platform::Rectangle& rect) {
        crop_ = rect;
        clamp();
    }
    // Forgets the rectangle and the image box.
    void resetCrop();
    // A drag of a corner handle by (dx, dy), never below `handleSize`; true
    // when the rectangle changed.
    bool resize(const std::string& corner, double dx, double dy, double handleSize);
    // A drag inside the rectangle; it stops at the box's edges.
    bool move(double dx, double dy);

    // A touch down: on a handle (its corner) a resize begins, inside the
    // rectangle (overlay coordinates) a move; ignored without a rectangle,
    // during a drag, or outside the rectangle off the handles.
    bool beginDrag(const std::optional<std::string>& corner, const platform::Point& overlayPoint,
                   const platform::Point& stagePoint);
    // A touch move on the stage, divided by the view's scale; moves below
    // 0.01 both ways are ignored. True when the rectangle changed (redraw).
    bool dragTo(const platform::Point& stagePoint, double scaleX, double scaleY, double handleSize);
    void endDrag() { drag_.reset(); }
    bool dragging() const { return drag_.has_value(); }

    bool isCropReset() const { return !crop_; }
    const std::optional<platform::Rectangle>& crop() const { return crop_; }
    const platform::Rectangle& imageBox() const { return box_; }
    double rotation() const { return rotation_; }
    double internalWidth() const { return internalWidth_; }
    double internalHeight() const { return internalHeight_; }
    double rotationCropScale() const { return rotationCropScale_; }
    // Where the overlay (the box's size) lies in the editing area.
    platform::Point overlayPosition() const;
    // The bitmap's scale along its own axes.
    double bitmapScaleX() const { return bitmapScaleX_; }
    double bitmapScaleY() const { return bitmapScaleY_; }
    // The photo's origin relative to the rectangle's top-left corner; needs a rectangle.
    platform::Point internalPosition() const;
    bool containsPoint(double x, double y) const;

private:
    void cropFromCopy(const HolderPlacement& copy);
    void turnCrop(double step, const platform::Rectangle& oldBox);
    void clamp();

    double areaWidth_, areaHeight_, imageWidth_, imageHeight_;
    bool rotateCrop_;
    double rotation_ = 0;
    bool hasBox_ = false;
    platform::Rectangle box_;
    double internalWidth_ = 0, internalHeight_ = 0;
    double rotationCropScale_ = 1;
    double bitmapScaleX_ = 1, bitmapScaleY_ = 1;
    std::optional<platform::Rectangle> crop_;
    struct Drag {
        std::optional<std::string> corner;  // none for a move
        platform::Point last;
    };
    std::optional<Drag> drag_;
};

}  // namespace mobile::module::product::view::controls

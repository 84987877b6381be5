#pragma once

#include <memory>

#include "platform/display/Geometry.h"

namespace layout::model {

using MatrixPtr = std::shared_ptr<const platform::Matrix>;

// One slot of a page layout: a rectangle in the layout's design units and the
// matrix that maps it onto the page. Slots without a transform of their own
// share one matrix object; treat both as read-only.
class RectangleWithMatrix {
public:
    RectangleWithMatrix(const platform::Rectangle& rect, MatrixPtr matrix, bool isFullImage = false)
        : rect_(rect), matrix_(std::move(matrix)), isFullImage_(isFullImage) {}

    const platform::Rectangle& rect() const { return rect_; }
    // None for a full-page slot.
    const MatrixPtr& matrix() const { return matrix_; }
    bool isFullImage() const { return isFullImage_; }

private:
    platform::Rectangle rect_;
    MatrixPtr matrix_;
    bool isFullImage_;
};

}  // namespace layout::model

#pragma once

#include <optional>

#include "platform/display/Geometry.h"
#include "project_designer/model/IElementVO.h"

namespace project_designer::utils {

// Affine transformation of design elements.
struct TransformationUtil {
    // Applies `matrix` to the element in place: an element with a matrix of
    // its own appends it; a movable element gets its position, size and
    // rotation from its box transformed. No matrix leaves it unchanged.
    static void transformElement(model::IElementVO& element, const std::optional<platform::Matrix>& matrix);
    // The movable case of transformElement, for a caller that knows the
    // element has no matrix of its own.
    static void transformMovable(model::IMovableElementVO& element, const platform::Matrix& matrix);

    // The axis-aligned bounds of an element on its page; none for an element
    // that is neither movable nor transformable.
    static std::optional<platform::Rectangle> getTransformedBounds(const model::IElementVO& element);

    // The rotation in degrees that a matrix expresses, from -180 (a half
    // turn) to 180; 0 for no matrix.
    static double getMatrixRotation(const std::optional<platform::Matrix>& matrix);
};

}  // namespace project_designer::utils

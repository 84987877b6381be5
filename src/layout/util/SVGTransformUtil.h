#pragma once

#include <optional>
#include <string_view>

#include "common/util/xml/PugiFwd.h"
#include "layout/model/RectangleWithMatrix.h"

namespace layout::util {

// Reading the slot elements of page-layout XML.
struct SVGTransformUtil {
    static constexpr const char* ERROR_INVALID_MATRIX = "Matrix value for page layout is invalid";

    // A full-page slot over the given rectangle, without a matrix.
    static model::RectangleWithMatrix getFullImageLayout(const platform::Rectangle& fullPageArea);

    // The slot of one slot element: its rectangle, and its own transform
    // followed by the correction (or the correction alone); none for a void
    // slot (negative width or height) or no node.
    static std::optional<model::RectangleWithMatrix> convertToHolderLayout(
        const pugi::xml_node& node, const model::MatrixPtr& correctionMatrix = nullptr);

    // The matrix(a b c d tx ty) entry of a transform list; the identity when
    // there is none. Its six numbers may be separated by blanks and/or commas
    // as SVG allows; anything but six numbers throws std::runtime_error with
    // ERROR_INVALID_MATRIX.
    static platform::Matrix getMatrix(std::string_view text);

    // A slot attribute: 0 when missing or empty, not-a-number when unreadable.
    static double readAttribute(const pugi::xml_node& node, const char* name);
};

}  // namespace layout::util

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/Geometry.h"
#include "project_designer/views/containers/SVGStyle.h"

namespace mobile::module::svg {

// The style properties one declaration block sets (only those declared).
struct SVGStyleAttributes {
    std::optional<int32_t> fill;
    std::optional<std::string> fontFamily;  // the font file's address
    std::optional<double> fontSize;         // NaN when the value is no number
};

// The static reading rules of the template dialect: numbers, transforms,
// entity references and the style sheet's declaration blocks.
struct SVGUtil {
    // quot, amp, apos, lt, gt and nbsp references replaced (nbsp by a plain space).
    static std::string processSpecialXMLEntities(std::string_view s);
    // The entity replacement, then the style sheet's white-space folding.
    static std::string prepareXMLText(std::string_view s);
    // The affine matrix of a transform attribute, items applied right to
    // left; the identity for an empty value. Throws std::runtime_error for an
    // item with too few numbers.
    static platform::Matrix parseTransformMatrix(std::string_view transform);
    // The number texts found in `input` (exponents with a lower-case e only).
    static std::vector<std::string> splitNumericArgs(std::string_view input);
    // Reads a declaration block, applies it to `style` and returns what it set.
    static SVGStyleAttributes updateStyleFromString(const std::string& fontUrl, const std::string& queryParams,
                                                    project_designer::views::containers::SVGStyle& style,
                                                    std::string_view styleString);
    static void updateStyleFromObject(project_designer::views::containers::SVGStyle& style,
                                      const SVGStyleAttributes& attributes);

    // One decimal number with optional white space around it; "" reads as 0,
    // anything else (units, lists, words) as NaN.
    static double readNumber(std::string_view text);
    static std::string trim(std::string_view s);
};

}  // namespace mobile::module::svg

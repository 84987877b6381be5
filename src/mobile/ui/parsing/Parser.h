#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "mobile/ui/parsing/ConstantsClass.h"
#include "ui/geom/Bounds.h"
#include "ui/geom/Corners.h"
#include "ui/geom/Point.h"

namespace mobile::ui::parsing {

// Side or corner names with their values, in the order they were written.
using SideValues = std::vector<std::pair<std::string, int>>;

// The value grammar that layouts and style sheets share:
//   "12"            pixels (a fraction is cut towards zero)
//   "2.5mm"         millimetres, rounded to whole device pixels
//   "7.5mm > 13mm"  a range that grows with the screen (DeviceScreen::uiScale):
//                   the first end up to the small reference size, the second
//                   at the large one; "mm" anywhere makes both ends millimetres
//   "x,y"           a point
// Numbers are read as far as they go from the start ("2 " is 2); a text
// that is no number is 0. Nothing here depends on the locale. Every result
// is clamped into the int range, so no input can overflow.
//
// `ceilRound` rounds millimetre and range results upwards instead of to the
// nearest (halves upwards).
//
// Stateless. Errors are std::invalid_argument with the texts given below:
// they mean faulty layout or style data.
class Parser {
public:
    Parser() = delete;

    static int valueToPixels(std::string_view value, bool ceilRound = false);
    // The number with its fraction, or valueToPixels for values with "mm" or ">".
    static double valueToNumber(std::string_view value);
    // Throws "value must have x and y position" unless there are exactly two items.
    static ::ui::geom::Point valueToPoint(std::string_view value, bool ceilRound = false);
    // The constant `prefix` + upper-cased value of `constants`; throws
    // "Invalid value 'v'. Constant 'N' is undefined in [class C]".
    static ConstantValue valueToConstantValue(std::string_view prefix, std::string_view value,
                                              const ConstantsClass& constants);
    // valueToConstantValue for classes whose constants are integers.
    static int valueToIntConstant(std::string_view prefix, std::string_view value, const ConstantsClass& constants);
    // "marginTop" from 6 gives "top"; "" when `start` is past the end.
    static std::string extractPropName(std::size_t start, std::string_view prop);
    // A new record with the named sides ("top", "bottom", "left", "right")
    // set; records are immutable, so the one given is never changed.
    static ::ui::geom::BoundsPtr getUpdatedBounds(const ::ui::geom::BoundsPtr& bounds, const SideValues& values);
    // Likewise for corners ("topLeft", "topRight", "bottomLeft", "bottomRight").
    static ::ui::geom::CornersPtr getUpdatedCorners(const ::ui::geom::CornersPtr& corners, const SideValues& values);

    // The decimal number at the start of `text` after leading blanks, or none.
    static std::optional<double> readNumber(std::string_view text);
    // `value` cut towards zero and clamped into the int range; NaN gives 0.
    static int toWholeNumber(double value);
    // Splits at every `separator` (an empty text gives one empty item).
    static std::vector<std::string_view> split(std::string_view text, char separator);
    static std::string upperCase(std::string_view text);
};

}  // namespace mobile::ui::parsing

#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/layout/Layout.h"

namespace mobile::ui::parsing {

// The attributes of one layout element, in document order.
using Attributes = std::vector<std::pair<std::string, std::string>>;
// View parameters: the attributes that are no layout fields, name to text.
using ViewParams = std::map<std::string, std::string>;

// Turns the attributes of one layout element into the fields of a layout.
//
//   auto layout = LayoutParser::parse(attrs, std::make_shared<LinearLayout>(), params, false);
//
// Fields are those of the layout's kind (plain, linear, grid, image, arrow):
// sizes, counts, constants written in any letter case, margin and padding
// lists in the order top, bottom, left, right, and points. The side
// attributes (marginTop, paddingLeft, ...) are applied after all others, so
// they win over a list of the same element whatever the order. "id",
// "style" and "inheritChildren" are left to the inflater; every other
// attribute goes into `params`.
//
// With `cloneBeforeUpdating` (an element using a template) the given layout
// is copied before its first change, so the template stays as it was; the
// shared NO_MARGIN and NO_PADDING records are never changed. The result is
// checked by LayoutUtils::validate. Faulty values throw std::invalid_argument.
class LayoutParser {
public:
    LayoutParser() = delete;

    static ::ui::layout::LayoutPtr parse(const Attributes& attributes, ::ui::layout::LayoutPtr layout,
                                         ViewParams& params, bool cloneBeforeUpdating);

    // A margin (`isMargin`) or padding list: "auto", "none", or one to four
    // items separated by ",".
    static ::ui::geom::BoundsPtr parseSideList(std::string_view value, bool isMargin);
    // One item of such a list: "auto", "none" or a size.
    static int parseSideItem(std::string_view item, bool isMargin);
    // A size: a Layout constant ("fill_available") when the value starts with
    // neither "-" nor a digit, else pixels.
    static int parseSize(std::string_view value);
};

}  // namespace mobile::ui::parsing

/*
 * Lists by hand the constants that can be looked up by name, one table for each supported class.
 * Each accessor builds its table on the first call and afterwards returns a reference to that same
 * constant object, so callers share it and need not copy it. Nothing links these lists to the
 * classes themselves: a constant added there stays unknown here until it is entered under its
 * name.
 */
#include "mobile/ui/parsing/ConstantsClass.h"

#include "ui/layout/ImageLayout.h"
#include "ui/layout/LinearLayout.h"
#include "ui/style/TextStyle.h"

namespace mobile::ui::parsing {

using ::ui::layout::ImageLayout;
using ::ui::layout::Layout;
using ::ui::layout::LinearLayout;
using ::ui::style::Style;
using ::ui::style::TextStyle;

const ConstantsClass& ConstantsClass::layout() {
    // A local static is initialised once, even when several threads make the first call together,
    // and lives until the program ends, so the returned reference can be kept. The outer braces
    // fill the struct's members in declaration order, shortName and then constants; swapping those
    // members would break all the tables. The map sorts by name, so the order of the entries here
    // has no effect on lookups.
    static const ConstantsClass table{"Layout",
                                      {{"FILL_AVAILABLE", Layout::FILL_AVAILABLE},
                                       {"WRAP_CONTENT", Layout::WRAP_CONTENT},
                                       {"NO_RESTRICTION", Layout::NO_RESTRICTION},
                                       {"MARGIN_AUTO", Layout::MARGIN_AUTO},
                                       {"MARGIN_NONE", Layout::MARGIN_NONE},
                                       {"SCROLL_NONE", Layout::SCROLL_NONE},
                                       {"SCROLL_VERTICAL", Layout::SCROLL_VERTICAL},
                                       {"SCROLL_HORIZONTAL", Layout::SCROLL_HORIZONTAL},
                                       {"SCROLL_STATIC", Layout::SCROLL_STATIC},
                                       {"ANIMATION_MODE_NONE", Layout::ANIMATION_MODE_NONE},
                                       {"ANIMATION_MODE_POSITION", Layout::ANIMATION_MODE_POSITION},
                                       {"ANIMATION_MODE_SIZE", Layout::ANIMATION_MODE_SIZE},
                                       {"ANIMATION_MODE_ALL", Layout::ANIMATION_MODE_ALL}}};
    return table;
}

const ConstantsClass& ConstantsClass::linearLayout() {
    // Holds only what LinearLayout adds. "FILL_AVAILABLE" is not found here, so a caller that
    // wants it must ask the Layout table.
    static const ConstantsClass table{"LinearLayout",
                                      {{"ORIENTATION_HORIZONTAL", LinearLayout::ORIENTATION_HORIZONTAL},
                                       {"ORIENTATION_VERTICAL", LinearLayout::ORIENTATION_VERTICAL},
                                       {"DISTRIBUTION_DEFAULT", LinearLayout::DISTRIBUTION_DEFAULT},
                                       {"DISTRIBUTION_UNIFORM", LinearLayout::DISTRIBUTION_UNIFORM}}};
    return table;
}

const ConstantsClass& ConstantsClass::imageLayout() {
    // The short name is also what printed() wraps for error texts, here "[class ImageLayout]", so
    // changing it changes those messages.
    static const ConstantsClass table{"ImageLayout",
                                      {{"SCALE_MODE_FILL", ImageLayout::SCALE_MODE_FILL},
                                       {"SCALE_MODE_ASPECT_FIT", ImageLayout::SCALE_MODE_ASPECT_FIT},
                                       {"SCALE_MODE_ASPECT_FILL", ImageLayout::SCALE_MODE_ASPECT_FILL}}};
    return table;
}

const ConstantsClass& ConstantsClass::style() {
    // A name entered twice would keep a single entry without any report, so check the list before
    // adding to it.
    static const ConstantsClass table{"Style",
                                      {{"POSITION_INNER", Style::POSITION_INNER},
                                       {"POSITION_CENTER", Style::POSITION_CENTER},
                                       {"POSITION_OUTER", Style::POSITION_OUTER},
                                       {"BORDER_STYLE_SOLID", Style::BORDER_STYLE_SOLID},
                                       {"BORDER_STYLE_DASHED", Style::BORDER_STYLE_DASHED},
                                       {"BORDER_STYLE_DOTTED", Style::BORDER_STYLE_DOTTED},
                                       {"CONTENT_ALIGN_LAYOUT", Style::CONTENT_ALIGN_LAYOUT},
                                       {"CONTENT_ALIGN_NONE", Style::CONTENT_ALIGN_NONE},
                                       {"CONTENT_ALIGN_TOP_CENTER", Style::CONTENT_ALIGN_TOP_CENTER},
                                       {"CONTENT_ALIGN_TOP_RIGHT", Style::CONTENT_ALIGN_TOP_RIGHT},
                                       {"CONTENT_ALIGN_CENTER_LEFT", Style::CONTENT_ALIGN_CENTER_LEFT},
                                       {"CONTENT_ALIGN_CENTER", Style::CONTENT_ALIGN_CENTER},
                                       {"CONTENT_ALIGN_CENTER_RIGHT", Style::CONTENT_ALIGN_CENTER_RIGHT},
                                       {"CONTENT_ALIGN_BOTTOM_LEFT", Style::CONTENT_ALIGN_BOTTOM_LEFT},
                                       {"CONTENT_ALIGN_BOTTOM_CENTER", Style::CONTENT_ALIGN_BOTTOM_CENTER},
                                       {"CONTENT_ALIGN_BOTTOM_RIGHT", Style::CONTENT_ALIGN_BOTTOM_RIGHT},
                                       {"COLOR_TRANSPARENT", Style::COLOR_TRANSPARENT}}};
    return table;
}

const ConstantsClass& ConstantsClass::textStyle() {
    // These entries hold text where the other tables hold integer codes. The explicit std::string
    // selects the text alternative of ConstantValue; code that reads a value must check which
    // alternative it has, as std::get<int> on one of these throws.
    static const ConstantsClass table{"TextStyle",
                                      {{"ALIGN_LEFT", std::string(TextStyle::ALIGN_LEFT)},
                                       {"ALIGN_RIGHT", std::string(TextStyle::ALIGN_RIGHT)},
                                       {"ALIGN_CENTER", std::string(TextStyle::ALIGN_CENTER)},
                                       {"ALIGN_JUSTIFY", std::string(TextStyle::ALIGN_JUSTIFY)}}};
    return table;
}

}  // namespace mobile::ui::parsing

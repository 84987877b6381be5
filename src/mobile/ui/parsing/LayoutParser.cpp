/*
 * Applies the attributes of one layout element to a layout through a table that maps each field
 * name to a kind test and a setter. parse walks the attributes in order, sets table fields at
 * once, collects side attributes such as marginTop for a second step, and hands the rest to
 * params. Every write goes through Target, which makes the optional copy at the first change, so
 * setters must get their layout from forUpdate. The checked result is handed back after all
 * writes. Constants, pixels and points are read by Parser.
 */
#include "mobile/ui/parsing/LayoutParser.h"

#include <functional>
#include <type_traits>

#include "mobile/ui/parsing/Parser.h"
#include "ui/layout/ArrowLayout.h"
#include "ui/layout/GridLayout.h"
#include "ui/layout/ImageLayout.h"
#include "ui/layout/LayoutUtils.h"

namespace mobile::ui::parsing {

using ::ui::geom::Bounds;
using ::ui::geom::BoundsPtr;
using ::ui::layout::ArrowLayout;
using ::ui::layout::GridLayout;
using ::ui::layout::ImageLayout;
using ::ui::layout::Layout;
using ::ui::layout::LayoutPtr;
using ::ui::layout::LinearLayout;

namespace {

// One layout field: the kind that has it and how its text is set.
struct Field {
    // Must return true for a layout before set is called on it, because the setters cast without a
    // check.
    bool (*belongsTo)(const Layout&);
    std::function<void(Layout&, std::string_view)> set;
};

// Plain Layout fields fit every layout, so that case needs no cast. For other kinds dynamic_cast
// also accepts classes derived from Kind, which therefore share its fields.
template <class Kind>
bool isKind(const Layout& layout) {
    if constexpr (std::is_same_v<Kind, Layout>)
        return true;
    else
        return dynamic_cast<const Kind*>(&layout) != nullptr;
}

template <class Kind>
Kind& as(Layout& layout) {
    // An unchecked cast: it is valid because fieldOf returns a field only after isKind for the
    // same Kind has succeeded.
    return static_cast<Kind&>(layout);
}

template <class Kind>
Field sizeField(int Kind::*member) {
    return {&isKind<Kind>, [member](Layout& l, std::string_view v) { as<Kind>(l).*member = LayoutParser::parseSize(v); }};
}

// Counts use the pixel grammar too, so "3.7" gives 3 and a text that is no number gives 0.
template <class Kind>
Field countField(int Kind::*member) {
    return {&isKind<Kind>, [member](Layout& l, std::string_view v) { as<Kind>(l).*member = Parser::valueToPixels(v); }};
}

// The constants come as a function that is called when a value is set, so building the table does
// not touch any constants class. With prefix "SCROLL_", the value "horizontal" is looked up as
// "SCROLL_HORIZONTAL".
template <class Kind>
Field constantField(int Kind::*member, const char* prefix, const ConstantsClass& (*constants)()) {
    return {&isKind<Kind>, [member, prefix, constants](Layout& l, std::string_view v) {
                as<Kind>(l).*member = Parser::valueToIntConstant(prefix, v, constants());
            }};
}

Field pointField(std::optional<::ui::geom::Point> ArrowLayout::*member) {
    return {&isKind<ArrowLayout>,
            [member](Layout& l, std::string_view v) { as<ArrowLayout>(l).*member = Parser::valueToPoint(v); }};
}

const std::map<std::string, Field, std::less<>>& fields() {
    // Built on the first call and shared afterwards. The transparent std::less<> lets find take a
    // string_view without making a string.
    static const std::map<std::string, Field, std::less<>> table{
        {"width", sizeField(&Layout::width)},
        {"height", sizeField(&Layout::height)},
        {"minWidth", sizeField(&Layout::minWidth)},
        {"minHeight", sizeField(&Layout::minHeight)},
        {"maxWidth", sizeField(&Layout::maxWidth)},
        {"maxHeight", sizeField(&Layout::maxHeight)},
        {"minHitArea", sizeField(&Layout::minHitArea)},
        {"margin", {&isKind<Layout>, [](Layout& l, std::string_view v) { l.margin = LayoutParser::parseSideList(v, true); }}},
        {"padding", {&isKind<Layout>, [](Layout& l, std::string_view v) { l.padding = LayoutParser::parseSideList(v, false); }}},
        {"scrollDirection", constantField(&Layout::scrollDirection, "SCROLL_", &ConstantsClass::layout)},
        {"updateAnimationMode", constantField(&Layout::updateAnimationMode, "ANIMATION_MODE_", &ConstantsClass::layout)},
        {"contentAlign", constantField(&Layout::contentAlign, "CONTENT_ALIGN_", &ConstantsClass::style)},
        {"depth", countField(&Layout::depth)},
        {"orientation", constantField(&LinearLayout::orientation, "ORIENTATION_", &ConstantsClass::linearLayout)},
        {"distribution", constantField(&LinearLayout::distribution, "DISTRIBUTION_", &ConstantsClass::linearLayout)},
        {"gap", countField(&LinearLayout::gap)},
        {"columns", countField(&GridLayout::columns)},
        {"rows", countField(&GridLayout::rows)},
        {"lineSize", countField(&GridLayout::lineSize)},
        {"maxLines", countField(&GridLayout::maxLines)},
        {"maxContentWidth", sizeField(&GridLayout::maxContentWidth)},
        {"scaleMode", constantField(&ImageLayout::scaleMode, "SCALE_MODE_", &ConstantsClass::imageLayout)},
        {"fromPoint", pointField(&ArrowLayout::fromPoint)},
        {"toPoint", pointField(&ArrowLayout::toPoint)},
        // A field without a text form: accepted, changes nothing.
        {"verticalFirst", {&isKind<ArrowLayout>, [](Layout&, std::string_view) {}}},
    };
    return table;
}

// Null means either an unknown name or a field of another kind. parse treats both alike, so
// "columns" on a layout that is no GridLayout ends up in params instead of raising an error.
const Field* fieldOf(const Layout& layout, std::string_view name) {
    auto found = fields().find(name);
    if (found == fields().end() || !found->second.belongsTo(layout)) return nullptr;
    return &found->second;
}

bool isSideAttribute(std::string_view name, std::string_view prefix) {
    // A name must be longer than the prefix, so plain "margin" is no side attribute. The side is
    // matched with its capital letter: "marginTop" passes, "margintop" does not.
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return false;
    auto side = name.substr(prefix.size());
    return side == "Top" || side == "Bottom" || side == "Left" || side == "Right";
}

// The layout being parsed, copied once before its first change when asked.
class Target {
public:
    Target(LayoutPtr layout, bool cloneBeforeUpdating) : layout_(std::move(layout)), mustCopy_(cloneBeforeUpdating) {}

    // The first call swaps in the clone and clears the flag, so later calls keep editing that same
    // copy. If no call is made, result returns the very layout that was passed in.
    Layout& forUpdate() {
        if (mustCopy_) {
            layout_ = layout_->clone();
            mustCopy_ = false;
        }
        return *layout_;
    }
    const Layout& current() const { return *layout_; }
    LayoutPtr result() { return layout_; }

private:
    LayoutPtr layout_;
    bool mustCopy_;
};

}  // namespace

int LayoutParser::parseSize(std::string_view value) {
    // Only the first character decides. A value with a leading blank or a leading "." is therefore
    // looked up as a constant, and so is an empty one.
    bool numeric = !value.empty() && (value[0] == '-' || (value[0] >= '0' && value[0] <= '9'));
    if (!numeric) return Parser::valueToIntConstant("", value, ConstantsClass::layout());
    return Parser::valueToPixels(value);
}

int LayoutParser::parseSideItem(std::string_view item, bool isMargin) {
    // The words are compared whole, without trimming, whereas valueToPixels skips blanks before a
    // number. Padding has no auto or none value of its own, so both become 0.
    if (item == "auto") return isMargin ? Layout::MARGIN_AUTO : 0;
    if (item == "none") return isMargin ? Layout::MARGIN_NONE : 0;
    return Parser::valueToPixels(item);
}

BoundsPtr LayoutParser::parseSideList(std::string_view value, bool isMargin) {
    if (value == "auto") return isMargin ? ::ui::geom::makeBounds(-100, -100, -100, -100) : Layout::NO_PADDING;
    if (value == "none") return isMargin ? Layout::NO_MARGIN : Layout::NO_PADDING;
    auto items = Parser::split(value, ',');
    // Items after the fourth are dropped before they are read, so their content has no effect.
    if (items.size() > 4) items.resize(4);
    std::vector<int> v;
    for (auto item : items) v.push_back(parseSideItem(item, isMargin));
    int unset = isMargin ? Layout::MARGIN_NONE : 0;
    // "4,8" gives top and bottom 4, left and right 8. "1,2,3" sets top, bottom and left and leaves
    // right unset. split returns at least one item, so the default case has exactly four.
    switch (v.size()) {
    case 1:
        // A padding of "0" uses the shared record. A margin of "0" gets its own bounds, because an
        // unset margin is MARGIN_NONE, not 0.
        if (!isMargin && v[0] == 0) return Layout::NO_PADDING;
        return ::ui::geom::makeBounds(v[0], v[0], v[0], v[0]);
    case 2: return ::ui::geom::makeBounds(v[0], v[0], v[1], v[1]);
    case 3: return ::ui::geom::makeBounds(v[0], v[1], v[2], unset);
    default: return ::ui::geom::makeBounds(v[0], v[1], v[2], v[3]);
    }
}

// Without cloning, fields are written straight into the given layout, so when a later value
// throws, the earlier ones stay set.
LayoutPtr LayoutParser::parse(const Attributes& attributes, LayoutPtr layout, ViewParams& params,
                              bool cloneBeforeUpdating) {
    if (!layout) throw std::logic_error("LayoutParser::parse needs a layout");
    Target target(std::move(layout), cloneBeforeUpdating);
    SideValues marginSides;
    SideValues paddingSides;
    for (const auto& [name, value] : attributes) {
        // The lookup reads current(), so testing a name does not cause a copy.
        if (const Field* field = fieldOf(target.current(), name)) {
            field->set(target.forUpdate(), value);
        } else if (isSideAttribute(name, "margin")) {
            marginSides.emplace_back(Parser::extractPropName(6, name), parseSideItem(value, true));
        } else if (isSideAttribute(name, "padding")) {
            paddingSides.emplace_back(Parser::extractPropName(7, name), parseSideItem(value, false));
        } else if (name != "id" && name != "style" && name != "inheritChildren") {
            // When a name occurs twice, the later value replaces the earlier one, and entries
            // already in params are overwritten in the same way.
            params[name] = value;
        }
    }
    if (!marginSides.empty()) {
        Layout& l = target.forUpdate();
        // The sides start from the margin left by the loop: margin="5" with marginTop="9" gives 9,
        // 5, 5, 5 in either order. A fresh record replaces the old one, so layouts sharing the old
        // one are not affected.
        l.margin = Parser::getUpdatedBounds(l.margin, marginSides);
    }
    if (!paddingSides.empty()) {
        Layout& l = target.forUpdate();
        l.padding = Parser::getUpdatedBounds(l.padding, paddingSides);
    }
    ::ui::layout::LayoutUtils::validate(target.current());
    return target.result();
}

}  // namespace mobile::ui::parsing

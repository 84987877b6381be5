#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/ui/parsing/LayoutParser.h"
#include "mobile/ui/style/StyleGroup.h"
#include "mobile/ui/view/ViewClass.h"

namespace mobile::ui::view {

// A layout variant: the suffix of the layout's name that selects it.
enum class LayoutModifier { DIALOGUE, LANDSCAPE, PORTRAIT };
const char* suffixOf(LayoutModifier modifier);

// The style a description gives its view: a plain style, a group (whose
// own style the view takes and whose child styles go to descendants), or
// neither.
struct DescribedStyle {
    ::ui::style::StylePtr style;
    style::StyleGroupPtr group;

    bool empty() const { return !style && !group; }
    bool operator==(const DescribedStyle& other) const = default;
};

struct ViewDescription;
using ViewDescriptionPtr = std::shared_ptr<ViewDescription>;

struct ViewChild {
    std::optional<std::string> id;
    ViewDescriptionPtr description;
};

// What one layout element stands for, instantiated any number of times.
// Every view made from it gets the same layout object.
struct ViewDescription {
    const ViewClass* viewClass = nullptr;
    ::ui::layout::LayoutPtr layout;
    DescribedStyle style;
    std::shared_ptr<const parsing::ViewParams> viewParams;  // null: none
    std::shared_ptr<const std::vector<ViewChild>> children;  // null: no element children
    bool inheritChildren = false;
};

}  // namespace mobile::ui::view

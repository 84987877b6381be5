#pragma once

#include <memory>
#include <string>
#include <variant>

#include "platform/display/DisplayObject.h"
#include "ui/style/Style.h"
#include "ui/view/View.h"

namespace mobile::ui::view {

// A value the inflater gives a view property: none, a flag, a number, a
// text (as written in the layout, or a locale key), a graphic, a style, or a
// bound child view.
using PropertyValue = std::variant<std::monostate, bool, double, std::string, platform::DisplayObjectPtr,
                                   ::ui::style::StylePtr, ::ui::view::ViewPtr>;

}  // namespace mobile::ui::view

#pragma once

#include <memory>

#include "mobile/ui/view/ViewClass.h"
#include "ui/layout/LinearLayout.h"

namespace mobile::ui::view {

// The factory of a view class that lays its children out in a line: it
// takes the layout file's linear layout, or a linear default where the file
// gave one of another kind.
//
//   registry.define<HomeContent>("HomeContent", &registry.of<LinearContainer>(), LayoutKind::Linear,
//                                linearViewFactory<HomeContent>());
template <class V>
ViewClass::Factory linearViewFactory() {
    return [](::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style) -> ::ui::view::ViewPtr {
        auto linear = std::dynamic_pointer_cast<::ui::layout::LinearLayout>(layout);
        if (!linear) linear = std::make_shared<::ui::layout::LinearLayout>();
        return std::make_shared<V>(linear, style);
    };
}

}  // namespace mobile::ui::view

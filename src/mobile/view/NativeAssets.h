#pragma once

#include <memory>

#include "mobile/ui/controls/ToggleButton.h"
#include "ui/view/ViewContainer.h"

namespace mobile::ui::view {
class ClassRegistry;
}

namespace mobile::view {

// The views whose pictures start-up hands to the native side, built from
// the layout "NativeAssets": `tickBox` is the check box of the native photo
// grid (the layout "NativeTickBox"), styled by the current style sheet.
class NativeAssets : public ::ui::view::ViewContainer {
public:
    using ViewContainer::ViewContainer;

    std::shared_ptr<mobile::ui::controls::ToggleButton> tickBox;

    // Makes the class inflatable under its short name, with `tickBox` bound.
    static void define(mobile::ui::view::ClassRegistry& registry);
};

}  // namespace mobile::view

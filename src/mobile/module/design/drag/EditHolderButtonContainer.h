#pragma once

#include <memory>

#include "mobile/ui/controls/Button.h"
#include "ui/view/ViewContainer.h"

namespace mobile::module::design::drag {

// The floating edit button of the selected holder, from the layout of the
// same name (phone and tablet): a padded container holding one icon button.
class EditHolderButtonContainer : public ::ui::view::ViewContainer {
public:
    using ViewContainer::ViewContainer;
    std::shared_ptr<::mobile::ui::controls::Button> editButton;

    // Makes the class known to the inflater (once is enough; again is harmless).
    static void define();
};

}  // namespace mobile::module::design::drag

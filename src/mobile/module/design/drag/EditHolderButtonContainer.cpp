/*
 * Registers the edit button's container with the view class registry, under the name and
 * constructor by which a layout can create it.
 */
#include "mobile/module/design/drag/EditHolderButtonContainer.h"

#include "mobile/ui/view/ClassRegistry.h"

namespace mobile::module::design::drag {

void EditHolderButtonContainer::define() {
    using ::mobile::ui::view::ClassRegistry;
    auto& r = ClassRegistry::shared();
    auto& c = r.define<EditHolderButtonContainer>(
        "EditHolderButtonContainer", &r.of<::ui::view::ViewContainer>(), ::mobile::ui::view::LayoutKind::Plain,
        [](::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style) -> ::ui::view::ViewPtr {
            return std::make_shared<EditHolderButtonContainer>(std::move(layout), std::move(style));
        });
    // Ties the layout's "editButton" child to the field, which is null in a container not filled
    // from a layout.
    c.property("editButton", ::mobile::ui::view::childProperty(&EditHolderButtonContainer::editButton));
}

}  // namespace mobile::module::design::drag

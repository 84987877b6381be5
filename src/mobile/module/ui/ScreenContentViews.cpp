/*
 * Registers the form and multi-section contents as linear containers, so that layouts can create
 * them and their children reach the matching fields.
 */
#include "mobile/module/ui/ScreenContentViews.h"

#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/LinearViewFactory.h"

namespace mobile::module::ui {

using namespace mobile::ui::view;

void defineScreenContentViews(ClassRegistry& registry) {
    // LinearContainer must be registered before this runs, since both classes name it as their
    // parent.
    auto& linearContainer = registry.of<::ui::view::LinearContainer>();
    registry.define<FormContent>("FormContent", &linearContainer, LayoutKind::Linear, linearViewFactory<FormContent>())
        .property("fieldsContainer", childProperty(&FormContent::fieldsContainer))
        .property("submitButton", childProperty(&FormContent::submitButton));
    // Both fields are bound by name; sectionContainer belongs to layouts that show sections beside
    // the menu.
    registry
        .define<MultiSectionContent>("MultiSectionContent", &linearContainer, LayoutKind::Linear,
                                     linearViewFactory<MultiSectionContent>())
        .property("sectionsMenu", childProperty(&MultiSectionContent::sectionsMenu))
        .property("sectionContainer", childProperty(&MultiSectionContent::sectionContainer));
}

}  // namespace mobile::module::ui

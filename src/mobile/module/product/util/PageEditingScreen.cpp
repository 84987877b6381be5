/*
 * Registers the page editor's two view classes, with the parent class, layout kind and factory of
 * each, in the registry it is given. Each property call ties a child's name to the member pointer
 * that receives it, so the string and the field must be kept in step when either is renamed.
 */
#include "mobile/module/product/util/PageEditingScreen.h"

#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/LinearViewFactory.h"

namespace mobile::module::product::util {

void definePageEditingViews(mobile::ui::view::ClassRegistry& registry) {
    using mobile::ui::view::childProperty;
    using mobile::ui::view::LayoutKind;
    // The flag belongs to the process, not to a registry: the first call defines both classes, and
    // later calls return at once whichever registry they pass.
    static bool defined = false;
    if (defined) return;
    defined = true;
    registry
        .define<PageEditingScreen>("PageEditingScreen", &registry.of<mobile::ui::view::NavigableScreen>(),
                                   LayoutKind::Plain,
                                   [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                       return std::make_shared<PageEditingScreen>(l, s);
                                   })
        .property("saveChangesButton", childProperty(&PageEditingScreen::saveChangesButton))
        .property("infoButton", childProperty(&PageEditingScreen::infoButton))
        .property("shufflePictureButton", childProperty(&PageEditingScreen::shufflePictureButton));
    registry
        .define<PageEditor>("PageEditor", &registry.of<::ui::view::LinearContainer>(), LayoutKind::Linear,
                            mobile::ui::view::linearViewFactory<PageEditor>())
        .property("content", childProperty(&PageEditor::content))
        .property("controlsContainer", childProperty(&PageEditor::controlsContainer))
        .property("tabMenuContainer", childProperty(&PageEditor::tabMenuContainer));
}

}  // namespace mobile::module::product::util

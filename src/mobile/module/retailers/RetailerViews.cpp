/*
 * Registers the code screen's class with the shared class registry, so that a layout naming it can
 * be turned into a RetailerByCodeScreen with its child fields filled. It has to run before such a
 * layout is inflated.
 */
#include "mobile/module/retailers/RetailerViews.h"

#include "mobile/module/store/StoreViews.h"
#include "mobile/ui/view/ClassRegistry.h"

namespace mobile::module::retailers {

using namespace mobile::ui::view;

void defineRetailerViews() {
    static bool defined = false;
    if (defined) return;
    // Set before the work starts, so a further call returns at once and no class is defined twice.
    defined = true;
    store::defineStoreViews();  // the retailer list is a store list
    auto& r = ClassRegistry::shared();
    // The parent given here matches the C++ base class, and each property name is tied to the
    // field of the same name; renaming one side means changing the layout too.
    r.define<RetailerByCodeScreen>("RetailerByCodeScreen", &r.of<::ui::view::ViewContainer>(), LayoutKind::Plain,
                                   [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                       return std::make_shared<RetailerByCodeScreen>(l, s);
                                   })
        .property("languageButton", childProperty(&RetailerByCodeScreen::languageButton))
        .property("logoView", childProperty(&RetailerByCodeScreen::logoView))
        .property("codeInput", childProperty(&RetailerByCodeScreen::codeInput))
        .property("codeEnterButton", childProperty(&RetailerByCodeScreen::codeEnterButton))
        .property("searchButton", childProperty(&RetailerByCodeScreen::searchButton))
        .property("transferButton", childProperty(&RetailerByCodeScreen::transferButton));
}

}  // namespace mobile::module::retailers

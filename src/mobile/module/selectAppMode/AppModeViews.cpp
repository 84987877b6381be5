/*
 * Registers the frame and the button column of the mode choice with the shared class registry, so
 * that the inflater can build them from their layouts and fill their child fields. It must run
 * before either layout is inflated.
 */
#include "mobile/module/selectAppMode/AppModeViews.h"

#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/LinearViewFactory.h"

namespace mobile::module::selectAppMode {

using namespace mobile::ui::view;

void defineAppModeViews() {
    // Both creation methods of the controller call this; the flag makes the later calls harmless.
    static bool defined = false;
    if (defined) return;
    defined = true;
    auto& r = ClassRegistry::shared();
    r.define<AppModeSelectionScreen>("AppModeSelectionScreen", &r.of<NavigableScreen>(), LayoutKind::Plain,
                                     [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                         return std::make_shared<AppModeSelectionScreen>(l, s);
                                     })
        .property("headerLogo", childProperty(&AppModeSelectionScreen::headerLogo));
    // This class is a LinearContainer, so it takes the linear layout kind and the matching
    // factory, where the frame above is plain and built by hand.
    r.define<AppModeSelection>("AppModeSelection", &r.of<::ui::view::LinearContainer>(), LayoutKind::Linear,
                               mobile::ui::view::linearViewFactory<AppModeSelection>())
        .property("transferButton", childProperty(&AppModeSelection::transferButton))
        .property("mobileButton", childProperty(&AppModeSelection::mobileButton))
        .property("byodButton", childProperty(&AppModeSelection::byodButton));
}

}  // namespace mobile::module::selectAppMode

#include "mobile/module/integrations/talgrove/view/TGCheckoutViews.h"

#include "mobile/ui/view/ClassRegistry.h"

namespace mobile::module::integrations::talgrove {

using mobile::ui::view::LayoutKind;

void defineTGCheckoutViews(mobile::ui::view::ClassRegistry& registry) {
    registry.define<TGCheckoutNavigableScreen>(
        "TGCheckoutNavigableScreen", &registry.of<mobile::ui::view::NavigableScreen>(), LayoutKind::Plain,
        [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
            return std::make_shared<TGCheckoutNavigableScreen>(l, s);
        });
    registry.define<TGCloseButton>("TGCloseButton", &registry.of<mobile::ui::controls::Button>(), LayoutKind::Plain,
                                   [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                       return std::make_shared<TGCloseButton>(l, s);
                                   });
}

}  // namespace mobile::module::integrations::talgrove

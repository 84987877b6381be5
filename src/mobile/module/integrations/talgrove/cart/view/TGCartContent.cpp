#include "mobile/module/integrations/talgrove/cart/view/TGCartContent.h"

#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/LinearViewFactory.h"

namespace mobile::module::integrations::talgrove {

void defineTGCartViews(mobile::ui::view::ClassRegistry& registry) {
    // The bound views are the standard cart layout's, found along the base chain.
    registry.define<TGCartContent>("TGCartContent", &registry.of<cart::CartContent>(), mobile::ui::view::LayoutKind::Linear,
                                   mobile::ui::view::linearViewFactory<TGCartContent>());
}

}  // namespace mobile::module::integrations::talgrove

/*
 * Registers the view as a child class of ViewContainer, giving the registry a factory that builds
 * instances from a layout and a style, and one child property.
 */
#include "mobile/view/NativeAssets.h"

#include "mobile/ui/view/ClassRegistry.h"

namespace mobile::view {

void NativeAssets::define(mobile::ui::view::ClassRegistry& registry) {
    using namespace mobile::ui::view;
    auto& c = registry.define<NativeAssets>(
        "NativeAssets", &registry.of<::ui::view::ViewContainer>(), LayoutKind::Plain,
        [](::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style) -> ::ui::view::ViewPtr {
            return std::make_shared<NativeAssets>(std::move(layout), std::move(style));
        });
    c.property("tickBox", childProperty(&NativeAssets::tickBox));
}

}  // namespace mobile::view

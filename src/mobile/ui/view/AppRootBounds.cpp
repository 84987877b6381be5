#include "mobile/ui/view/AppRootBounds.h"

#include "ui/UIEngine.h"

namespace mobile::ui::view {

platform::Rectangle boundsInAppRoot(const ::ui::view::View& view) {
    auto shown = view.renderedView();
    const auto& root = ::ui::UIEngine::sharedEngine().appRoot();
    if (!shown || !root) return {};
    // The laid-out box, not the drawn extent: an empty field draws little.
    const platform::Point origin = root->globalToLocal(shown->localToGlobal({0, 0}));
    return {origin.x, origin.y, static_cast<double>(view.frame().width()), static_cast<double>(view.frame().height())};
}

}  // namespace mobile::ui::view

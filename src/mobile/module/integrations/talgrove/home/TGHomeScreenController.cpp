#include "mobile/module/integrations/talgrove/home/TGHomeScreenController.h"

#include <stdexcept>

#include "mobile/module/ui/DoUIMappingCommand.h"
#include "mobile/module/ui/SlideShowView.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/LinearViewFactory.h"
#include "mobile/ui/view/ViewInflater.h"

namespace mobile::module::integrations::talgrove {

::ui::view::ViewPtr TGHomeScreenController::createContentView() {
    if (!homeContent) homeContent = inflater->inflate<TGHomeContent>();
    if (!homeContent) throw std::logic_error("The edition's home layout TGHomeContent cannot be inflated");
    // Whatever a layout holds, the edition's home has no slideshow.
    if (homeContent->slideShow) {
        homeContent->slideShow->removeFromParent();
        homeContent->slideShow = nullptr;
    }
    return HomeScreenController::createContentView();
}

void defineTGHomeViews(mobile::ui::view::ClassRegistry& registry) {
    // The home module defines its views at its own mapping; the edition may be mapped without it.
    if (!registry.find(typeid(home::HomeContent))) {
        ui::defineModuleViews();
        home::defineHomeViews(registry);
    }
    registry.define<TGHomeContent>("TGHomeContent", &registry.of<home::HomeContent>(), mobile::ui::view::LayoutKind::Linear,
                                   mobile::ui::view::linearViewFactory<TGHomeContent>());
}

}  // namespace mobile::module::integrations::talgrove

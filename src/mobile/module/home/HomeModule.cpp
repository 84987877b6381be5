#include "mobile/module/home/HomeModule.h"

#include "mobile/module/home/HomeScreenController.h"
#include "mobile/module/home/HomeViews.h"
#include "mobile/module/navigation/NavRegistry.h"
#include "mobile/module/ui/DoUIMappingCommand.h"
#include "mobile/ui/view/ClassRegistry.h"

namespace mobile::module::home {

void mapScreens(platform::Injector& injector) {
    static bool defined = false;
    if (!defined) {
        defined = true;
        ui::defineModuleViews();  // the category tile is an item view of the UI module
        defineHomeViews(mobile::ui::view::ClassRegistry::shared());
    }
    navigation::mapScreen<HomeScreenController>(injector);
}

}  // namespace mobile::module::home

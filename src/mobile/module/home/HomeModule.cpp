#include "mobile/module/home/HomeModule.h"

#include "mobile/module/home/HomeScreenController.h"
#include "mobile/module/home/HomeViews.h"
#include "mobile/module/navigation/NavRegistry.h"
#include "mobile/ui/view/ClassRegistry.h"

namespace mobile::module::home {

void mapScreens(platform::Injector& injector) {
    static bool defined = false;
    if (!defined) {
        defined = true;
        defineHomeViews(mobile::ui::view::ClassRegistry::shared());
    }
    navigation::mapScreen<HomeScreenController>(injector);
}

}  // namespace mobile::module::home

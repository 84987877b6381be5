/*
 * Makes the language list available to the flow by defining its view classes and mapping its
 * controller.
 */
#include "mobile/module/language/LanguageModule.h"

#include "mobile/module/language/LanguageViews.h"
#include "mobile/module/language/LanguagesListController.h"
#include "mobile/module/navigation/NavRegistry.h"
#include "mobile/module/ui/DoUIMappingCommand.h"
#include "mobile/ui/view/ClassRegistry.h"

namespace mobile::module::language {

void mapScreens(platform::Injector& injector) {
    // The views are defined on the first call only, while the screen is mapped for the injector of
    // every call.
    static bool defined = false;
    if (!defined) {
        defined = true;
        ui::defineModuleViews();  // the row is an item view of the UI module
        defineLanguageViews(mobile::ui::view::ClassRegistry::shared());
    }
    navigation::mapScreen<LanguagesListController>(injector);
}

}  // namespace mobile::module::language

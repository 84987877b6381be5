/*
 * Makes the splash screen known to the view inflater and to navigation.
 */
#include "mobile/module/splash/SplashModule.h"

#include "mobile/module/navigation/NavRegistry.h"
#include "mobile/module/splash/SplashScreen.h"
#include "mobile/module/splash/SplashScreenController.h"
#include "mobile/ui/view/ClassRegistry.h"

namespace mobile::module::splash {

void mapScreens(platform::Injector& injector) {
    // The class registry is shared, so the views are defined on the first call only, while the
    // controller is mapped for every injector passed in.
    static bool defined = false;
    if (!defined) {
        defined = true;
        defineSplashViews(mobile::ui::view::ClassRegistry::shared());
    }
    navigation::mapScreen<SplashScreenController>(injector);
}

}  // namespace mobile::module::splash

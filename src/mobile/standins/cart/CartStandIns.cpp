#include "mobile/standins/cart/CartStandIns.h"

#include "mobile/module/ui/StandInScreens.h"

namespace mobile::standins::cart {

using module::ui::StandInAnswer;

void mapStandIns(platform::Injector& injector) {
    for (const char* screen : {"CartController", "UploadsController"})
        module::ui::mapStandInScreen(injector, screen,
                                     {{StandInAnswer::continueWith("continueWithData"), StandInAnswer::goBack()}});
}

}  // namespace mobile::standins::cart

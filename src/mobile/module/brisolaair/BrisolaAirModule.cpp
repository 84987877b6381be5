/*
 * Makes the transfer mode's views and screens known to the application, views first.
 */
#include "mobile/module/brisolaair/BrisolaAirModule.h"

#include "mobile/module/brisolaair/view/BrisolaAirHomeController.h"
#include "mobile/module/brisolaair/view/BrisolaAirViews.h"
#include "mobile/module/brisolaair/view/TransferScreens.h"
#include "mobile/module/navigation/NavRegistry.h"

namespace mobile::module::brisolaair {

void mapScreens(platform::Injector& injector) {
    // Comes first so that the classes the screens' layouts name exist before a screen is shown; a
    // repeated call does nothing.
    defineBrisolaAirViews();
    navigation::mapScreen<BrisolaAirHomeController>(injector);
    navigation::mapScreen<TransferCodeController>(injector);
    navigation::mapScreen<TransferProgressController>(injector);
    navigation::mapScreen<TransferCompleteController>(injector);
}

}  // namespace mobile::module::brisolaair

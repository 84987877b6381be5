#include "mobile/module/kiosk/KioskModule.h"

#include "mobile/module/kiosk/view/BYODOrderFinalizerController.h"
#include "mobile/module/kiosk/view/BYODStoreScreens.h"
#include "mobile/module/kiosk/view/BYODStoreSummaryController.h"
#include "mobile/module/kiosk/view/KioskViews.h"
#include "mobile/module/kiosk/view/TermsController.h"
#include "mobile/module/navigation/NavRegistry.h"
#include "mobile/module/store/StoreViews.h"

namespace mobile::module::kiosk {

void mapScreens(platform::Injector& injector) {
    defineKioskViews();
    store::defineStoreViews();
    navigation::mapScreen<BYODStoreSummaryController>(injector);
    navigation::mapScreen<BYODLocationStoreSelectionController>(injector);
    navigation::mapScreen<BYODStoreSelectionController>(injector);
    navigation::mapScreen<BYODCurrentStoreController>(injector);
    navigation::mapScreen<ContactUsController>(injector);
    navigation::mapScreen<TermsController>(injector);
    navigation::mapScreen<BYODOrderFinalizerController>(injector);
}

}  // namespace mobile::module::kiosk

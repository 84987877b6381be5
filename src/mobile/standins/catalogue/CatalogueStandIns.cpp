#include "mobile/standins/catalogue/CatalogueStandIns.h"

#include "mobile/module/ui/StandInScreens.h"

namespace mobile::standins::catalogue {

using module::ui::StandInAnswer;

void mapStandIns(platform::Injector& injector, platform::CommandMap&) {
    module::ui::mapStandInScreen(injector, "ProductSelectionController",
                                 {{StandInAnswer::continueWith("continueWithData"), StandInAnswer::goBack()}});
}

}  // namespace mobile::standins::catalogue

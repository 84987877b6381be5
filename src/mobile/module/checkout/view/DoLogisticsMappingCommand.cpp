/*
 * Maps the logistic choices of the current ordering mode, then the views and screens that work
 * with them.
 */
#include "mobile/module/checkout/view/DoLogisticsMappingCommand.h"

#include "mobile/module/checkout/KioskLogisticChoices.h"
#include "mobile/module/checkout/OnlineLogisticChoices.h"
#include "mobile/module/checkout/view/LogisticsScreens.h"
#include "mobile/module/navigation/NavRegistry.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "platform/framework/Injector.h"

namespace mobile::module::checkout {

namespace {
template <class Choices>
void mapChoices(platform::Injector& injector) {
    injector.mapSingleton<Choices>();
    // Both interfaces lead to the one singleton, so a selection made through one is seen through
    // the other.
    injector.mapAlias<controller::navDef::LogisticChoices, Choices>();
    injector.mapAlias<controller::stock::LogisticChoices, Choices>();
}
}  // namespace

void DoLogisticsMappingCommand::execute() {
    auto& in = injector();
    // The mode is read only when the command runs, so the application properties must be settled
    // before that.
    if (in.get<service::local::ApplicationProperties>()->isBYOD()) mapChoices<KioskLogisticChoices>(in);
    else mapChoices<OnlineLogisticChoices>(in);
    defineLogisticsViews();
    navigation::mapScreen<LogisticsSelectionController>(in);
    navigation::mapScreen<LogisticStoreController>(in);
    navigation::mapScreen<LogisticAddressEntryController>(in);
}

}  // namespace mobile::module::checkout

/*
 * Binds the order creator by ordering mode, kiosk for BYOD and online otherwise; the mode is read
 * once, when the command executes, so a later change needs another run.
 */
#include "mobile/module/checkout/CheckoutMapping.h"

#include "mobile/module/checkout/ModeOrderCreators.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "platform/framework/Injector.h"

namespace mobile::module::checkout {

void DoSummaryMappingCommand::execute() {
    if (injector().get<service::local::ApplicationProperties>()->isBYOD())
        injector().mapClass<model::transient::OrderCreator, KioskOrderCreator>();
    else
        injector().mapClass<model::transient::OrderCreator, OnlineOrderCreator>();
}

}  // namespace mobile::module::checkout

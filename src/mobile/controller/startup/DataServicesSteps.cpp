/*
 * Starts the long-running data services from the injector's shared bindings, with the mode
 * deciding how many of them run.
 */
#include "mobile/controller/startup/DataServicesSteps.h"

#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/remote/PushNotificationsService.h"
#include "mobile/service/remote/SessionRestorer.h"
#include "mobile/service/stock/sync/StockSynchroniser.h"
#include "mobile/service/stock/sync/UpdatesMonitor.h"
#include "platform/framework/Injector.h"

namespace mobile::controller::startup {

// The step does not detain itself: it is over when the calls return, and it dispatches no phase of
// its own.
void InitDataServicesCommand::execute() {
    auto& in = injector();
    in.get<service::stock::sync::StockSynchroniser>()->initialise();
    in.get<service::stock::sync::UpdatesMonitor>()->start();
    // The transfer-only mode has no customer session and shows no push notices.
    if (in.get<service::local::ApplicationProperties>()->isBrisolaAir()) return;
    in.get<service::remote::SessionRestorer>()->initialise();
    in.get<service::remote::PushNotificationsService>()->initialize();
}

}  // namespace mobile::controller::startup

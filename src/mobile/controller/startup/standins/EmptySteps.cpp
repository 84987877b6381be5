/*
 * Declares the stock complete without looking at stored data, after replacing mode settings that
 * allow nothing.
 */
#include "mobile/controller/startup/standins/EmptySteps.h"

#include "common/util/logging/Log.h"
#include "mobile/controller/software/events/ResetSoftwareEvent.h"
#include "mobile/controller/startup/standins/StartupProperties.h"
#include "mobile/model/Stock.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/startup/RunOutcome.h"
#include "platform/framework/Injector.h"

namespace mobile::controller::startup::standins {

void CheckLocalStockDataCompletenessCommand::execute() {
    auto properties = injector().get<service::local::ApplicationProperties>();
    // A single permission already granted leaves the settings as they are.
    if (!properties->allowMobileMode() && !properties->allowByodMode() && !properties->allowDeviceTransfers())
        properties->updateModeSettings(true, false, false);
    // Comes last, since a completed stock leads to the mode validation, which reads these
    // settings.
    injector().get<model::Stock>()->setComplete();
}

}  // namespace mobile::controller::startup::standins

#include "mobile/standins/retail/RetailStandIns.h"

#include "mobile/controller/software/events/SoftwareEvent.h"
#include "mobile/controller/startup/RegisteredStep.h"

namespace mobile::standins::retail {

void mapStandIns(platform::Injector& injector, platform::CommandMap&) {
    controller::startup::registerStep<InitGenericCommand, controller::software::events::SoftwareEvent>(
        injector, controller::startup::INIT_GENERIC_STEP);
}

}  // namespace mobile::standins::retail

/*
 * Connects the retailer module to the application: its screens on each run, its commands and
 * start-up step only while the user group id is 0. The mapped commands form chains through their
 * events. A code check goes from the request to a result or error command, and a chosen retailer
 * goes from the style download to the saving of the retailer.
 */
#include "mobile/module/retailers/DoRetailersMappingCommand.h"

#include "common/util/logging/Log.h"
#include "mobile/controller/software/events/SoftwareEvent.h"
#include "mobile/controller/startup/RegisteredStep.h"
#include "mobile/model/events/RetailerSelectEvent.h"
#include "mobile/module/navigation/NavRegistry.h"
#include "mobile/module/retailers/InitGenericCommand.h"
#include "mobile/module/retailers/RetailerByCodeController.h"
#include "mobile/module/retailers/RetailerListController.h"
#include "mobile/module/retailers/RetailerChoiceCommands.h"
#include "mobile/module/retailers/RetailerCodeCommands.h"
#include "mobile/module/retailers/RetailerListCommands.h"
#include "mobile/module/retailers/SetLanguagesCommand.h"
#include "mobile/service/events/GenericServiceEvent.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

namespace mobile::module::retailers {

using common::util::logging::Log;
using model::events::RetailerSelectEvent;
using service::events::GenericServiceEvent;

void DoRetailersMappingCommand::execute() {
    // Screens are mapped before the early return, so they can be presented even when a retailer is
    // already stored.
    mapScreens();
    if (injector().get<service::local::ApplicationProperties>()->userGroupId() != 0) {
        Log::d("Retailer already selected, won't map Retailer module", "DoRetailersMappingCommand");
        return;
    }
    mapCommands();
    controller::startup::registerStep<InitGenericCommand, controller::software::events::SoftwareEvent>(
        injector(), controller::startup::INIT_GENERIC_STEP);
}

// DOWNLOAD_RETAILER_DATA is also the event that mapRetailerDataCommands() maps to
// DownloadRetailerDataCommand, so calling both on one command map ties two commands to the same
// request.
void mapRetailerListCommands(platform::CommandMap& m) {
    m.mapEvent<GetRetailersCommand, RetailerSelectEvent>(RetailerSelectEvent::DOWNLOAD_RETAILER_DATA);
    m.mapEvent<SetRetailersCommand, GenericServiceEvent>(GenericServiceEvent::GET_RETAILERS_RESPONSE);
    m.mapEvent<SetRetailersErrorCommand, GenericServiceEvent>(GenericServiceEvent::GET_RETAILERS_FAILURE);
}

void DoRetailersMappingCommand::mapCommands() {
    auto& m = commandMap();
    mapRetailerListCommands(m);
    m.mapEvent<SetLanguagesCommand, GenericServiceEvent>(GenericServiceEvent::GET_LANGUAGES_RESPONSE);
    // This command is mapped to two events, here and for GET_SELECTED_RETAILER_STYLE below. Either
    // one runs the same download, which on success sends RETAILER_STYLE_SAVED and so starts
    // SetSelectedRetailerCommand.
    m.mapEvent<DownloadRetailerStyleCommand, RetailerSelectEvent>(RetailerSelectEvent::SET_SELECTED_RETAILER);
    m.mapEvent<ValidateRetailerCodeCommand, RetailerSelectEvent>(RetailerSelectEvent::VALIDATE_RETAILER);
    // ValidateRetailerCodeCommand does not wait for the service, so these two rows are what turns
    // its answer into an event for the code screen.
    m.mapEvent<ValidateCodeResultCommand, GenericServiceEvent>(GenericServiceEvent::VALIDATE_RETAILER_RESPONSE);
    m.mapEvent<ValidateCodeErrorCommand, GenericServiceEvent>(GenericServiceEvent::VALIDATE_RETAILER_FAILURE);
    m.mapEvent<DownloadRetailerStyleCommand, RetailerSelectEvent>(RetailerSelectEvent::GET_SELECTED_RETAILER_STYLE);
    m.mapEvent<SetSelectedRetailerCommand, RetailerSelectEvent>(RetailerSelectEvent::RETAILER_STYLE_SAVED);
}

void DoRetailersMappingCommand::mapScreens() {
    navigation::mapScreen<RetailerByCodeController>(injector());
    navigation::mapScreen<RetailerListController>(injector());
}

}  // namespace mobile::module::retailers

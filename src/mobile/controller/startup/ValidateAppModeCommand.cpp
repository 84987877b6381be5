/*
 * Judges the app mode and turns the verdict into one event, or into a retry prompt after some
 * failed fetches. The same command hears the stock's completion, newly stored settings and a
 * failed fetch; execute() tells the failure apart by the event's class. While the follow-up
 * mappings exist, a request for settings leads back here through its success or its failure, which
 * is how a retry continues the start-up. A complete stock ends that loop unless the settings allow
 * no mode.
 */
#include "mobile/controller/startup/ValidateAppModeCommand.h"

#include "common/util/logging/Log.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "mobile/controller/software/events/ResetSoftwareEvent.h"
#include "mobile/controller/software/events/SoftwareEvent.h"
#include "mobile/controller/startup/events/StartupEvent.h"
#include "mobile/controller/stock/build/BuildDataEvent.h"
#include "mobile/service/stock/sync/AppModeEvent.h"
#include "mobile/model/Stock.h"
#include "mobile/service/events/UpdateServiceEvents.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/local/ApplicationValues.h"
#include "mobile/service/local/LocalPersistenceEvent.h"
#include "mobile/service/remote/SoftwareInfoResolver.h"
#include "mobile/service/stock/UpdateServiceRequestEvent.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

namespace mobile::controller::startup {

using common::util::logging::Log;
using events::StartupEvent;
using service::events::UpdateServiceFailureEvent;
using service::local::LocalPersistenceEvent;
using service::stock::sync::AppModeEvent;
using stock::build::BuildDataEvent;

// Checks each mapping by itself, so a repeated call adds no second one and a single missing one is
// still restored.
void ValidateAppModeCommand::mapFollowUps(platform::CommandMap& map) {
    if (!map.hasEventCommand<ValidateAppModeCommand, LocalPersistenceEvent>(
            LocalPersistenceEvent::LOCAL_APP_MODE_SETTINGS_UPDATED))
        map.mapEvent<ValidateAppModeCommand, LocalPersistenceEvent>(
            LocalPersistenceEvent::LOCAL_APP_MODE_SETTINGS_UPDATED);
    if (!map.hasEventCommand<ValidateAppModeCommand, UpdateServiceFailureEvent>(
            UpdateServiceFailureEvent::GET_APP_MODE_SETTINGS_FAILURE))
        map.mapEvent<ValidateAppModeCommand, UpdateServiceFailureEvent>(
            UpdateServiceFailureEvent::GET_APP_MODE_SETTINGS_FAILURE);
}

void ValidateAppModeCommand::unmapFollowUps(platform::CommandMap& map) {
    map.unmapEvent<ValidateAppModeCommand, LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_APP_MODE_SETTINGS_UPDATED);
    map.unmapEvent<ValidateAppModeCommand, UpdateServiceFailureEvent>(
        UpdateServiceFailureEvent::GET_APP_MODE_SETTINGS_FAILURE);
}

void ValidateAppModeCommand::execute() {
    Log::d("execute", TAG);
    auto properties = injector().get<service::local::ApplicationProperties>();
    // A null event or one of another class gives a null pointer and goes on to the validation. A
    // failure returns before any unmapping, so the answer to a retry is still heard.
    if (auto* failure = dynamic_cast<const UpdateServiceFailureEvent*>(event().get()))
        return reportFetchFailure(*failure);
    // Both conditions are needed: a changed mode whose module mappings are still valid goes on to
    // the checks below.
    if (properties->wasModeChanged() && properties->isModuleMappingInvalid()) {
        dispatch<software::events::ResetSoftwareEvent>(software::events::ResetSoftwareEvent::RESET_SOFTWARE_DATA_REQUESTED,
                                                       false);
        return;
    }
    bool complete = injector().get<model::Stock>()->isComplete();
    // Done before the outcomes are dispatched, so that settings stored later do not start the
    // validation again.
    if (complete) unmapFollowUps(commandMap());
    if (!properties->allowsAnyMode()) {
        if (properties->isDataMode()) {
            dispatch<BuildDataEvent>(BuildDataEvent::BUILD_DATA_LOAD_COMPLETE, INVALID_SETTINGS_ERROR);
            return;
        }
        // Takes back the removal above, because stored settings or a failed fetch must start this
        // command again. With the stock incomplete the mappings were not removed here.
        if (complete) mapFollowUps(commandMap());
        dispatch<AppModeEvent>(AppModeEvent::APP_MODE_SETTINGS_INVALIDATED);
        return;
    }
    bool kiosk = properties->isBYOD();
    if (properties->isCurrentModeAllowed()) {
        dispatch<StartupEvent>(complete ? StartupEvent::APP_MODE_VALIDATED
                                        : StartupEvent::APP_MODE_VALIDATED_STOCK_REQUIRED);
        return;
    }
    using service::local::ApplicationValues;
    // Reached when some mode is allowed but not the current one, so the other is requested: from
    // kiosk the standard mode, from any other mode the kiosk.
    dispatch<AppModeEvent>(AppModeEvent::APP_MODE_CHANGE_REQUESTED,
                           kiosk ? ApplicationValues::MODE_STANDARD : ApplicationValues::MODE_BYOD_KIOSK, false);
}

void ValidateAppModeCommand::reportFetchFailure(const UpdateServiceFailureEvent& failure) {
    auto resolver = injector().get<service::remote::SoftwareInfoResolver>();
    // Validity counts only once the software is resolved; otherwise a fetch that failed before the
    // resolution could demand an update.
    if (resolver->isSoftwareResolved() && !resolver->isSoftwareValid()) {
        Log::e("The app mode settings could not be fetched: this version is not served", TAG);
        dispatch<software::events::SoftwareEvent>(software::events::SoftwareEvent::SOFTWARE_UPDATE_REQUIRED);
        return;
    }
    // The fault may be null; both flags are then false and FETCH_FAILED_ERROR is used. A refused
    // certificate takes precedence over an unreadable answer.
    const bool refused = failure.fault && failure.fault->isCertificateRefused();
    const bool unreadable = failure.fault && failure.fault->isUnreadableAnswer();
    const std::string error = refused      ? CERTIFICATE_REFUSED_ERROR
                              : unreadable ? unreadableAnswerError(failure.fault->unreadableCall())
                                           : FETCH_FAILED_ERROR;
    // Logs only what follows the first colon and space: FETCH_FAILED_ERROR becomes "the backend
    // could not be reached". An error text added here needs that separator too.
    Log::e("The app mode settings could not be fetched: " + error.substr(error.find(": ") + 2), TAG);
    if (injector().get<service::local::ApplicationProperties>()->isDataMode()) {
        dispatch<BuildDataEvent>(BuildDataEvent::BUILD_DATA_LOAD_COMPLETE, error);
        return;
    }
    // The callback holds the bus itself rather than this command, so the user may answer after the
    // command is gone.
    auto bus = injector().get<platform::EventDispatcher>();
    using mobile::ui::dialogues::PromptOption;
    injector().get<mobile::ui::dialogues::CommunicationProxy>()->ask(
        "checkConnectionAppModeSettingsFailed", std::string("connectionError"),
        [bus](const mobile::ui::dialogues::PromptOptionPtr&) {
            bus->dispatchEvent(std::make_shared<service::stock::UpdateServiceRequestEvent>(
                service::stock::UpdateServiceRequestEvent::GET_APP_MODE_SETTINGS_REQUESTED));
        },
        {PromptOption::RETRY});
}

}  // namespace mobile::controller::startup

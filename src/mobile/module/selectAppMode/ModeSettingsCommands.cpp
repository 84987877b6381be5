/*
 * Decides at run time whether the current ordering mode survives newly fetched retailer settings,
 * and announces the verdict as an AppModeEvent. An update maps two persistent checks, then
 * requests the settings; a success goes through judgeFetchedModeSettings(), a failure is judged by
 * the flags already held. An invalid verdict leaves the pair mapped, so the fetch repeated after
 * the alert meets the same checks; other verdicts unmap it. The commands hand no objects to one
 * another: the CommandMap and ApplicationProperties carry what one needs from the other.
 */
#include "mobile/module/selectAppMode/ModeSettingsCommands.h"

#include "common/util/logging/Log.h"
#include "mobile/controller/software/events/ResetSoftwareEvent.h"
#include "mobile/model/Stock.h"
#include "mobile/service/events/UpdateServiceEvents.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/local/ApplicationValues.h"
#include "mobile/service/local/LocalPersistenceEvent.h"
#include "mobile/service/stock/UpdateServiceRequestEvent.h"
#include "mobile/service/stock/sync/AppModeEvent.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

namespace mobile::module::selectAppMode {

using common::util::logging::Log;
using service::events::UpdateServiceFailureEvent;
using service::local::ApplicationValues;
using service::local::LocalPersistenceEvent;
using service::stock::sync::AppModeEvent;

namespace {
constexpr const char* kModeSettingsCommandsTag = "AppMode";
}

// The tests run in order of precedence. In-store mode with allowByod set is accepted before the
// transfer-only states are compared, so a change between them does not matter there. In standard
// mode the same change gives BrisolaAirChanged even when allowMobile is set.
ModeSettingsOutcome judgeFetchedModeSettings(const ModeSettingsFacts& f) {
    if (!f.allowMobile && !f.allowByod && !f.allowTransfers) return ModeSettingsOutcome::Invalidated;
    const bool byodStays = f.byodMode && f.allowByod;
    const bool standardStays = !f.byodMode && (f.allowMobile || f.isBrisolaAir) && f.isBrisolaAir == f.wasBrisolaAir;
    if (byodStays || standardStays) return ModeSettingsOutcome::Accepted;
    if (f.isBrisolaAir != f.wasBrisolaAir) return ModeSettingsOutcome::BrisolaAirChanged;
    // Reached when the current mode is no longer allowed and the transfer-only state is unchanged.
    // For example, byodMode true, allowByod false and allowMobile true, with both transfer-only
    // flags false, gives ForceStandard.
    return f.byodMode ? ModeSettingsOutcome::ForceStandard : ModeSettingsOutcome::ForceByod;
}

void mapModeSettingsChecks(platform::CommandMap& m) {
    // The guards allow another update to be requested while the pair is still mapped; a check
    // mapped twice could judge one answer twice.
    if (!m.hasEventCommand<ValidateUpdatedModeSettingsCommand, LocalPersistenceEvent>(
            LocalPersistenceEvent::LOCAL_APP_MODE_SETTINGS_UPDATED))
        m.mapEvent<ValidateUpdatedModeSettingsCommand, LocalPersistenceEvent>(
            LocalPersistenceEvent::LOCAL_APP_MODE_SETTINGS_UPDATED);
    if (!m.hasEventCommand<CheckModeSettingsUpdateFailure, UpdateServiceFailureEvent>(
            UpdateServiceFailureEvent::GET_APP_MODE_SETTINGS_FAILURE))
        m.mapEvent<CheckModeSettingsUpdateFailure, UpdateServiceFailureEvent>(
            UpdateServiceFailureEvent::GET_APP_MODE_SETTINGS_FAILURE);
}

void unmapModeSettingsChecks(platform::CommandMap& m) {
    m.unmapEvent<ValidateUpdatedModeSettingsCommand, LocalPersistenceEvent>(
        LocalPersistenceEvent::LOCAL_APP_MODE_SETTINGS_UPDATED);
    m.unmapEvent<CheckModeSettingsUpdateFailure, UpdateServiceFailureEvent>(
        UpdateServiceFailureEvent::GET_APP_MODE_SETTINGS_FAILURE);
}

void UpdateModeSettingsCommand::execute() {
    // Mapping comes first, so that an answer arriving as early as during the dispatch already
    // finds its checks.
    mapModeSettingsChecks(commandMap());
    dispatch<service::stock::UpdateServiceRequestEvent>(
        service::stock::UpdateServiceRequestEvent::GET_APP_MODE_SETTINGS_REQUESTED);
}

void ValidateUpdatedModeSettingsCommand::execute() {
    auto p = injector().get<service::local::ApplicationProperties>();
    // The facts are filled by position and are six bools, so two swapped values would compile and
    // misjudge silently. The order here must follow the fields of ModeSettingsFacts.
    const auto outcome = judgeFetchedModeSettings({p->isBYOD(), p->allowMobileMode(), p->allowByodMode(),
                                                   p->allowDeviceTransfers(), p->isBrisolaAir(), p->wasBrisolaAir()});
    if (outcome == ModeSettingsOutcome::Invalidated) {
        dispatch<AppModeEvent>(AppModeEvent::APP_MODE_SETTINGS_INVALIDATED);
        return;
    }
    // Unmapped ahead of the dispatch: if a listener starts another update at once, unmapping
    // afterwards would remove the pair that update relies on.
    unmapModeSettingsChecks(commandMap());
    switch (outcome) {
        case ModeSettingsOutcome::Accepted:
            Log::d("App mode settings updated and validated", kModeSettingsCommandsTag);
            dispatch<AppModeEvent>(AppModeEvent::APP_MODE_SETTINGS_UPDATE_COMPLETE);
            break;
        case ModeSettingsOutcome::BrisolaAirChanged:
            dispatch<AppModeEvent>(AppModeEvent::APP_MODE_BRISOLA_AIR_CHANGED);
            break;
        // Invalidated has returned above and two outcomes have their own cases, which leaves
        // ForceStandard and ForceByod for this branch.
        default:
            Log::d("App mode settings updated, forcing mode change", kModeSettingsCommandsTag);
            dispatch<AppModeEvent>(AppModeEvent::APP_MODE_CHANGE_REQUESTED,
                                   outcome == ModeSettingsOutcome::ForceStandard ? ApplicationValues::MODE_STANDARD
                                                                                 : ApplicationValues::MODE_BYOD_KIOSK,
                                   false);
    }
}

void CheckModeSettingsUpdateFailure::execute() {
    if (!injector().get<service::local::ApplicationProperties>()->allowsAnyMode()) {
        dispatch<AppModeEvent>(AppModeEvent::APP_MODE_SETTINGS_INVALIDATED);
        return;
    }
    unmapModeSettingsChecks(commandMap());
    dispatch<AppModeEvent>(AppModeEvent::APP_MODE_SETTINGS_UPDATE_FAILED);
}

void NotifyOfInvalidModeSettingsCommand::execute() {
    Log::d("App mode settings are invalid", kModeSettingsCommandsTag);
    auto properties = injector().get<service::local::ApplicationProperties>();
    const bool generic = properties->isGenericVersion();
    auto alerts = injector().get<mobile::ui::dialogues::CommunicationProxy>();
    // The alert closes after execute() has returned, so the command is held until the close
    // handler releases it.
    detain();
    auto onClose = life_.bound([this, generic] {
        // dismissed() still uses the command, so release() has to come last.
        dismissed(generic);
        release();
    });
    if (generic)
        alerts->show("genericAppModeInvalid", std::string("information"), std::string("genericOk"), onClose);
    else
        alerts->show("appModeInvalid", std::string("information"), std::string("genericRetry"), onClose,
                     {properties->name()});
}

void NotifyOfInvalidModeSettingsCommand::dismissed(bool generic) {
    if (generic) {
        dispatch<controller::software::events::ResetSoftwareEvent>(
            controller::software::events::ResetSoftwareEvent::RESET_SOFTWARE_DATA_REQUESTED, true);
        return;
    }
    // After an invalid verdict from the checks above their pair is still mapped, so the request
    // alone is enough to have the answer judged. The stock may be absent from the injector; as
    // with an incomplete stock, no wait panel opens then.
    auto stock = injector().tryGet<model::Stock>();
    auto alerts = injector().get<mobile::ui::dialogues::CommunicationProxy>();
    if (stock && stock->isComplete()) alerts->wait("updatingAppModeSettings");
    dispatch<service::stock::UpdateServiceRequestEvent>(
        service::stock::UpdateServiceRequestEvent::GET_APP_MODE_SETTINGS_REQUESTED);
}

}  // namespace mobile::module::selectAppMode

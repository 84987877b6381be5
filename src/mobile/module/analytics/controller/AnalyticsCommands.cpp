/*
 * Starts the analytics facades, describes the installation and customer to Mixpanel, and switches
 * the user's consent. The mapping command links the request events to the other two commands and
 * initialises the facades once the platform has answered about tracking.
 * InitAnalyticsSharingCommand then runs on an event, sent either after that answer or when consent
 * is switched on. The commands share the consent stored in ApplicationProperties, and the facades
 * take it inverted, as an opt-out flag.
 */
#include "mobile/module/analytics/controller/AnalyticsCommands.h"

#include <exception>

#include "common/util/logging/Log.h"
#include "mobile/ane/analytics/FacebookSDK.h"
#include "mobile/ane/analytics/Mixpanel.h"
#include "mobile/model/Account.h"
#include "mobile/module/analytics/events/AnalyticsRequestEvent.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"
#include "platform/native/OutsideExtensions.h"

namespace mobile::module::analytics::controller {

using ane::analytics::FacebookSDK;
using ane::analytics::Mixpanel;
using common::util::logging::Log;
using events::AnalyticsRequestEvent;
using platform::Value;
using service::local::ApplicationProperties;

// --- start-up ----------------------------------------------------------------

DoAnalyticsMappingCommand::DoAnalyticsMappingCommand(platform::Injector& injector)
    : properties_(injector.get<ApplicationProperties>()) {}

void DoAnalyticsMappingCommand::execute() {
    commandMap().mapEvent<ToggleAnalyticsSharingCommand, AnalyticsRequestEvent>(
        AnalyticsRequestEvent::TOGGLE_SHARING_REQUESTED);
    commandMap().mapEvent<InitAnalyticsSharingCommand, AnalyticsRequestEvent>(
        AnalyticsRequestEvent::INIT_SHARING_REQUESTED);
    // Keeps the command alive until the answer arrives. It comes before the request because the
    // callback ends with release().
    detain();
    // The answer may come after a reset took this context: the process's
    // facades still take the consent, only the request of this context is gone.
    platform::OutsideExtensions::trackingAuthorisation().requestAuthorisation(
        [properties = properties_, alive = life_.tracker(), this](const std::string& status) {
            const bool authorised = status == platform::TrackingAuthorisation::AUTHORISED;
            const bool consent = properties->analyticsEnabled();
            // Static and fed from captured values, so it can run even when the command is gone;
            // from the alive check on, the callback uses the command itself.
            initialiseFacades(consent, authorised);
            if (alive.expired()) return;
            if (consent && authorised) dispatch<AnalyticsRequestEvent>(AnalyticsRequestEvent::INIT_SHARING_REQUESTED);
            // Last, because the command may be destroyed once it is released.
            release();
        });
}

void DoAnalyticsMappingCommand::initialiseFacades(bool consent, bool authorised) {
    Log::d(std::string("tracking ") + (authorised ? "authorised" : "not authorised"), TAG);
    try {
        // The flag is the opt-out, so consent true gives init(false). A facade that is null is
        // skipped without affecting the other.
        if (auto* mixpanel = Mixpanel::API()) mixpanel->init(!consent);
        if (auto* facebook = FacebookSDK::instance()) facebook->init(!consent, authorised);
    } catch (const std::exception&) {
        // A failed native initialisation leaves the application without analytics, nothing more.
    }
}

// --- super-properties and identity ---------------------------------------------

namespace {

// Keeps empty pieces: "12,,7" gives "12", "" and "7", and a text without a comma gives one piece.
// An empty text would give one empty piece, which the caller rules out beforehand.
Value splitAtCommas(const std::string& text) {
    auto pieces = Value::array();
    std::size_t start = 0;
    for (std::size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
        pieces.push(text.substr(start, comma - start));
    pieces.push(text.substr(start));
    return pieces;
}

// Not a pure builder: it unregisters the store's user group on the facade at once, while the
// returned properties take effect only when the caller registers them. BrisolaAir is tested before
// BYOD and wins if both hold.
Value superProperties(const ApplicationProperties& p, Mixpanel& mixpanel) {
    constexpr const char* STORE_USER_GROUP = "storeUserGroupId";
    auto props = Value::object({{"hoUserGroupId", p.headOfficeUserGroupId()}});
    if (p.isBrisolaAir()) {
        // Leaving the key out of props would not be enough, as Mixpanel keeps a registered
        // super-property until it is unregistered.
        mixpanel.unregisterProperty(STORE_USER_GROUP);
        props.set("appMode", "BrisolaAir");
    } else if (p.isBYOD()) {
        props.set("appMode", "BYOD");
        props.set(STORE_USER_GROUP, p.userGroupId());
    } else {
        mixpanel.unregisterProperty(STORE_USER_GROUP);
        props.set("appMode", "Mobile");
    }
    props.set("appType", p.isGenericVersion() ? "generic" : "custom");
    auto suppliers = p.supplierIds();
    if (p.isGenericVersion() && suppliers && !suppliers->empty()) props.set("supplierIds", splitAtCommas(*suppliers));
    return props;
}

}  // namespace

InitAnalyticsSharingCommand::InitAnalyticsSharingCommand(platform::Injector& injector)
    : properties_(injector.get<ApplicationProperties>()), account_(injector.get<model::Account>()) {}

void InitAnalyticsSharingCommand::execute() {
    auto* mixpanel = Mixpanel::API();
    if (!mixpanel) return;
    mixpanel->registerProperties(superProperties(*properties_, *mixpanel));
    auto customer = account_->customer();
    if (!customer || customer->isGuest || customer->getRemoteId() <= 0) return;
    // Identified before the profile update, so that the property lands on this customer's profile.
    mixpanel->identify(std::to_string(customer->getRemoteId()));
    if (account_->sessionId()) mixpanel->updateProfile(Value::object({{"Brisola User", customer->getRemoteId()}}));
}

// --- consent ---------------------------------------------------------------------

ToggleAnalyticsSharingCommand::ToggleAnalyticsSharingCommand(platform::Injector& injector)
    : properties_(injector.get<ApplicationProperties>()) {}

void ToggleAnalyticsSharingCommand::execute() {
    // The new consent is the opposite of the stored one: from false it becomes true, and the
    // facades then receive opt-out false.
    const bool consent = !properties_->analyticsEnabled();
    properties_->setAnalyticsEnabled(consent);
    if (auto* mixpanel = Mixpanel::API()) mixpanel->updateOptOutTracking(!consent);
    if (auto* facebook = FacebookSDK::instance()) facebook->updateOptOutTracking(!consent);
    // Sent after the facades have left opt-out, since they drop reports before that. Consent alone
    // decides here, whereas the request at start-up also needs the tracking authorisation.
    if (consent) dispatch<AnalyticsRequestEvent>(AnalyticsRequestEvent::INIT_SHARING_REQUESTED);
}

}  // namespace mobile::module::analytics::controller

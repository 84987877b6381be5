#pragma once

// The analytics module's commands. Both services, Mixpanel and Facebook app
// events, are reached only through their native facades, which are process
// singletons: they hold every report made before their first init and, from
// then on, drop reports while the user has opted out. The user's consent is
// ApplicationProperties::analyticsEnabled ("analytics_enabled", else the
// fixed "analytics_default_enabled", else no consent).

#include <memory>
#include <string>

#include "platform/core/Lifetime.h"
#include "platform/framework/Command.h"

namespace mobile::model {
class Account;
}
namespace mobile::service::local {
class ApplicationProperties;
}

namespace mobile::module::analytics::controller {

// First of the core modules, once per context: maps the two requests of
// AnalyticsRequestEvent (persistent), then asks the platform for tracking
// authorisation without waiting for it. When the answer comes, the consent is
// read (a switch made meanwhile counts) and both facades are initialised with
// opt-out = no consent (Facebook also with whether the answer is exactly
// "authorised"; an error of the first initialisation skips the second). With
// consent and authorisation, "initAnalyticsSharingRequested" follows.
// Tracking authorisation does not decide whether events are reported: with
// consent they are, either way.
class DoAnalyticsMappingCommand : public platform::Command {
public:
    static constexpr const char* TAG = "DoAnalyticsMappingCommand";
    explicit DoAnalyticsMappingCommand(platform::Injector& injector);
    void execute() override;

private:
    static void initialiseFacades(bool consent, bool authorised);
    std::shared_ptr<service::local::ApplicationProperties> properties_;
    platform::Lifetime life_;  // declared last: goes first
};

// "initAnalyticsSharingRequested": registers the super-properties with
// Mixpanel, in this order: "hoUserGroupId" (the head office's user group,
// 0 without one); "appMode" "BrisolaAir", "BYOD" (with "storeUserGroupId",
// the chosen store's user group or the head office's) or "Mobile" (an
// earlier "storeUserGroupId" is unregistered first in both other cases);
// "appType" "generic" or "custom"; and in a generic build with supplier ids
// "supplierIds", their text split at every "," (untrimmed). Then a customer
// who is no guest and has a backend id above 0 is identified by that id as
// text, and, when logged in (a session), gets the profile property
// "Brisola User" = the id. Nothing else of the customer is sent.
class InitAnalyticsSharingCommand : public platform::Command {
public:
    explicit InitAnalyticsSharingCommand(platform::Injector& injector);
    void execute() override;

private:
    std::shared_ptr<service::local::ApplicationProperties> properties_;
    std::shared_ptr<model::Account> account_;
};

// "toggleAnalyticsSharingRequested": flips and saves the consent, tells both
// facades the new opt-out, and on a switch to yes asks for the
// super-properties and identity again. Nothing registered before is removed
// on a switch to no; the facades simply send nothing more.
class ToggleAnalyticsSharingCommand : public platform::Command {
public:
    explicit ToggleAnalyticsSharingCommand(platform::Injector& injector);
    void execute() override;

private:
    std::shared_ptr<service::local::ApplicationProperties> properties_;
};

}  // namespace mobile::module::analytics::controller

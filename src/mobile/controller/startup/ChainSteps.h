#pragma once

// The start-up steps whose rules this subsystem owns (the branching of the
// chain). Each is mapped once to its phase by BrisolaMobileContext.

#include "platform/core/Lifetime.h"
#include "platform/framework/Command.h"

namespace mobile::controller::startup {

// "mapping": binds the models (Stock, Account, GuestAccount,
// AppInvocationState, UploadSettings, the general settings, ShoppingCart).
class MapModelsCommand : public platform::Command {
public:
    void execute() override;
};

// "mapping": binds the services: the start-up properties, the local
// persistence, backend core, stock and customer services (ServiceBindings.h),
// the object translator, the device allow-list, the toolkit's services
// (UiBindings.h), and the stand-ins of the software resolver with the update
// monitor's checks over it, the alerts and the pending push notice.
class MapServicesCommand : public platform::Command {
public:
    void execute() override;
};

// Last of "mapping": gives the root view its AppMediator, which continues the chain.
class MapViewsCommand : public platform::Command {
public:
    void execute() override;
};

// "mapping": maps the installed module lists (ApplicationModules), each
// entry once on its phase, core modules on "startCoreModulesMapping" and
// sub-modules on "startSubModulesMapping", in list order.
class SetupModulesCommand : public platform::Command {
public:
    void execute() override;
};

// "startCoreModulesMapping" (the core modules map themselves), then "coreModulesMapped".
class MapCoreModulesCommand : public platform::Command {
public:
    void execute() override;
};

// "startSubModulesMapping", then "subModulesMapped".
class MapSubModulesCommand : public platform::Command {
public:
    void execute() override;
};

// "appTypeResolvedRetailerNeeded" for a generic build without a retailer,
// else "appTypeResolved".
class CheckApplicationTypeCommand : public platform::Command {
public:
    void execute() override;
};

// Opens the splash: "genericSplashScreenActivated" while a retailer is needed,
// else "splashScreenActivated".
class ActivateSplashCommand : public platform::Command {
public:
    void execute() override;
};

// For a generic build asks the backend validation ("softwareValidationRequested");
// for a known retailer goes straight to "localDatabaseCheckRequired".
class ValidateSoftwareForStartupCommand : public platform::Command {
public:
    void execute() override;
};

// Opens the retailer selection of a generic build; in any other build it
// logs "Incorrect Entry. Cann't continue." and does nothing.
class ResolveApplicationTypeCommand : public platform::Command {
public:
    void execute() override;
};

// After the chosen retailer was stored: the native images go (they are drawn
// again in the new retailer's style), then properties and splash run again
// for it, whether the deletion succeeded or not.
class RemapStartupEventsAfterSavingRetailerCommand : public platform::Command {
public:
    void execute() override;

private:
    void remap();
    platform::Lifetime life_;
};

// "finaliseStartupRequested", then "startupComplete"; in between it maps
// SetPostStartupProcessCommand once: on "startupComplete" in the transfer-only
// mode, else on "localCartItemsRetrieved" (LocalPersistenceEvent).
class FinaliseStartupCommand : public platform::Command {
public:
    void execute() override;
};

// The first process after start-up: the wait panel goes.
class SetPostStartupProcessCommand : public platform::Command {
public:
    void execute() override;
};

}  // namespace mobile::controller::startup

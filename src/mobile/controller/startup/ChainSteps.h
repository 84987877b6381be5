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
// persistence, backend core, stock and customer services (ServiceBindings.h,
// CustomerServiceBindings.h), the object translator, the device allow-list,
// the toolkit's services (UiBindings.h), and last what the module list binds
// for later subsystems (ApplicationModule::mapServices).
class MapServicesCommand : public platform::Command {
public:
    void execute() override;
};

// "mapping", before the views: maps the mapping commands of the module list
// (ApplicationModule) on the phases that run them, core modules on
// "startCoreModulesMapping", sub-modules on "startSubModulesMapping".
class SetupModulesCommand : public platform::Command {
public:
    void execute() override;
};

// Last of "mapping": gives the root view its AppMediator, which continues the chain.
class MapViewsCommand : public platform::Command {
public:
    void execute() override;
};

// "mappingComplete": nothing (the albums are not preloaded).
class PreloadAlbumsCommand : public platform::Command {
public:
    // Nothing reads it.
    static constexpr bool SHOULD_REQUEST_PERMISSION_EARLY = true;
    void execute() override {}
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

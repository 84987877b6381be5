/*
 * Names the phases by which the start-up commands hand over to each other. The chain branches:
 * LoadStylesCommand accepts either app-type phase, and ValidateAppModeCommand picks one of two
 * phases by whether the stock is complete. Handlers such as LoadStylesCommand compare the text, so
 * the strings have to stay distinct, and some differ from their constant's name.
 */
#pragma once

#include <array>
#include <string>

#include "platform/core/Event.h"

namespace mobile::controller::startup::events {

// A phase of the start-up chain: a type text and nothing else. Each step of
// the chain is a command mapped to one phase and reports by dispatching the
// next one.
class StartupEvent : public platform::Event {
public:
    static constexpr const char* MAPPING = "mapping";
    static constexpr const char* MAPPING_COMPLETE = "mappingComplete";
    static constexpr const char* APP_PROPERTIES_COMPLETE = "appPropertiesComplete";
    static constexpr const char* DEFAULT_LOCALE_LOADED = "defaultLocaleLoaded";
    static constexpr const char* START_CORE_MODULES_MAPPING = "startCoreModulesMapping";
    static constexpr const char* CORE_MODULES_MAPPED = "coreModulesMapped";
    // Dispatched only after a successful load; on failure LoadAssetsCommand sends nothing and the
    // chain rests here.
    static constexpr const char* ASSETS_LOADED = "assetsLoaded";
    // The text says "Resolved" where the constant says CHECKED, so a search of logs needs the
    // text. In this phase the style update carries no file.
    static constexpr const char* APP_TYPE_CHECKED_RETAILER_NEEDED = "appTypeResolvedRetailerNeeded";
    static constexpr const char* GENERIC_SPLASH_SCREEN_ACTIVATED = "genericSplashScreenActivated";
    static constexpr const char* REMAPPING_EVENTS_AFTER_SAVING_RETAILER_COMPLETED =
        "remappingEventsAfterSavingRetailerCompleted";
    // The counterpart with the retailer known: only here does LoadStylesCommand choose a style
    // file.
    static constexpr const char* APP_TYPE_CHECKED = "appTypeResolved";
    static constexpr const char* START_SUB_MODULES_MAPPING = "startSubModulesMapping";
    static constexpr const char* SUB_MODULES_MAPPED = "subModulesMapped";
    // Follows both app-type phases, so it does not tell a listener whether a retailer is still
    // needed.
    static constexpr const char* STYLES_LOADING_COMPLETE = "stylesLoadingComplete";
    static constexpr const char* SPLASH_SCREEN_ACTIVATED = "splashScreenActivated";
    static constexpr const char* DATA_SERVICES_PREINITIALISED = "dataServicesPreInitialised";
    static constexpr const char* LOCAL_DATABASE_CHECK_REQUIRED = "localDatabaseCheckRequired";
    static constexpr const char* CURRENT_INSTALLATION_REQUIRES_MIGRATION = "currentInstallationRequiresMigration";
    static constexpr const char* LOCAL_DATABASE_READY = "localDatabaseReady";
    // Has two commands in a fixed order: the stored assets are requested first, then the
    // completeness of the stock is checked.
    static constexpr const char* LOCAL_DATA_SERVICES_READY = "localDataServicesReady";
    static constexpr const char* LOCAL_STOCK_DATA_INCOMPLETE = "localStockDataIncomplete";
    static constexpr const char* LOCAL_INCOMPLETE_DATA_DELETED = "localIncompleteDataDeleted";
    static constexpr const char* ALL_STOCK_IMAGES_LOADED = "allStockImagesLoaded";
    // Sent when the current mode is allowed and the stock is complete; with the stock incomplete
    // APP_MODE_VALIDATED_STOCK_REQUIRED goes out instead, which starts the fetch.
    static constexpr const char* APP_MODE_VALIDATED = "appModeValidated";
    static constexpr const char* LOAD_BYOD_DATA_REQUESTED = "loadBYODDataRequested";
    static constexpr const char* APP_MODE_VALIDATED_STOCK_REQUIRED = "appModeValidatedStockRequired";
    static constexpr const char* DEVICE_VALIDATED = "deviceValidated";
    // Not sent while a retailer is needed, although the images are prepared then too.
    static constexpr const char* NATIVE_ASSETS_GENERATED = "nativeAssetsGenerated";
    static constexpr const char* FINALISE_STARTUP_REQUESTED = "finaliseStartupRequested";
    // A phase added to this list also needs an entry in ALL_TYPES and a higher count there. A 31st
    // entry does not compile with a count of 30, and a count raised without an entry leaves a null
    // pointer at the end.
    static constexpr const char* STARTUP_COMPLETE = "startupComplete";

    // Every phase, in the order of the table above.
    static constexpr std::array<const char*, 30> ALL_TYPES = {
        MAPPING, MAPPING_COMPLETE, APP_PROPERTIES_COMPLETE, DEFAULT_LOCALE_LOADED,
        START_CORE_MODULES_MAPPING, CORE_MODULES_MAPPED, ASSETS_LOADED, APP_TYPE_CHECKED_RETAILER_NEEDED,
        GENERIC_SPLASH_SCREEN_ACTIVATED, REMAPPING_EVENTS_AFTER_SAVING_RETAILER_COMPLETED, APP_TYPE_CHECKED,
        START_SUB_MODULES_MAPPING, SUB_MODULES_MAPPED, STYLES_LOADING_COMPLETE, SPLASH_SCREEN_ACTIVATED,
        DATA_SERVICES_PREINITIALISED, LOCAL_DATABASE_CHECK_REQUIRED, CURRENT_INSTALLATION_REQUIRES_MIGRATION,
        LOCAL_DATABASE_READY, LOCAL_DATA_SERVICES_READY, LOCAL_STOCK_DATA_INCOMPLETE,
        LOCAL_INCOMPLETE_DATA_DELETED, ALL_STOCK_IMAGES_LOADED, APP_MODE_VALIDATED, LOAD_BYOD_DATA_REQUESTED,
        APP_MODE_VALIDATED_STOCK_REQUIRED, DEVICE_VALIDATED, NATIVE_ASSETS_GENERATED,
        FINALISE_STARTUP_REQUESTED, STARTUP_COMPLETE};

    // Accepts any text; nothing checks it against ALL_TYPES.
    explicit StartupEvent(std::string type) : Event(std::move(type)) {}
    // Rebuilds the event from its type alone, so a field added to this class would be lost in the
    // clone.
    platform::EventPtr clone() const override { return std::make_shared<StartupEvent>(type()); }
};

}  // namespace mobile::controller::startup::events

#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace mobile::service::local {
class ApplicationProperties;
}

namespace mobile::controller::startup::facts {

// The facts the start-up chain branches on, in one place: what the loaded
// ApplicationProperties say (LoadAppPropertiesCommand calls absorb), the
// command line's data-build folder, and the folders that follow from them.
// Bound as a singleton by MapServicesCommand. Tests set the fields and pin them.
class StartupFacts {
public:
    // Copies the retailer need, debugger, transfer mode and upgrade address,
    // unless pinned.
    void absorb(const service::local::ApplicationProperties& properties);
    // Set by tests that fix the facts themselves.
    bool pinned = false;

    // Phones and tablets never enter the data-build mode.
    bool isMobilePlatform = false;
    // A generic build whose retailer is not chosen yet.
    bool needsRetailer = false;
    bool isDebugger = false;
    // The transfer-only mode (BrisolaAir).
    bool isBrisolaAir = false;
    // The store page of the application ("upgrade_uri_android", or "upgrade_uri_ios" on iOS).
    std::optional<std::string> upgradeUri;

    bool doesAppNeedRetailer() const { return needsRetailer; }
    bool isDataMode() const { return dataFolder.has_value(); }
    void enableDataMode(const std::filesystem::path& folder) { dataFolder = folder; }

    std::optional<std::filesystem::path> dataFolder;

    // Where caches, locale files, the retailer style and native assets live:
    // the data-build folder, else the platform cache folder on iOS and the
    // storage folder elsewhere.
    std::filesystem::path cacheFolder() const;
    std::filesystem::path nativeAssetsFolder() const { return cacheFolder() / "style" / "native_assets"; }
};

}  // namespace mobile::controller::startup::facts

/*
 * Fills the start-up facts from the loaded properties and derives the cache folder from them.
 */
#include "mobile/controller/startup/facts/StartupFacts.h"

#include "mobile/service/local/ApplicationProperties.h"
#include "platform/io/Folders.h"
#include "util/system/Platform.h"

namespace mobile::controller::startup::facts {

void StartupFacts::absorb(const service::local::ApplicationProperties& properties) {
    // Pinned facts stay as set. The platform flag and the data folder are not touched in either
    // case.
    if (pinned) return;
    needsRetailer = properties.doesAppNeedRetailer();
    isDebugger = properties.isDebugger();
    isBrisolaAir = properties.isBrisolaAir();
    upgradeUri = properties.upgradeUri();
}

std::filesystem::path StartupFacts::cacheFolder() const {
    // Wins on every platform: with "/build" set, nativeAssetsFolder() gives
    // "/build/style/native_assets".
    if (dataFolder) return *dataFolder;
    return ::util::system::Platform::current() == ::util::system::Platform::IOS ? platform::Folders::cache()
                                                                                : platform::Folders::storage();
}

}  // namespace mobile::controller::startup::facts

/*
 * Picks the folder for cached files: a set dataFolder wins on every platform; without one, iOS
 * uses the platform's cache folder and any other platform its storage folder.
 */
#include "mobile/controller/startup/standins/StartupProperties.h"

#include "platform/io/Folders.h"
#include "util/system/Platform.h"

namespace mobile::controller::startup::standins {

std::filesystem::path StartupProperties::cacheFolder() const {
    if (dataFolder) return *dataFolder;
    return ::util::system::Platform::current() == ::util::system::Platform::IOS ? platform::Folders::cache()
                                                                                : platform::Folders::storage();
}

}  // namespace mobile::controller::startup::standins

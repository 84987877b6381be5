#pragma once

#include <filesystem>
#include <string>

#include "util/system/Platform.h"

namespace mobile::service::local {

// The application's configuration as the file layout reads it: the running
// platform, the storage folder and the skin. (The full configuration of
// modes, retailer and servers extends this interface.)
class ApplicationProperties {
public:
    virtual ~ApplicationProperties() = default;

    // The running platform.
    virtual const ::util::system::Platform& platform() const = 0;
    // The application's storage folder; in a data-build run the folder named
    // on the command line.
    virtual std::filesystem::path storageDirectory() const = 0;
    // The skin: the "retailer_name" property, "generic" giving the default skin.
    virtual std::string skinName() const = 0;
};

}  // namespace mobile::service::local

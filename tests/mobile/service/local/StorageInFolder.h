#pragma once

#include <filesystem>

#include "mobile/service/local/ApplicationPropertiesImpl.h"

namespace local_test {

// The application's properties with the storage folder a test's own folder.
class StorageInFolder : public mobile::service::local::ApplicationPropertiesImpl {
public:
    std::filesystem::path folder;
    std::filesystem::path storageDirectory() const override { return folder; }
};

}  // namespace local_test

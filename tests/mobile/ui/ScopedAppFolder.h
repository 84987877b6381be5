#pragma once

#include <filesystem>

#include "common/util/io/FileUtil.h"
#include "platform/io/Folders.h"

namespace mobile::ui::test {

// Points the application folder at `folder` (the repository's app/ by
// default) and restores the earlier setting afterwards.
class ScopedAppFolder {
public:
    explicit ScopedAppFolder(const std::filesystem::path& folder = std::filesystem::path(BRISOLA_SOURCE_DIR) / "app")
        : wasSet_(platform::Folders::isSet(platform::Folders::Kind::Application)),
          old_(wasSet_ ? platform::Folders::application() : std::filesystem::path()) {
        common::util::io::FileUtil::setApplicationDirectory(folder);
    }
    ~ScopedAppFolder() {
        if (wasSet_)
            platform::Folders::set(platform::Folders::Kind::Application, old_);
        else
            platform::Folders::reset();
    }
    ScopedAppFolder(const ScopedAppFolder&) = delete;
    ScopedAppFolder& operator=(const ScopedAppFolder&) = delete;

private:
    bool wasSet_;
    std::filesystem::path old_;
};

}  // namespace mobile::ui::test

#pragma once

#include <filesystem>

#include "common/util/io/FileUtil.h"
#include "platform/io/Folders.h"
#include "platform/text/FontRegistry.h"

namespace mobile::ui::test {

// Points the application folder at `folder` (the repository's app/ by
// default) and restores the earlier setting afterwards.
class ScopedAppFolder {
public:
    explicit ScopedAppFolder(const std::filesystem::path& folder = std::filesystem::path(BRISOLA_SOURCE_DIR) / "app")
        : wasSet_(platform::Folders::isSet(platform::Folders::Kind::Application)),
          old_(wasSet_ ? platform::Folders::application() : std::filesystem::path()) {
        // The fonts are read from the application folder once, at their first
        // use in the process: from the shipped one, not from a test's own
        // folder (which holds none), whichever test comes first.
        platform::FontRegistry::instance();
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

#pragma once

#include <filesystem>

namespace test_support {

// Points HOME and the XDG base folders (data, config, cache, state,
// documents) of this process at a fresh folder under the temporary folder,
// removed with everything in it when the object goes, so no test reaches the
// real user's folders. The test main holds one for the whole run.
class PrivateHome {
public:
    PrivateHome();
    ~PrivateHome();
    PrivateHome(const PrivateHome&) = delete;
    PrivateHome& operator=(const PrivateHome&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace test_support

#pragma once

// What the retailer-asset commands need of the app shell, which is not in
// this build yet: the least of it, to be replaced by the shell's own class.

#include <filesystem>
#include <optional>

namespace mobile::controller::stock {

// The splash screen's cached logo; none forgets it.
class SplashScreenController {
public:
    virtual ~SplashScreenController() = default;
    virtual void updateLogo(const std::optional<std::filesystem::path>& logoFile) = 0;
};

}  // namespace mobile::controller::stock

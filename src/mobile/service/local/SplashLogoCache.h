#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace mobile::service::local {

// The splash screen's logo cache, so that later starts show the retailer's
// logo before any data is loaded: the runtime's persistent store
// "BRISOLA_MOBILE_SPLASH_STYLE_CACHE" with one entry, "logoImage", the local
// file of the logo last shown (or null). It outlives restarts and is
// independent of the local database. The splash screen fills it; start-up
// clears it when the retailer's splash logo file is missing, and the
// software reset when it deletes the retailer's data.
class SplashLogoCache {
public:
    static constexpr const char* STORE_NAME = "BRISOLA_MOBILE_SPLASH_STYLE_CACHE";
    static constexpr const char* LOGO_IMAGE = "logoImage";

    SplashLogoCache() = delete;

    // Writes the entry (none clears it to null) and flushes the store at once.
    static void updateLogo(const std::optional<std::string>& localUrl);
    // The cached logo's file while the entry names an existing file (as an
    // absolute native path or a "file:" or "app:" URL); none for no entry,
    // null, a value that is neither, or a file that is gone.
    static std::optional<std::filesystem::path> cachedLogoFile();
};

}  // namespace mobile::service::local

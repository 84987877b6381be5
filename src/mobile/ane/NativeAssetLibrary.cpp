/*
 * Builds file paths for images handed to native views from two process-wide folders, one for drawn
 * assets and one for packaged files. Paths are built anew on each call, so a changed folder takes
 * effect at once.
 */
#include "mobile/ane/NativeAssetLibrary.h"

#include <filesystem>

namespace mobile::ane {

namespace {
std::optional<std::string>& folder() {
    static std::optional<std::string> f;
    return f;
}
std::string& appFolder() {
    static std::string f;
    return f;
}
}  // namespace

void NativeAssetLibrary::setAssetsFolder(const std::string& nativePath) { folder() = nativePath; }

const std::optional<std::string>& NativeAssetLibrary::assetsFolder() { return folder(); }

// With no folder set the prefix is empty, so id "a" gives "/a.png".
std::string NativeAssetLibrary::getPathForAsset(const std::string& assetId) {
    return folder().value_or("") + "/" + assetId + ".png";
}

void NativeAssetLibrary::setApplicationFolder(const std::string& nativePath) {
    appFolder() = nativePath;
}

std::optional<std::string> NativeAssetLibrary::getPathForPackagedAsset(const std::string& assetName) {
    std::filesystem::path p = appFolder().empty() ? std::filesystem::current_path()
                                                  : std::filesystem::path(appFolder());
    p /= std::string(PACKAGED_ASSET_PREFIX) + assetName;
    // The error code overload keeps a file system error from throwing here; the file then counts
    // as absent.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(p, ec)) return std::nullopt;
    return p.string();
}

}  // namespace mobile::ane

#pragma once

#include <optional>
#include <string>

namespace mobile::ane {

// Where the images handed to native views are: the check-box images that
// start-up draws for the native photo grid, and files packaged with the
// application.
class NativeAssetLibrary {
public:
    static constexpr const char* CHECKBOX_NORMAL = "nativeCheckboxNormal";
    static constexpr const char* CHECKBOX_SELECTED = "nativeCheckboxSelected";
    static constexpr const char* PACKAGED_ASSET_PREFIX = "au.corvane.mobile.ane.";

    static void setAssetsFolder(const std::string& nativePath);
    static const std::optional<std::string>& assetsFolder();
    // folder + "/" + id + ".png"; the file is not checked.
    static std::string getPathForAsset(const std::string& assetId);

    // The application's install folder, where packaged assets lie (the current
    // folder until set).
    static void setApplicationFolder(const std::string& nativePath);
    // The path of "au.corvane.mobile.ane." + name in the install folder, or none
    // when that file does not exist.
    static std::optional<std::string> getPathForPackagedAsset(const std::string& assetName);
};

}  // namespace mobile::ane

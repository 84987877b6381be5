#pragma once

#include <filesystem>

namespace mobile::module::ui {

// Where the image resizers keep their copies: the folder "resized_images"
// of the asset cache folder (which the disk cache bounds and empties), a
// file per source, size and mode: "<w>x<h>_fit_" or "<w>x<h>_fill_", a
// digest of the whole source path (so files of one name in different
// folders never share a copy), "_" and the source's file name. A copy that
// exists is used as it is.
struct ResizedImages {
    static constexpr const char* FOLDER = "resized_images";

    static std::filesystem::path folderIn(const std::filesystem::path& assetsCacheDir) {
        return assetsCacheDir / FOLDER;
    }
    static std::filesystem::path fileFor(const std::filesystem::path& folder, const std::filesystem::path& source,
                                         int width, int height, bool isResizeFit);
};

}  // namespace mobile::module::ui

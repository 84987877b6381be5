/*
 * Composes the file name of a resized copy from its size, mode and source path.
 */
#include "mobile/module/ui/ResizedImages.h"

#include <string>

#include "platform/crypto/Digest.h"

namespace mobile::module::ui {

std::filesystem::path ResizedImages::fileFor(const std::filesystem::path& folder, const std::filesystem::path& source,
                                             int width, int height, bool isResizeFit) {
    // Normalising first gives "a/./b.png" and "a/b.png" the same digest, hence one copy; the path
    // is handled as text, without reading the disk.
    const std::string digest = platform::md5Hex(source.lexically_normal().string()).substr(0, 12);
    return folder / (std::to_string(width) + "x" + std::to_string(height) + (isResizeFit ? "_fit_" : "_fill_") +
                     digest + "_" + source.filename().string());
}

}  // namespace mobile::module::ui

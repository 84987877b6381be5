/*
 * Loads a graphic library file once, in the constructor, and answers name lookups from the
 * resulting map. Text that cannot be read leaves the map empty without a log entry, while text the
 * parser refuses leaves it empty with a logged error; in both cases getAsset() then returns null.
 */
#include "mobile/ui/support/GraphicFileAssets.h"

#include "common/util/io/FileUtil.h"
#include "common/util/logging/Log.h"
#include "mobile/controller/asset/GraphicLibraryFile.h"

namespace mobile::ui::support {

using ::mobile::controller::asset::GraphicLibraryFile;

std::shared_ptr<GraphicFileAssets> GraphicFileAssets::fromApplicationFolder() {
    auto path = common::util::io::FileUtil::urlToNativePath("app:/style/assets/default.gfxlib");
    // A URL without a native path becomes an empty path, so the caller still gets a library
    // object.
    return std::make_shared<GraphicFileAssets>(path.value_or(std::filesystem::path()));
}

GraphicFileAssets::GraphicFileAssets(const std::filesystem::path& file) {
    auto text = common::util::io::FileUtil::readUTFBytes(file, std::nullopt);
    if (!text) return;
    auto result = GraphicLibraryFile::parse(*text, file.parent_path());
    if (!result.ok) {
        common::util::logging::Log::e("Graphic library " + file.string() + " refused: " + result.error,
                                      "GraphicFileAssets");
        return;
    }
    definitions_ = std::move(result.definitions);
}

::mobile::controller::asset::GraphicTypePtr GraphicFileAssets::getAsset(std::string_view graphicName) const {
    auto found = definitions_.find(graphicName);
    return found == definitions_.end() ? nullptr : found->second;
}

}  // namespace mobile::ui::support

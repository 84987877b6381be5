/*
 * Makes image contexts over a folder of this machine by handing its options to the emulated
 * device's factories. The constructor, trustAuthority() and setStage() fill in those options and
 * the stage, and createContext() passes them on; types it does not know go to the base class.
 * defaultPhotoFolder() picks the folder for a start that names none.
 */
#include "platform/native/DesktopRuntime.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "platform/io/Folders.h"
#include "platform/native/emulation/EmulatedContexts.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

// Goes by the name alone: IMG.JPG counts, while a file called just .png has no extension and does
// not.
bool isPhoto(const fs::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".jpg" || ext == ".jpeg" || ext == ".png";
}

// Whether the folder holds a photo, looked for until the first one.
bool holdsAPhoto(const fs::path& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return false;
    // Subfolders that may not be read are passed over, and links to folders are not followed;
    // another error in stepping on ends the walk.
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec) && isPhoto(it->path())) return true;
    return false;
}

}  // namespace

// These names must match the branches of createContext(), since offersOnDesktop() answers from
// this list.
const std::vector<std::string>& DesktopRuntime::contextTypes() {
    static const std::vector<std::string> types = {"ImageAssistant", "ImageSelection", "ImageUploader"};
    return types;
}

DesktopRuntime::DesktopRuntime(fs::path photoFolder) {
    options_.photoFolder = photoFolder.string();
    options_.screenScale = 1;
}

bool DesktopRuntime::offersOnDesktop(const std::string& contextType) const {
    const auto& types = contextTypes();
    return std::find(types.begin(), types.end(), contextType) != types.end();
}

std::shared_ptr<NativeContext> DesktopRuntime::createContext(const std::string& extensionId,
                                                             const std::string& contextType) {
    if (contextType == "ImageAssistant") return makeEmulatedImageAssistant(options_);
    if (contextType == "ImageSelection") return makeEmulatedImageSelection(options_, stage_);
    if (contextType == "ImageUploader") return makeEmulatedImageUploader(options_);
    return NoNativeRuntime::createContext(extensionId, contextType);
}

fs::path DesktopRuntime::defaultPhotoFolder() {
    const fs::path pictures = Folders::userPictures();
    if (holdsAPhoto(pictures)) return pictures;
    const fs::path demo = Folders::application() / DEMO_PHOTOS_FOLDER;
    std::error_code ec;
    if (fs::is_directory(demo, ec)) return demo;
    // An empty path makes NativeCommandLine::install() install no runtime.
    return {};
}

}  // namespace platform

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/native/emulation/EmulatedDeviceRuntime.h"

namespace platform {

// The emulated phone's photo library: a folder given on the command line.
// Its subfolders are the albums; the album with the id "" holds every photo
// of the folder and its subfolders. Safe on a worker thread.
struct LibraryAlbum {
    std::string id;
    std::string name;
    std::vector<std::filesystem::path> photos;  // sorted by path
};

class PhotoLibrary {
public:
    explicit PhotoLibrary(const EmulatedDeviceOptions& options)
        : folder_(options.photoFolder), ios_(options.platform == "iOS") {}

    // The albums, the all-photos album first; or the reason they cannot be
    // read ("IMAGES_ACCESS_ERROR" when the folder may not be read).
    std::optional<std::string> scan(std::vector<LibraryAlbum>& out) const;
    // The photos of one album (none when it is not there).
    std::vector<std::filesystem::path> photosOf(const std::string& albumId) const;

    // On Android a photo's native URL is its file path; on iOS it is "ph://"
    // and the path inside the folder, which the application cannot read.
    std::string nativeUrlOf(const std::filesystem::path& photo) const;
    // The file a native URL names, inside the folder only.
    std::optional<std::filesystem::path> resolve(const std::string& url) const;
    // Seconds since 1970 (the file's modification time).
    static double creationDate(const std::filesystem::path& photo);

    bool isIOS() const { return ios_; }
    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
    bool ios_;
};

}  // namespace platform

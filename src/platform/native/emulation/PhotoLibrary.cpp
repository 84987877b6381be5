/*
 * Presents a folder tree of JPEG and PNG files as albums and translates between files and native
 * URLs. Nothing is cached: scan walks the tree at each call, and photosOf runs a full scan to pick
 * one album. nativeUrlOf and resolve are each other's reverse, with resolve accepting only
 * existing files whose names lie below the folder.
 */
#include "platform/native/emulation/PhotoLibrary.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace fs = std::filesystem;

namespace platform {

namespace {

constexpr const char* ACCESS_ERROR = "IMAGES_ACCESS_ERROR";

// Whether `p` names something below `folder`, by the names alone.
bool isInside(const fs::path& p, const fs::path& folder) {
    // Links are not followed and the disk is not read. For the folder /p, the path /p/a/../../x
    // becomes /x, whose relative form "../x" is refused.
    const std::string rel = p.lexically_normal().lexically_relative(folder.lexically_normal()).generic_string();
    return !rel.empty() && rel != "." && rel.rfind("..", 0) != 0;
}

bool isPhotoFile(const fs::path& p) {
    auto ext = p.extension().string();
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes of non-ASCII names can have.
    for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".jpg" || ext == ".jpeg" || ext == ".png";
}

}  // namespace

// No value means success. `out` is replaced only then; on an error it keeps what it held.
std::optional<std::string> PhotoLibrary::scan(std::vector<LibraryAlbum>& out) const {
    if (folder_.empty()) return std::string("No photo library on this device");
    fs::path root(folder_);
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return std::string("The photo library is missing");
    if (::access(root.c_str(), R_OK | X_OK) != 0) return std::string(ACCESS_ERROR);
    LibraryAlbum all{"", ios_ ? "Recents" : "All Photos", {}};
    std::vector<LibraryAlbum> subs;
    // A subfolder that may not be read is passed over and does not fail the whole scan.
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec);
    if (ec) return std::string(ACCESS_ERROR);
    for (; it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) return std::string(ACCESS_ERROR);
        if (!it->is_regular_file(ec) || !isPhotoFile(it->path())) continue;
        all.photos.push_back(it->path());
    }
    for (auto& e : fs::directory_iterator(root, ec)) {
        // Only direct subfolders become albums, including empty ones. A photo at trip/day1/a.jpg
        // belongs to "trip", and one directly in the folder appears in the all-photos album only.
        if (!e.is_directory(ec)) continue;
        // Paths as found below the folder: a library of linked files (a copy
        // made of links, a photo linked in from elsewhere) is one by its names.
        LibraryAlbum a{e.path().lexically_relative(root).generic_string(), e.path().filename().string(), {}};
        for (auto& p : all.photos)
            if (isInside(p, e.path())) a.photos.push_back(p);
        subs.push_back(std::move(a));
    }
    std::sort(all.photos.begin(), all.photos.end());
    std::sort(subs.begin(), subs.end(), [](const LibraryAlbum& a, const LibraryAlbum& b) { return a.name < b.name; });
    out.clear();
    out.push_back(std::move(all));
    for (auto& s : subs) {
        std::sort(s.photos.begin(), s.photos.end());
        out.push_back(std::move(s));
    }
    return std::nullopt;
}

std::vector<fs::path> PhotoLibrary::photosOf(const std::string& albumId) const {
    std::vector<LibraryAlbum> albums;
    // A failed scan gives the same empty list as an unknown album; callers that need the reason
    // use scan.
    if (scan(albums)) return {};
    for (auto& a : albums)
        if (a.id == albumId) return std::move(a.photos);
    return {};
}

std::string PhotoLibrary::nativeUrlOf(const fs::path& p) const {
    if (!ios_) return p.string();
    return "ph://" + p.lexically_relative(fs::path(folder_)).generic_string();
}

std::optional<fs::path> PhotoLibrary::resolve(const std::string& url) const {
    if (folder_.empty() || url.empty()) return std::nullopt;
    const fs::path root(folder_);
    fs::path p;
    if (url.rfind("ph://", 0) == 0) {
        if (!ios_) return std::nullopt;
        // If the rest begins with a slash, the join drops the root altogether, so the isInside
        // test below is needed for this form too.
        p = root / url.substr(5);
    } else {
        if (ios_) return std::nullopt;
        p = fs::path(url);
    }
    // Inside the folder by its names ("../" never leads out); a linked
    // photo there is the library's, wherever its file lies.
    if (!isInside(p, root)) return std::nullopt;
    std::error_code ec;
    if (!fs::is_regular_file(p, ec)) return std::nullopt;
    return p.lexically_normal();
}

double PhotoLibrary::creationDate(const fs::path& p) {
    struct stat st {};
    // 0 stands for a file that cannot be examined.
    if (::stat(p.c_str(), &st) != 0) return 0;
    return static_cast<double>(st.st_mtime);
}

}  // namespace platform

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace demo::backend {

// The pictures a design shows besides the customer's photos, as the designer
// asks for them: each clip-art and background picture in the size folders
// "small", "medium" and "large" before its file name, served at
//   /quenlowPHP/designs/clipart/{size}/{name}       PNG with alpha
//   /quenlowPHP/designs/backgrounds/{size}/{name}   JPEG (and one PNG)
struct DesignAsset {
    std::string folder;  // "clipart" or "backgrounds"
    std::string name;    // "star.png", "paper.jpg", ...
};
const std::vector<DesignAsset>& designAssets();
// The side of the longer edge of a picture in a size folder.
int designAssetSide(const std::string& folder, const std::string& size);

// The demo album's photos, at the addresses an online photo record builds
// from its file path "{origin}/quenlowPHP/albums/demo" and remote id: the
// variants "small/{id}.jpg", "medium/{id}.jpg", "large/{id}.jpg" (the online
// boxes 160, 400 and 600) and the original "{id}.jpg" of 12 megapixels.
struct DemoAlbumPhoto {
    long long remoteId;
    int width;
    int height;
};
const std::vector<DemoAlbumPhoto>& demoAlbumPhotos();

// The file of a request path below "/quenlowPHP/" ("designs/..." or
// "albums/demo/..."), drawn into the state folder at its first request (so a
// backend that nobody asks for pictures starts at once); none for a path that
// names no such picture. Safe to call from the server's threads.
// std::runtime_error when the picture cannot be written.
std::optional<std::filesystem::path> designAssetFile(const std::filesystem::path& stateFolder,
                                                     const std::string& requestPath);

}  // namespace demo::backend

#pragma once

#include <string>

namespace mobile::module::retailers {

// What the retailer module uses of the photo sources (subsystem 16), the
// least it needs until they land: the registration of an album source. The
// photo sources bind SourceManager; while nothing is bound, the generic
// build registers no device source.

// The name of an embedded asset used as a source's icon, and whether that
// asset is a picture file.
struct AlbumSourceIcon {
    std::string embeddedIcon;
    bool embeddedIconIsImage = false;
};

// A photo source as it is registered.
struct AlbumSource {
    std::string id;
    std::string nameLocale;
    bool active = false;
    bool isDevice = false;
    bool allowSelectAll = false;
    AlbumSourceIcon icon;
};

class SourceManager {
public:
    virtual ~SourceManager() = default;
    // Registers the source, replacing one with the same id.
    virtual void addAlbumSource(const AlbumSource& source) = 0;
};

}  // namespace mobile::module::retailers

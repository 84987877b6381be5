#pragma once

#include <string_view>

namespace mobile::model::transient::sources {

// The photo sources' ids; every source, album-source link and album image's
// media source uses them.
struct SourceIDs {
    static constexpr const char* DEVICE_ALL = "device_all";
    static constexpr const char* DEVICE = "device";
    static constexpr const char* ONLINE = "online";
    static constexpr const char* FACEBOOK = "facebook";
    static constexpr const char* INSTAGRAM = "instagram";
    static constexpr const char* DROPBOX = "dropbox";

    static bool isDeviceID(std::string_view id) { return id == DEVICE || id == DEVICE_ALL; }
    static bool isSocialID(std::string_view id) { return id == FACEBOOK || id == INSTAGRAM || id == DROPBOX; }
};

}  // namespace mobile::model::transient::sources

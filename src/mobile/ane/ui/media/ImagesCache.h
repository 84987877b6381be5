#pragma once

#include <string>
#include <vector>

#include "mobile/ane/DevicePhoto.h"
#include "mobile/ane/ui/OnlineImage.h"

namespace mobile::ane::ui::media {

// The photo grid's spare records: a stack of device photos and one of online
// images. A record that comes back is taken again as the very record it was,
// so that a photo keeps its association.
class ImagesCache {
public:
    void cacheDevice(const DevicePhotoPtr& photo) { devicePool_.push_back(photo); }
    void cacheOnline(const OnlineImagePtr& image) { onlinePool_.push_back(image); }

    // The most recent spare photo, cleared, or a new one.
    DevicePhotoPtr getDevicePhoto();
    // The most recent spare image, cleared, or a new one.
    OnlineImagePtr getOnlineImage();
    // The spare photo with that native URL (from the top), or nullptr; taking it
    // out also clears its album list.
    DevicePhotoPtr getWithNativeUrl(const std::string& nativeUrl, bool removeFromCache = true);
    OnlineImagePtr getFromOnlineAlbum(const std::string& id, const std::string& album,
                                      bool removeFromCache = true);

    size_t deviceCount() const { return devicePool_.size(); }
    size_t onlineCount() const { return onlinePool_.size(); }
    bool holdsDevice(const DevicePhotoPtr& p) const;
    bool holdsOnline(const OnlineImagePtr& i) const;

private:
    std::vector<DevicePhotoPtr> devicePool_;
    std::vector<OnlineImagePtr> onlinePool_;
};

// The one lookup result of the grid, overwritten by every lookup: read it at once.
class ImageSearchResult {
public:
    DevicePhotoPtr devicePhoto;
    OnlineImagePtr onlineImage;

    static ImageSearchResult* getDevicePhotoResult(const DevicePhotoPtr& photo);
    static ImageSearchResult* getOnlineImageResult(const OnlineImagePtr& image);
};

}  // namespace mobile::ane::ui::media

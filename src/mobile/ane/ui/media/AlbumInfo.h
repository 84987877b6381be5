#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "mobile/ane/ui/media/ImagesCache.h"

namespace mobile::ane::ui::media {

// A record of an album of the grid: a device photo or an online image.
using ImageRecord = std::variant<DevicePhotoPtr, OnlineImagePtr>;
using ImageList = std::vector<ImageRecord>;
// Lists are shared: in multi-image mode an album's current list can be the
// very list that holds its committed selections.
using ImageListPtr = std::shared_ptr<ImageList>;

// The photo grid's record of one album (device album or online album) and its
// selections.
class AlbumInfo {
public:
    AlbumInfo(std::string id, bool isDevice, std::shared_ptr<ImagesCache> cache)
        : id(std::move(id)), isDevice(isDevice), cache_(std::move(cache)) {}

    const std::string id;
    const bool isDevice;
    ImageListPtr images;           // known images not selected, while current
    ImageListPtr selections;       // current selections, not yet committed
    ImageListPtr totalSelections;  // committed selections

    ImageSearchResult* find(const std::string& imageId, bool searchInSelections,
                            bool searchInTotalSelections = false);
    // Returns a record to the pools, unless the committed list still uses it.
    void cacheImage(const ImageRecord& record);
    // Inserts after the last photo (from the end) with a lower index.
    static void addDevicePhoto(const DevicePhotoPtr& photo, ImageList& list);
    ImageSearchResult* selectImage(const std::string& imageId, const platform::Value& data);
    DevicePhotoPtr selectDevicePhoto(const DevicePhotoPtr& photo);
    ImageSearchResult* deselectImage(const std::string& imageId);
    // `item`: the DevicePhoto record itself, or an online image's data.
    ImageSearchResult* deselectImageWithData(const AnyObject& item);
    // Answers the photo (device) or the image's data (online), or nothing.
    AnyObject findCachedImage(const std::string& imageId, const platform::Value& data);

    // Puts a record taken out of the selections back into `images` (device
    // photos by index, online images appended).
    void returnToImages(const ImageRecord& record);

    static const std::string& keyOf(const ImageRecord& record);
    static AnyObject handOut(const ImageRecord& record);
    static ImageSearchResult* resultOf(const ImageRecord& record);

private:
    static long lastIndexOf(const ImageList& list, const std::string& key);

    std::shared_ptr<ImagesCache> cache_;
};

using AlbumInfoPtr = std::shared_ptr<AlbumInfo>;

}  // namespace mobile::ane::ui::media

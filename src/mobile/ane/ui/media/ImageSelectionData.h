#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/ane/ui/media/AlbumInfo.h"

namespace mobile::ane::ui::media {

// What setOnlineAlbum found in the album shown.
struct OnlineAlbumContent {
    // Selection changes naming the selections no longer in the album, or
    // undefined when there were none.
    platform::Value invalid;
    std::vector<AnyObject> invalidData;
    std::vector<int> unavailable;  // ascending positions without info
    platform::Value images;        // per position the native form, or null
};

// The script-side mirror of the native photo grid's selections: one record per
// album visited, the album shown and the pools of spare records.
class ImageSelectionData {
public:
    static constexpr const char* DEVICE = "DEVICE";
    static constexpr const char* ONLINE = "ONLINE";
    static constexpr int MODE_MULTI_IMAGE = 0;
    static constexpr int MODE_SINGLE_IMAGE = 1;
    static constexpr int MODE_ADD_IMAGES = 2;

    ImageSelectionData();

    void setSelectionMode(int mode) { mode_ = mode; }
    int selectionMode() const { return mode_; }
    int getCurrentSelectionsCount() const;

    const AlbumInfoPtr& currentAlbum() const { return currentAlbum_; }
    AlbumInfoPtr album(const std::string& id, bool isDevice) const;
    bool hasMultiAlbumImages() const { return hasMultiAlbumImages_; }
    ImagesCache& cache() { return *cache_; }

    void setDeviceAlbum(const std::string& id);
    OnlineAlbumContent setOnlineAlbum(IOnlineAlbumSource& source);
    void unsetAlbum();

    ImageSearchResult* findImage(const std::string& id, const std::string& albumId,
                                 bool isDevicePhoto, bool searchInSelections);
    // The photo or the online image's data that the native image data names.
    AnyObject findImageWithData(const platform::Value& data);
    AnyObject selectImage(const platform::Value& data, bool isReselection);
    AnyObject deselectImage(const platform::Value& data);
    // A limit of 0 or less means none; nothing when there is nothing to select.
    std::optional<std::vector<AnyObject>> selectAllImages(
        const std::vector<DevicePhotoPtr>& newDevicePhotos, int limit);
    std::optional<std::vector<DevicePhotoPtr>> deselectAllImages(bool onlyForCurrentAlbum);
    // `items`: DevicePhoto records or online images' data; answers the
    // selection changes for the native side.
    platform::Value deselectImages(const std::vector<AnyObject>& items);
    void commitSelections();
    void clearUncommittedSelections();
    void syncSelectionsFromOtherAlbums(const platform::Value& allSelections);

private:
    void makeCurrent(const std::string& id, bool isDevice);
    void releaseImagesOfCurrent();
    std::map<std::string, AlbumInfoPtr>& group(bool isDevice) {
        return isDevice ? deviceAlbums_ : onlineAlbums_;
    }
    const std::map<std::string, AlbumInfoPtr>& group(bool isDevice) const {
        return isDevice ? deviceAlbums_ : onlineAlbums_;
    }
    struct DataKey {
        bool isDevice = false;
        std::string id;
        std::string album;
        bool isSelected = false;
    };
    static std::optional<DataKey> keyOf(const platform::Value& data);

    std::map<std::string, AlbumInfoPtr> deviceAlbums_;
    std::map<std::string, AlbumInfoPtr> onlineAlbums_;
    AlbumInfoPtr currentAlbum_;
    std::shared_ptr<ImagesCache> cache_;
    int mode_ = MODE_MULTI_IMAGE;
    bool hasMultiAlbumImages_ = false;
};

}  // namespace mobile::ane::ui::media

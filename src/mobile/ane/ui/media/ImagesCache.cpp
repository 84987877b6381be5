/*
 * Recycles image records through two stacks and holds the single lookup result. A record can be
 * drawn as a blank, which wipes its old content, or be found again by its key with its content
 * kept. A pooled record stays findable only until it is drawn as a blank.
 */
#include "mobile/ane/ui/media/ImagesCache.h"

#include <algorithm>

namespace mobile::ane::ui::media {

DevicePhotoPtr ImagesCache::getDevicePhoto() {
    if (devicePool_.empty()) return std::make_shared<DevicePhoto>();
    auto p = devicePool_.back();
    devicePool_.pop_back();
    p->association.reset();
    p->nativeUrl.clear();
    p->orientation = 0;
    p->width = p->height = 0;
    p->creationDate = 0;
    // Without this the reused photo would still count as a member of its former albums.
    p->clearAlbums(mobile_native);
    return p;
}

OnlineImagePtr ImagesCache::getOnlineImage() {
    if (onlinePool_.empty()) return std::make_shared<OnlineImage>();
    auto i = onlinePool_.back();
    onlinePool_.pop_back();
    i->id.clear();
    i->album.clear();
    i->thumbUrl.reset();
    i->data.reset();
    return i;
}

// Association, size and date survive, unlike in getDevicePhoto. With removeFromCache false the
// photo stays pooled and may later be wiped for reuse.
DevicePhotoPtr ImagesCache::getWithNativeUrl(const std::string& nativeUrl, bool removeFromCache) {
    for (size_t k = devicePool_.size(); k-- > 0;) {
        if (devicePool_[k]->nativeUrl != nativeUrl) continue;
        auto p = devicePool_[k];
        if (removeFromCache) {
            devicePool_.erase(devicePool_.begin() + static_cast<long>(k));
            p->clearAlbums(mobile_native);
        }
        return p;
    }
    return nullptr;
}

OnlineImagePtr ImagesCache::getFromOnlineAlbum(const std::string& id, const std::string& album,
                                               bool removeFromCache) {
    for (size_t k = onlinePool_.size(); k-- > 0;) {
        auto& i = onlinePool_[k];
        if (i->id != id || i->album != album) continue;
        // Copied first, because `i` refers to the slot that the erase removes.
        auto found = i;
        if (removeFromCache) onlinePool_.erase(onlinePool_.begin() + static_cast<long>(k));
        return found;
    }
    return nullptr;
}

// Compares pointers, so another record with the same URL does not count.
bool ImagesCache::holdsDevice(const DevicePhotoPtr& p) const {
    return std::find(devicePool_.begin(), devicePool_.end(), p) != devicePool_.end();
}

bool ImagesCache::holdsOnline(const OnlineImagePtr& i) const {
    return std::find(onlinePool_.begin(), onlinePool_.end(), i) != onlinePool_.end();
}

namespace {
// A single static object, so a second lookup overwrites the first one's answer.
ImageSearchResult& shared() {
    static ImageSearchResult r;
    return r;
}
}  // namespace

ImageSearchResult* ImageSearchResult::getDevicePhotoResult(const DevicePhotoPtr& photo) {
    auto& r = shared();
    r.devicePhoto = photo;
    // Clearing the other field lets callers tell the kind by testing devicePhoto.
    r.onlineImage.reset();
    return &r;
}

ImageSearchResult* ImageSearchResult::getOnlineImageResult(const OnlineImagePtr& image) {
    auto& r = shared();
    r.onlineImage = image;
    r.devicePhoto.reset();
    return &r;
}

}  // namespace mobile::ane::ui::media

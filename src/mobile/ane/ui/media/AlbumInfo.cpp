/*
 * Moves the records of one album between its unselected images, its selections and a cache of
 * reusable records. Selecting takes a record out of images, or out of the cache when it isn't
 * listed; deselecting puts it back into images if that list exists and otherwise gives it to the
 * cache. An absent images list thus means something different from an empty one. Device photos are
 * identified by nativeUrl and online images by id, and isDevice must match the kind of record in
 * the lists.
 */
#include "mobile/ane/ui/media/AlbumInfo.h"

#include <cmath>

#include "platform/core/CheckedNumber.h"

namespace mobile::ane::ui::media {

namespace {
// An index that can't be used as an int becomes 0.
int indexFrom(const platform::Value& data) {
    return platform::integerOr<int>(data.get("index").toNumber(), 0, "AlbumInfo", "index");
}
}  // namespace

const std::string& AlbumInfo::keyOf(const ImageRecord& record) {
    if (auto* p = std::get_if<DevicePhotoPtr>(&record)) return (*p)->nativeUrl;
    return std::get<OnlineImagePtr>(record)->id;
}

AnyObject AlbumInfo::handOut(const ImageRecord& record) {
    if (auto* p = std::get_if<DevicePhotoPtr>(&record)) return AnyObject(*p);
    return std::get<OnlineImagePtr>(record)->data;
}

ImageSearchResult* AlbumInfo::resultOf(const ImageRecord& record) {
    if (auto* p = std::get_if<DevicePhotoPtr>(&record))
        return ImageSearchResult::getDevicePhotoResult(*p);
    return ImageSearchResult::getOnlineImageResult(std::get<OnlineImagePtr>(record));
}

// Searches from the end, so the latest of several equal keys wins: for a, b, a the key a gives 2.
// Testing k before decrementing keeps the unsigned counter from wrapping, and an empty list gives
// -1.
long AlbumInfo::lastIndexOf(const ImageList& list, const std::string& key) {
    for (size_t k = list.size(); k-- > 0;)
        if (keyOf(list[k]) == key) return static_cast<long>(k);
    return -1;
}

// A search in the selections never falls back to images. totalSelections is searched second, and
// only if it is a separate list.
ImageSearchResult* AlbumInfo::find(const std::string& imageId, bool searchInSelections,
                                   bool searchInTotalSelections) {
    if (searchInSelections) {
        if (selections) {
            long k = lastIndexOf(*selections, imageId);
            if (k >= 0) return resultOf((*selections)[static_cast<size_t>(k)]);
        }
        if (searchInTotalSelections && totalSelections && totalSelections != selections) {
            long k = lastIndexOf(*totalSelections, imageId);
            if (k >= 0) return resultOf((*totalSelections)[static_cast<size_t>(k)]);
        }
        return nullptr;
    }
    if (!images) return nullptr;
    long k = lastIndexOf(*images, imageId);
    return k >= 0 ? resultOf((*images)[static_cast<size_t>(k)]) : nullptr;
}

void AlbumInfo::cacheImage(const ImageRecord& record) {
    if (auto* p = std::get_if<DevicePhotoPtr>(&record)) {
        // A photo that is still in totalSelections must stay out of the cache, which could hand
        // the object out again to be overwritten with another photo's data.
        if (totalSelections && totalSelections != selections) {
            for (auto& r : *totalSelections) {
                auto* q = std::get_if<DevicePhotoPtr>(&r);
                if (q && *q == *p) return;  // still committed
            }
        }
        cache_->cacheDevice(*p);
        return;
    }
    cache_->cacheOnline(std::get<OnlineImagePtr>(record));
}

// Keeps the list ascending by index, provided it already was. Adding 5 to 2, 5, 9 stops at 2 and
// inserts right after it, ahead of the equal 5; with no smaller index the photo goes first.
void AlbumInfo::addDevicePhoto(const DevicePhotoPtr& photo, ImageList& list) {
    for (size_t k = list.size(); k-- > 0;) {
        auto* q = std::get_if<DevicePhotoPtr>(&list[k]);
        if (q && (*q)->index < photo->index) {
            list.insert(list.begin() + static_cast<long>(k) + 1, photo);
            return;
        }
    }
    list.insert(list.begin(), photo);
}

void AlbumInfo::returnToImages(const ImageRecord& record) {
    if (!images) images = std::make_shared<ImageList>();
    if (auto* p = std::get_if<DevicePhotoPtr>(&record))
        addDevicePhoto(*p, *images);
    else
        images->push_back(record);
}

ImageSearchResult* AlbumInfo::selectImage(const std::string& imageId, const platform::Value& data) {
    std::optional<ImageRecord> match;
    if (images) {
        long k = lastIndexOf(*images, imageId);
        if (k >= 0) {
            // Copied before the erase, which would otherwise destroy the list's reference to the
            // record.
            match = (*images)[static_cast<size_t>(k)];
            images->erase(images->begin() + k);
        }
    }
    // A device photo can always be selected: if neither images nor the cache knows it, a record is
    // filled from the grid's data. A cached one gets a fresh index, as its old position may no
    // longer hold.
    if (isDevice) {
        DevicePhotoPtr photo = match ? std::get<DevicePhotoPtr>(*match) : nullptr;
        if (!photo) {
            photo = cache_->getWithNativeUrl(imageId, true);
            if (photo) {
                photo->index = indexFrom(data);
            } else {
                photo = cache_->getDevicePhoto();
                photo->assignFrom(data);
            }
        }
        if (!selections) selections = std::make_shared<ImageList>();
        selections->push_back(photo);
        return ImageSearchResult::getDevicePhotoResult(photo);
    }
    OnlineImagePtr image = match ? std::get<OnlineImagePtr>(*match) : nullptr;
    // The cache is asked only while there is no images list. Once the list exists, an id missing
    // from it gives null and leaves the selections alone.
    if (!image && !images) image = cache_->getFromOnlineAlbum(imageId, id, true);
    if (!image) return nullptr;
    if (!selections) selections = std::make_shared<ImageList>();
    selections->push_back(image);
    return ImageSearchResult::getOnlineImageResult(image);
}

// The record returned may be a cached one instead of the argument, with only its index updated.
// Callers must go on with the result, since that is the object stored in the selections.
DevicePhotoPtr AlbumInfo::selectDevicePhoto(const DevicePhotoPtr& photo) {
    DevicePhotoPtr use = photo;
    if (auto pooled = cache_->getWithNativeUrl(photo->nativeUrl, true)) {
        pooled->index = photo->index;
        use = pooled;
    }
    if (!selections) selections = std::make_shared<ImageList>();
    selections->push_back(use);
    return use;
}

ImageSearchResult* AlbumInfo::deselectImage(const std::string& imageId) {
    if (!selections) return nullptr;
    long k = lastIndexOf(*selections, imageId);
    if (k < 0) return nullptr;
    ImageRecord record = (*selections)[static_cast<size_t>(k)];
    selections->erase(selections->begin() + k);
    if (images)
        returnToImages(record);
    else
        cacheImage(record);
    return resultOf(record);
}

// Device photos match by object identity and online images by their application data. An empty
// item never matches an online image.
ImageSearchResult* AlbumInfo::deselectImageWithData(const AnyObject& item) {
    if (!selections) return nullptr;
    for (size_t k = selections->size(); k-- > 0;) {
        const ImageRecord& r = (*selections)[k];
        bool hit;
        if (auto* p = std::get_if<DevicePhotoPtr>(&r))
            hit = item.as<DevicePhoto>() == *p;
        else
            hit = item.hasValue() && std::get<OnlineImagePtr>(r)->data == item;
        if (!hit) continue;
        // r refers to the slot about to be erased, so the record is copied first.
        ImageRecord record = r;
        selections->erase(selections->begin() + static_cast<long>(k));
        if (images) {
            returnToImages(record);
        } else if (auto* p = std::get_if<DevicePhotoPtr>(&record)) {
            cache_->cacheDevice(*p);
        } else {
            cache_->cacheOnline(std::get<OnlineImagePtr>(record));
        }
        return resultOf(record);
    }
    return nullptr;
}

// For a device album this always yields a photo, creating one from data if necessary, and files it
// in images by index when that list exists. For an online album it only looks in the cache and
// gives an empty object on a miss.
AnyObject AlbumInfo::findCachedImage(const std::string& imageId, const platform::Value& data) {
    if (isDevice) {
        auto photo = cache_->getWithNativeUrl(imageId, static_cast<bool>(images));
        if (photo) {
            photo->index = indexFrom(data);
        } else {
            photo = cache_->getDevicePhoto();
            photo->assignFrom(data);
        }
        if (images) addDevicePhoto(photo, *images);
        return AnyObject(photo);
    }
    auto image = cache_->getFromOnlineAlbum(imageId, id, false);
    return image ? image->data : AnyObject();
}

}  // namespace mobile::ane::ui::media

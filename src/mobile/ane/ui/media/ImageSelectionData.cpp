/*
 * Keeps track of what is selected in a grid that shows one album at a time. An album's record is
 * created when it first becomes current and then stays in its map, so selections outlive a switch
 * of album. Records move between the current album's unselected list, the albums' selections and
 * the pools of spares. Selections stay provisional until commitSelections; in multi-image mode
 * they can be the committed list itself, so an edit reaches both. Lookups answer through one
 * shared result that must be read before the next lookup.
 */
#include "mobile/ane/ui/media/ImageSelectionData.h"

namespace mobile::ane::ui::media {

using platform::Value;

ImageSelectionData::ImageSelectionData() : cache_(std::make_shared<ImagesCache>()) {}

// Null for an album that was never current, since only makeCurrent adds records.
AlbumInfoPtr ImageSelectionData::album(const std::string& id, bool isDevice) const {
    auto& g = group(isDevice);
    auto it = g.find(id);
    return it == g.end() ? nullptr : it->second;
}

// Counts uncommitted selections. With 2 here and 3 in another device album the answer is 5, but 2
// while hasMultiAlbumImages_ is false or an online album is shown.
int ImageSelectionData::getCurrentSelectionsCount() const {
    if (!currentAlbum_) return 0;
    auto count = [](const AlbumInfoPtr& a) {
        return a->selections ? static_cast<int>(a->selections->size()) : 0;
    };
    int n = count(currentAlbum_);
    if (hasMultiAlbumImages_ && currentAlbum_->isDevice) {
        for (auto& [id, a] : deviceAlbums_)
            if (a != currentAlbum_) n += count(a);
    }
    return n;
}

void ImageSelectionData::releaseImagesOfCurrent() {
    if (!currentAlbum_) return;
    if (auto images = currentAlbum_->images) {
        currentAlbum_->images.reset();
        // Pooling from the back leaves the first image on top of the stack: A, B, C go in as C, B,
        // A, so A is the next spare taken.
        for (size_t k = images->size(); k-- > 0;) currentAlbum_->cacheImage((*images)[k]);
    }
}

void ImageSelectionData::makeCurrent(const std::string& id, bool isDevice) {
    releaseImagesOfCurrent();
    auto& g = group(isDevice);
    auto it = g.find(id);
    if (it == g.end()) {
        currentAlbum_ = std::make_shared<AlbumInfo>(id, isDevice, cache_);
        g[id] = currentAlbum_;
        return;
    }
    currentAlbum_ = it->second;
    // Both pointers now name one list, so a later deselection changes the committed list at once.
    // The other modes leave the two apart until the commit.
    if (mode_ == MODE_MULTI_IMAGE && !currentAlbum_->selections)
        currentAlbum_->selections = currentAlbum_->totalSelections;
}

void ImageSelectionData::setDeviceAlbum(const std::string& id) {
    makeCurrent(id, true);
    auto& a = *currentAlbum_;
    // Committed photos that are not the current selections are listed as plain images; the copy
    // keeps later edits of `images` out of the committed list. If both pointers name one list, its
    // photos are already selected and `images` starts empty.
    if (a.totalSelections && a.totalSelections != a.selections)
        a.images = std::make_shared<ImageList>(*a.totalSelections);
    else
        a.images = std::make_shared<ImageList>();
}

// Selections claim their positions first, then the source is asked to fill the free ones. With a
// count of 3 and a selection at 1, it is asked about 0 and 2; if it declines 2, `images` gets one
// record, out.images ends in null and out.unavailable is [2].
OnlineAlbumContent ImageSelectionData::setOnlineAlbum(IOnlineAlbumSource& source) {
    makeCurrent(source.getAlbumId(), false);
    auto& a = *currentAlbum_;
    int n = std::max(0, source.getCount());
    std::vector<OnlineImagePtr> slots(static_cast<size_t>(n));
    auto available = std::make_shared<ImageList>();
    std::vector<std::string> invalidIds;
    OnlineAlbumContent out;

    if (a.selections) {
        // Going backwards keeps the indices still to visit valid after an erase. It also settles
        // duplicates: if two selections report one position, the later in the list keeps it and
        // the earlier becomes invalid.
        for (size_t k = a.selections->size(); k-- > 0;) {
            auto image = std::get<OnlineImagePtr>((*a.selections)[k]);
            int pos = source.getIndex(*image);
            if (pos < 0 || pos >= n || slots[static_cast<size_t>(pos)]) {
                invalidIds.push_back(image->id);
                // Saved before pooling, because the second pass may draw this very record as a
                // spare and getOnlineImage clears its data.
                out.invalidData.push_back(image->data);
                // Must precede cacheImage, which holds a record back from the pools while the
                // committed list uses it, and that can be this list.
                a.selections->erase(a.selections->begin() + static_cast<long>(k));
                a.cacheImage(image);
            } else {
                slots[static_cast<size_t>(pos)] = image;
            }
        }
    }
    OnlineImagePtr spare;
    for (int i = 0; i < n; ++i) {
        if (slots[static_cast<size_t>(i)]) continue;
        // One spare is offered until the source accepts it, so declined positions use up no
        // records.
        if (!spare) spare = cache_->getOnlineImage();
        if (source.setImageInfo(i, *spare)) {
            slots[static_cast<size_t>(i)] = spare;
            available->push_back(spare);
            spare.reset();
        }
    }
    out.images = Value::array();
    for (int i = 0; i < n; ++i) {
        auto& s = slots[static_cast<size_t>(i)];
        if (s) {
            out.images.push(s->getNativeObj(mobile_native));
        } else {
            out.images.push(Value::null());
            out.unavailable.push_back(i);
        }
    }
    if (spare) cache_->cacheOnline(spare);
    a.images = available;
    if (!invalidIds.empty()) {
        auto ids = Value::array();
        for (auto& id : invalidIds) ids.push(id);
        auto images = Value::object();
        images.set(a.id, ids);
        out.invalid = Value::object({{"onlineAlbums", Value::array({Value(a.id)})},
                                     {"onlineImages", images},
                                     {"devicePhotos", Value::null()}});
    }
    return out;
}

// The album's record stays in its map with its selections; only its unselected images are given
// up.
void ImageSelectionData::unsetAlbum() {
    releaseImagesOfCurrent();
    currentAlbum_.reset();
}

ImageSearchResult* ImageSelectionData::findImage(const std::string& id, const std::string& albumId,
                                                 bool isDevicePhoto, bool searchInSelections) {
    auto a = album(albumId, isDevicePhoto);
    if (!a) return nullptr;
    return a->find(id, searchInSelections);
}

// The presence of nativeUrl alone marks a device photo, so data with a null nativeUrl gives no key
// even if it also has an id.
std::optional<ImageSelectionData::DataKey> ImageSelectionData::keyOf(const Value& data) {
    if (!data.isObject()) return std::nullopt;
    DataKey k;
    k.isDevice = data.has("nativeUrl");
    Value id = k.isDevice ? data.get("nativeUrl") : data.get("id");
    if (id.isNullish()) return std::nullopt;
    k.id = id.toString();
    Value album = data.get("album");
    k.album = album.isNullish() ? "" : album.toString();
    k.isSelected = data.get("isSelected").toBoolean();
    return k;
}

// isSelected decides which list is searched; findCachedImage is the fallback when that search
// misses.
AnyObject ImageSelectionData::findImageWithData(const Value& data) {
    auto k = keyOf(data);
    if (!k) return {};
    auto a = album(k->album, k->isDevice);
    if (!a) return {};
    if (auto* r = a->find(k->id, k->isSelected)) {
        return r->devicePhoto ? AnyObject(r->devicePhoto) : r->onlineImage->data;
    }
    return a->findCachedImage(k->id, data);
}

AnyObject ImageSelectionData::selectImage(const Value& data, bool isReselection) {
    auto k = keyOf(data);
    if (!k) return {};
    auto a = album(k->album, k->isDevice);
    if (!a) return {};
    ImageSearchResult* r = isReselection ? a->find(k->id, true, true) : a->selectImage(k->id, data);
    if (!r) return {};
    return r->devicePhoto ? AnyObject(r->devicePhoto) : r->onlineImage->data;
}

AnyObject ImageSelectionData::deselectImage(const Value& data) {
    auto k = keyOf(data);
    if (!k) return {};
    auto a = album(k->album, k->isDevice);
    if (!a) return {};
    auto* r = a->deselectImage(k->id);
    if (!r) return {};
    return r->devicePhoto ? AnyObject(r->devicePhoto) : r->onlineImage->data;
}

// Takes the new photos first, then listed images from the front. With limit 5, 2 new photos and 10
// listed images, 3 images are selected and 7 stay listed. New photos count towards the limit but
// are not cut by it: 3 of them with limit 2 are all selected.
std::optional<std::vector<AnyObject>> ImageSelectionData::selectAllImages(
    const std::vector<DevicePhotoPtr>& newDevicePhotos, int limit) {
    if (!currentAlbum_) return std::nullopt;
    auto& cur = *currentAlbum_;
    bool noImages = !cur.images || cur.images->empty();
    if (noImages && newDevicePhotos.empty()) return std::nullopt;
    bool limited = limit > 0;
    std::vector<AnyObject> answer;

    for (auto& photo : newDevicePhotos) {
        if (!photo) continue;
        AlbumInfoPtr target;
        // A string association names the photo's own album. It is used once and cleared; a name
        // without a record falls back to the current album.
        if (auto name = photo->association.as<std::string>()) target = album(*name, true);
        photo->association.reset();
        if (!target) target = currentAlbum_;
        auto selected = target->selectDevicePhoto(photo);
        if (target != currentAlbum_) {
            hasMultiAlbumImages_ = true;
            // The photo is selected in its own album but tagged with the current one, which is how
            // deselectAllImages finds it again.
            selected->addAlbum(mobile_native, cur.id);
        }
        answer.push_back(AnyObject(selected));
    }
    if (limited && static_cast<int>(answer.size()) >= limit) return answer;

    if (cur.images) {
        auto images = cur.images;
        size_t taken = 0;
        for (; taken < images->size(); ++taken) {
            if (limited && static_cast<int>(answer.size()) >= limit) break;
            auto& r = (*images)[taken];
            if (!cur.selections) cur.selections = std::make_shared<ImageList>();
            cur.selections->push_back(r);
            answer.push_back(AlbumInfo::handOut(r));
        }
        if (taken < images->size()) {
            images->erase(images->begin(), images->begin() + static_cast<long>(taken));
            return answer;
        }
    }
    cur.images = std::make_shared<ImageList>();
    return answer;
}

// Answers a list, possibly empty, only when clearing a current device album with multi-album
// images: the photos taken out of other albums' selections. A nullopt does not mean that nothing
// was deselected.
std::optional<std::vector<DevicePhotoPtr>> ImageSelectionData::deselectAllImages(
    bool onlyForCurrentAlbum) {
    auto drain = [](AlbumInfo& a, bool intoImages) {
        if (!a.selections) return;
        while (!a.selections->empty()) {
            ImageRecord r = a.selections->back();
            // The record leaves the list before it is passed on, since this can be the committed
            // list that cacheImage checks.
            a.selections->pop_back();
            if (intoImages)
                a.returnToImages(r);
            else
                a.cacheImage(r);
        }
    };
    if (onlyForCurrentAlbum) {
        if (!currentAlbum_) return std::nullopt;
        drain(*currentAlbum_, true);
        if (!currentAlbum_->isDevice || !hasMultiAlbumImages_) return std::nullopt;
        std::vector<DevicePhotoPtr> collected;
        for (auto& [id, a] : deviceAlbums_) {
            if (a == currentAlbum_ || !a->selections) continue;
            for (size_t k = a->selections->size(); k-- > 0;) {
                auto p = std::get<DevicePhotoPtr>((*a->selections)[k]);
                if (!p->hasAlbum(mobile_native, currentAlbum_->id)) continue;
                a->selections->erase(a->selections->begin() + static_cast<long>(k));
                // The photo may now be in the pool, where getDevicePhoto clears it for reuse, so
                // the caller must read the answer before a new photo is drawn.
                a->cacheImage(p);
                collected.push_back(p);
            }
        }
        return collected;
    }
    for (bool device : {true, false})
        for (auto& [id, a] : group(device)) drain(*a, a == currentAlbum_);
    return std::nullopt;
}

// Each item is tried in every album of its kind, so a photo selected in two albums has its URL
// listed twice.
Value ImageSelectionData::deselectImages(const std::vector<AnyObject>& items) {
    auto onlineAlbums = Value::array();
    auto onlineImages = Value::object();
    auto devicePhotos = Value::array();
    for (size_t k = items.size(); k-- > 0;) {
        const AnyObject& item = items[k];
        bool device = item.is<DevicePhoto>();
        for (auto& [id, a] : group(device)) {
            auto* r = a->deselectImageWithData(item);
            if (!r) continue;
            if (device) {
                devicePhotos.push(r->devicePhoto->nativeUrl);
            } else {
                if (!onlineImages.has(a->id)) {
                    onlineAlbums.push(a->id);
                    onlineImages.set(a->id, Value::array());
                }
                onlineImages.get(a->id).push(r->onlineImage->id);
            }
        }
    }
    return Value::object(
        {{"onlineAlbums", onlineAlbums}, {"onlineImages", onlineImages}, {"devicePhotos", devicePhotos}});
}

void ImageSelectionData::commitSelections() {
    for (bool device : {true, false}) {
        for (auto& [id, a] : group(device)) {
            if (!a->selections || a->selections->empty()) continue;
            // In multi-image mode the selections started from the committed list, so they replace
            // it. In the other modes they are appended: committed A and selected B become A, B.
            if (mode_ == MODE_MULTI_IMAGE) {
                a->totalSelections = a->selections;
            } else if (a->totalSelections && !a->totalSelections->empty() &&
                       a->totalSelections != a->selections) {
                // Joining into a new list leaves the old committed list unchanged for whoever
                // still holds it. The pointer test above stops a shared list from being joined to
                // itself, which would double its entries.
                auto joined = std::make_shared<ImageList>(*a->totalSelections);
                joined->insert(joined->end(), a->selections->begin(), a->selections->end());
                a->totalSelections = joined;
            } else {
                a->totalSelections = a->selections;
            }
        }
    }
    clearUncommittedSelections();
}

// Drops the pointers instead of emptying the lists, because after a commit totalSelections names
// the same list and would lose its entries too.
void ImageSelectionData::clearUncommittedSelections() {
    for (bool device : {true, false})
        for (auto& [id, a] : group(device)) a->selections.reset();
}

// Expects a device album to be current already, and an object that maps album ids to arrays of
// native URLs. It selects nothing new: photos already selected in other albums are tagged with the
// current one, so that deselectAllImages can find them.
void ImageSelectionData::syncSelectionsFromOtherAlbums(const Value& allSelections) {
    if (!allSelections.isObject() || !currentAlbum_ || !currentAlbum_->isDevice) return;
    for (auto& albumId : allSelections.keys()) {
        auto a = album(albumId, true);
        if (!a || a == currentAlbum_ || !a->selections) continue;
        Value urls = allSelections.get(albumId);
        if (!urls.isArray()) continue;
        for (size_t k = urls.size(); k-- > 0;) {
            Value u = urls.at(k);
            if (u.isNullish()) continue;
            auto* r = a->find(u.toString(), true);
            if (!r || !r->devicePhoto) continue;
            hasMultiAlbumImages_ = true;
            r->devicePhoto->addAlbum(mobile_native, currentAlbum_->id);
        }
    }
}

}  // namespace mobile::ane::ui::media

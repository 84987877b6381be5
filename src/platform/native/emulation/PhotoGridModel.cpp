/*
 * Keeps the state behind a photo selection grid and reports events through post_. Showing an album
 * replaces items_ and resets per-album state in startShowing(), while marks_ survives, so a
 * selection can span albums. Positions are resolved by itemAt(), which reads marks_ in the
 * selections view and items_ otherwise. Taps and selectAll() lead to mark() and unmark(). Online
 * images can begin as unknown placeholders: visibleRange() requests details and thumbnails, and
 * updateAt() and setThumbnail() store the answers. commit() moves the marks into committed_, from
 * which clearUncommitted() restores them in multi-image mode.
 */
#include "platform/native/emulation/PhotoGridModel.h"

#include <algorithm>

#include "platform/native/emulation/PhotoProcessing.h"

namespace platform {

namespace {
constexpr const char* SELECTED = "ImageSelection.ImageSelected";
constexpr const char* DESELECTED = "ImageSelection.ImageDeselected";
constexpr const char* ALL_SELECTED = "ImageSelection.AllImagesSelected";
constexpr const char* PREVENTED = "ImageSelection.ImageSelectionPrevented";
constexpr const char* PREVIEW = "ImageSelection.ImagePreviewRequested";
constexpr const char* SYNC = "ImageSelection.SelectionsSyncRequested";
constexpr const char* INFO = "ImageSelection.ImageInfoRequested";
constexpr const char* INFO_CANCELED = "ImageSelection.ImageInfoRequestCanceled";
constexpr const char* THUMB = "ImageSelection.ImageThumbRequested";
constexpr const char* THUMB_CANCELED = "ImageSelection.ImageThumbRequestCanceled";

// The newline separates album from id; visibleRange() splits at the first one and setThumbnail()
// builds the same form, so the three must change together.
std::string thumbKey(const GridItem& item) { return item.album + "\n" + item.key; }
}  // namespace

// The asked sets are emptied without cancel events; the indexes in infoAsked_ refer to the old
// items_ and would point at the wrong images in the new album.
void PhotoGridModel::startShowing() {
    showingSelections_ = false;
    selectingAll_ = false;
    returned_.clear();
    infoAsked_.clear();
    thumbAsked_.clear();
    changed();
}

void PhotoGridModel::showDeviceAlbum(const std::string& albumId, std::vector<GridItem> items) {
    startShowing();
    deviceShown_ = true;
    albumId_ = albumId;
    items_ = std::move(items);
    // Asks for a sync when a photo in this album is already marked under another one.
    if (!selectionsFromOtherAlbums().keys().empty()) post_(SYNC, Value::object());
}

void PhotoGridModel::showOnlineAlbum(const std::string& albumId, const Value& images) {
    startShowing();
    deviceShown_ = false;
    albumId_ = albumId;
    items_.clear();
    for (size_t i = 0; images.isArray() && i < images.size(); ++i) {
        GridItem item;
        item.device = false;
        item.album = albumId;
        item.index = static_cast<int>(i);
        Value image = images.at(i);
        // An entry without an id stays as a placeholder, which keeps later images at their right
        // index until updateAt() fills it.
        item.known = image.isObject() && !image.get("id").isNullish();
        if (item.known) {
            item.key = image.get("id").toString();
            item.orientation = image.get("orientation").toInt();
            if (image.get("thumbUrl").isText()) item.thumbUrl = image.get("thumbUrl").asText();
            // An image marked before keeps the thumbnail it had.
            if (long m = markOf(item); m >= 0 && item.thumbUrl.empty())
                item.thumbUrl = marks_[static_cast<size_t>(m)].item.thumbUrl;
        }
        items_.push_back(std::move(item));
    }
}

void PhotoGridModel::clearAlbum() {
    startShowing();
    deviceShown_ = false;
    albumId_.clear();
    items_.clear();
}

void PhotoGridModel::showSelections(bool shown) {
    if (showingSelections_ == shown) return;
    showingSelections_ = shown;
    changed();
}

size_t PhotoGridModel::count() const { return showingSelections_ ? marks_.size() : items_.size(); }

// The pointer leads into marks_ or items_ and is valid until that vector changes.
const GridItem* PhotoGridModel::itemAt(size_t index) const {
    if (showingSelections_) return index < marks_.size() ? &marks_[index].item : nullptr;
    return index < items_.size() ? &items_[index] : nullptr;
}

GridItem* PhotoGridModel::mutableAt(size_t index) { return const_cast<GridItem*>(itemAt(index)); }

// Returns the position in marks_, or -1. A device photo matches by key alone, because the same
// photo can appear in several albums; an online image must match in album too, as ids are compared
// per album.
long PhotoGridModel::markOf(const GridItem& item) const {
    for (size_t k = 0; k < marks_.size(); ++k) {
        const GridItem& m = marks_[k].item;
        if (m.device != item.device || m.key != item.key) continue;
        if (item.device || m.album == item.album) return static_cast<long>(k);
    }
    return -1;
}

bool PhotoGridModel::isMarked(size_t index) const {
    const GridItem* item = itemAt(index);
    return item && item->known && markOf(*item) >= 0;
}

Value PhotoGridModel::dataOf(const GridItem& item, const std::string& album, bool marked) const {
    if (!item.device) return Value::object({{"id", item.key}, {"album", album}, {"isSelected", marked}});
    return Value::object({{"nativeUrl", item.key},
                          {"album", album},
                          {"index", item.index},
                          {"isSelected", marked},
                          {"thumbUrl", ""},
                          {"width", item.width},
                          {"height", item.height},
                          {"orientation", item.orientation},
                          {"creationDate", item.creationDate}});
}

std::optional<Value> PhotoGridModel::dataAt(size_t index) const {
    const GridItem* item = itemAt(index);
    if (!item || !item->known) return std::nullopt;
    long m = markOf(*item);
    // A marked item reports the album it was marked in, which for a device photo may differ from
    // the one on show.
    const std::string& album = m >= 0 ? marks_[static_cast<size_t>(m)].album : item->album;
    return dataOf(*item, album, m >= 0);
}

// Reads the file's size once, on first need: a positive width means it is already known. The
// result goes through measured() to the other copies, and is also set on item, which may be a copy
// outside those lists, as in mark().
void PhotoGridModel::measure(GridItem& item) {
    if (!item.device || item.width > 0 || item.file.empty()) return;
    const LoadedPhoto photo = measurePhoto(item.file);
    if (!photo.error.empty()) return;
    measured(item.key, photo.width, photo.height, photo.orientation);
    item.width = photo.width;
    item.height = photo.height;
    item.orientation = photo.orientation;
}

// Besides returning the data, remembers unmarked device photos of the shown album in returned_,
// meaning the receiver already has them. selectAll() uses this to leave them out of newSelected_.
std::optional<Value> PhotoGridModel::handOut(size_t index) {
    if (GridItem* shown = mutableAt(index)) measure(*shown);
    auto data = dataAt(index);
    const GridItem* item = itemAt(index);
    if (data && item->device && deviceShown_ && !showingSelections_ && markOf(*item) < 0) returned_.insert(item->key);
    return data;
}

void PhotoGridModel::returned(const Mark& gone) {
    if (gone.item.device && deviceShown_ && gone.album == albumId_) returned_.insert(gone.item.key);
}

void PhotoGridModel::mark(const GridItem& item, bool announce) {
    // A marked photo is no longer one that was merely handed out; unmarking can put it back
    // through returned().
    if (item.device) returned_.erase(item.key);
    // A device photo is filed under the album it was marked in; in the
    // selections view that is the album it already had.
    std::string album = item.device && !showingSelections_ ? albumId_ : item.album;
    GridItem kept = item;
    kept.album = item.device ? album : item.album;
    // Measured before it is stored and announced, so both the mark and the event carry the real
    // size.
    measure(kept);
    marks_.push_back({kept, album});
    changed();
    if (announce) post_(SELECTED, dataOf(kept, album, true));
}

void PhotoGridModel::unmark(long k) {
    // Copied before the erase, since the data is still needed for returned() and the event.
    Mark gone = marks_[static_cast<size_t>(k)];
    marks_.erase(marks_.begin() + k);
    returned(gone);
    changed();
    post_(DESELECTED, dataOf(gone.item, gone.album, false));
}

void PhotoGridModel::tapMark(size_t index) {
    const GridItem* item = itemAt(index);
    if (!item || !item->known) return;
    // Removing a mark is tested first, so it works even when allowed_ forbids adding more.
    if (long m = markOf(*item); m >= 0) {
        unmark(m);
        return;
    }
    if (!allowed_) {
        post_(PREVENTED, Value::object());
        return;
    }
    mark(*item, true);
}

void PhotoGridModel::tapPhoto(size_t index) {
    const GridItem* item = itemAt(index);
    if (!item || !item->known) return;
    if (mode_ != MODE_SINGLE_IMAGE) {
        post_(PREVIEW, Value::object({{"index", static_cast<int>(index)}}));
        return;
    }
    // In single-image mode a tap on a marked photo does nothing; unlike tapMark(), this never
    // unmarks.
    if (markOf(*item) >= 0) return;
    if (!allowed_) {
        post_(PREVENTED, Value::object());
        return;
    }
    mark(*item, true);
}

// Marks up to limit unmarked items, or all of them if limit is 0 or less, with one event at the
// end instead of one per item. Placeholders cannot be marked yet, so they leave selectingAll_ on
// and updateAt() continues as they arrive.
void PhotoGridModel::selectAll(int limit) {
    newSelected_ = Value::array();
    int taken = 0;
    bool unknownLeft = false;
    if (!showingSelections_) {
        for (auto& item : items_) {
            if (limit > 0 && taken >= limit) break;
            if (!item.known) {
                unknownLeft = true;
                continue;
            }
            if (markOf(item) >= 0) continue;
            // Must be read before mark(), which erases the key from returned_.
            const bool known = item.device && returned_.count(item.key) > 0;
            mark(item, false);
            if (item.device && !known) newSelected_.push(dataOf(marks_.back().item, albumId_, true));
            ++taken;
        }
    }
    // With limit 5, three known images and further placeholders, taken is 3, two remain in
    // selectAllLeft_ and isDone is false. Zero in selectAllLeft_ means no limit while
    // selectingAll_ is on.
    selectingAll_ = unknownLeft && (limit <= 0 || taken < limit);
    selectAllLeft_ = limit > 0 ? limit - taken : 0;
    post_(ALL_SELECTED, Value::object({{"isDone", !selectingAll_}}));
}

// Hands the list over once; a second call without a new selectAll() returns an empty array.
Value PhotoGridModel::takeNewSelected() {
    Value out = newSelected_.isArray() ? newSelected_ : Value::array();
    newSelected_ = Value::array();
    return out;
}

void PhotoGridModel::deselectAll(bool onlyCurrentAlbum) {
    if (!onlyCurrentAlbum) {
        for (auto& m : marks_) returned(m);
        marks_.clear();
        changed();
        return;
    }
    std::set<std::string> shownPhotos;
    for (auto& item : items_)
        if (item.device) shownPhotos.insert(item.key);
    // Device marks go if their photo is in the shown album, even when filed under another album.
    // Online marks go if they belong to the shown online album.
    std::erase_if(marks_, [&](const Mark& m) {
        bool gone = m.item.device ? deviceShown_ && shownPhotos.count(m.item.key) > 0
                                  : !deviceShown_ && m.item.album == albumId_;
        if (gone) returned(m);
        return gone;
    });
    changed();
}

// Removes the marks named by the caller: "devicePhotos" is a list of keys, "onlineImages" maps
// each album to a list of ids. Unknown names are ignored, and no deselect event is posted.
void PhotoGridModel::deselect(const Value& changes) {
    if (!changes.isObject()) return;
    std::set<std::string> photos;
    Value urls = changes.get("devicePhotos");
    for (size_t i = 0; urls.isArray() && i < urls.size(); ++i) photos.insert(urls.at(i).toString());
    Value online = changes.get("onlineImages");
    std::set<std::pair<std::string, std::string>> images;
    if (online.isObject())
        for (auto& album : online.keys()) {
            Value ids = online.get(album);
            for (size_t i = 0; ids.isArray() && i < ids.size(); ++i) images.insert({album, ids.at(i).toString()});
        }
    std::erase_if(marks_, [&](const Mark& m) {
        bool gone = m.item.device ? photos.count(m.item.key) > 0 : images.count({m.item.album, m.item.key}) > 0;
        if (gone) returned(m);
        return gone;
    });
    changed();
}

void PhotoGridModel::commit() {
    if (mode_ == MODE_MULTI_IMAGE) {
        // Here marks_ is the complete selection, so it replaces the old one and anything unmarked
        // since is dropped.
        committed_ = marks_;
    } else {
        // In other modes marks_ holds just the new picks, so they are added without duplicates:
        // committed A with marks A and B gives A and B, after which marks_ is emptied.
        for (auto& m : marks_) {
            bool there = std::any_of(committed_.begin(), committed_.end(), [&](const Mark& c) {
                return c.item.device == m.item.device && c.item.key == m.item.key && c.item.album == m.item.album;
            });
            if (!there) committed_.push_back(m);
        }
    }
    clearUncommitted();
}

void PhotoGridModel::clearUncommitted() {
    marks_ = mode_ == MODE_MULTI_IMAGE ? committed_ : std::vector<Mark>{};
    changed();
}

void PhotoGridModel::updateAt(int index, const Value& image) {
    // The index refers to the online album, so an answer that arrives after a switch to a device
    // album is ignored.
    if (deviceShown_ || index < 0 || static_cast<size_t>(index) >= items_.size() || !image.isObject()) return;
    GridItem& item = items_[static_cast<size_t>(index)];
    item.known = !image.get("id").isNullish();
    if (!item.known) return;
    item.key = image.get("id").toString();
    item.orientation = image.get("orientation").toInt();
    if (image.get("thumbUrl").isText()) item.thumbUrl = image.get("thumbUrl").asText();
    infoAsked_.erase(index);
    changed();
    if (selectingAll_ && markOf(item) < 0) {
        mark(item, false);
        // With two left, the second image to arrive brings the count to 0 and ends the selection;
        // a count that was 0 from the start is never lowered.
        if (selectAllLeft_ > 0 && --selectAllLeft_ == 0) selectingAll_ = false;
    }
}

void PhotoGridModel::setThumbnail(const std::string& id, const std::string& album, const std::string& path) {
    auto apply = [&](GridItem& item) {
        if (!item.device && item.key == id && item.album == album) item.thumbUrl = path;
    };
    for (auto& item : items_) apply(item);
    for (auto& m : marks_) apply(m.item);
    thumbAsked_.erase(album + "\n" + id);
    changed();
}

// Updates each copy of the photo, committed ones included, so all report the same size.
void PhotoGridModel::measured(const std::string& nativeUrl, int width, int height, int orientation) {
    auto apply = [&](GridItem& item) {
        if (!item.device || item.key != nativeUrl) return;
        item.width = width;
        item.height = height;
        item.orientation = orientation;
    };
    for (auto& item : items_) apply(item);
    for (auto& m : marks_) apply(m.item);
    for (auto& m : committed_) apply(m.item);
}

// Groups marked photos that are visible here but filed elsewhere: photo P marked in album A, with
// album B on show and also containing P, gives A with a list holding P.
Value PhotoGridModel::selectionsFromOtherAlbums() const {
    Value out = Value::object();
    if (!deviceShown_) return out;
    std::set<std::string> shownPhotos;
    for (auto& item : items_) shownPhotos.insert(item.key);
    for (auto& m : marks_) {
        if (!m.item.device || m.album == albumId_ || !shownPhotos.count(m.item.key)) continue;
        if (!out.has(m.album)) out.set(m.album, Value::array());
        out.get(m.album).push(m.item.key);
    }
    return out;
}

// Compares what the range [first, end) needs with what was already requested, then posts just the
// differences. If details were asked for 3, 4 and 5 and placeholders 5 to 7 are now visible, it
// requests 6 and 7 and cancels 3 and 4.
void PhotoGridModel::visibleRange(size_t first, size_t end) {
    std::set<int> infoWanted;
    std::set<std::string> thumbWanted;
    for (size_t i = first; i < end && i < count(); ++i) {
        const GridItem& item = *itemAt(i);
        if (item.device) continue;
        // Rows of the selections view have no index in the album, so no details are requested
        // there and pending requests are cancelled.
        if (!item.known && !showingSelections_) {
            infoWanted.insert(static_cast<int>(i));
        } else if (item.known && item.thumbUrl.empty()) {
            thumbWanted.insert(thumbKey(item));
            if (!thumbAsked_.count(thumbKey(item)))
                post_(THUMB, Value::object({{"id", item.key}, {"album", item.album}, {"isSelected", isMarked(i)}}));
        }
    }
    for (int i : infoWanted)
        if (!infoAsked_.count(i)) post_(INFO, Value::object({{"index", i}}));
    for (int i : infoAsked_)
        if (!infoWanted.count(i)) post_(INFO_CANCELED, Value::object({{"index", i}}));
    for (auto& key : thumbAsked_) {
        if (thumbWanted.count(key)) continue;
        auto cut = key.find('\n');
        std::string album = key.substr(0, cut), id = key.substr(cut + 1);
        bool marked = std::any_of(marks_.begin(), marks_.end(),
                                  [&](const Mark& m) { return !m.item.device && m.item.key == id && m.item.album == album; });
        post_(THUMB_CANCELED, Value::object({{"id", id}, {"album", album}, {"isSelected", marked}}));
    }
    // Stored last, because the loops above still compare against the previous sets.
    infoAsked_ = std::move(infoWanted);
    thumbAsked_ = std::move(thumbWanted);
}

}  // namespace platform

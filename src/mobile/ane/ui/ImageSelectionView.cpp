/*
 * Keeps the C++ record of albums and selections in step with the native photo grid. Public methods
 * update selectionData_ and send a named call to the native side; statuses come back through
 * handleStatus(), which updates the records before relaying an event to listeners. Requests for
 * online info and thumbnails go to the loader, wait in the pending maps and return to a pool once
 * answered. Select-all spans both paths: loaded images are taken at once, the rest as their info
 * arrives. Loader answers and listeners can re-enter the view, so state is settled before calls
 * that may do so.
 */
#include "mobile/ane/ui/ImageSelectionView.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "mobile/ane/NativeAssetLibrary.h"
#include "mobile/ane/events/NativeImageSelectionEvent.h"
#include "platform/core/CheckedNumber.h"
#include "platform/core/Diagnostics.h"

namespace mobile::ane::ui {

using events::NativeImageSelectionEvent;
using platform::Value;

namespace {
std::shared_ptr<ImageSelectionView>& instance() {
    static std::shared_ptr<ImageSelectionView> v;
    return v;
}
// std::make_shared needs a public constructor, so this flag is what restricts construction: it is
// true only while create() is building the instance.
bool& allowCreate() {
    static bool allow = false;
    return allow;
}
constexpr const char* kImageSelectionViewTag = "ImageSelectionView";
const std::string kInfoRequested = "ImageSelection.ImageInfoRequested";
const std::string kInfoCanceled = "ImageSelection.ImageInfoRequestCanceled";
const std::string kThumbRequested = "ImageSelection.ImageThumbRequested";
const std::string kThumbCanceled = "ImageSelection.ImageThumbRequestCanceled";

// Yields nothing when the index is absent or is neither number nor text, and also, with a warning,
// when it doesn't fit an int. Callers treat an empty result as a request to ignore.
std::optional<int> indexOf(const Value& data) {
    if (!data.isObject()) return std::nullopt;
    Value v = data.get("index");
    if (!v.isNumber() && !v.isText()) return std::nullopt;
    auto index = platform::checkedInteger<int>(v.toNumber());
    if (!index) platform::warn(kImageSelectionViewTag, "Image index out of range; request ignored");
    return index;
}
}  // namespace

// While an instance exists, a later call returns it and ignores the loader passed in. After
// dispose() the next call builds a new one.
std::shared_ptr<ImageSelectionView> ImageSelectionView::create(
    std::shared_ptr<IOnlineImageLoader> onlineLoader) {
    if (!instance()) {
        allowCreate() = true;
        try {
            instance() = std::make_shared<ImageSelectionView>(std::move(onlineLoader));
        } catch (...) {
            // Lowered on the failure path too; otherwise a throwing constructor would leave direct
            // construction open.
            allowCreate() = false;
            throw;
        }
        allowCreate() = false;
    }
    return instance();
}

std::shared_ptr<ImageSelectionView> ImageSelectionView::selectionView() { return instance(); }

// The check sits in the base class argument, so a forbidden construction throws before the base or
// any member is built. The pending maps start engaged but empty, because an empty optional means
// the view was disposed.
ImageSelectionView::ImageSelectionView(std::shared_ptr<IOnlineImageLoader> onlineLoader)
    : ExtensionContextInterface(
          (allowCreate() ? CONTEXT_TYPE
                         : throw std::logic_error("ImageSelectionView cannot be instantiated "
                                                  "directly, use ImageSelectionView.create()"))),
      onlineLoader_(std::move(onlineLoader)),
      pendingInfo_(std::in_place),
      pendingThumb_(std::in_place) {
    call("init",
         Value::object({{"assetCheckboxNormal",
                         NativeAssetLibrary::getPathForAsset(NativeAssetLibrary::CHECKBOX_NORMAL)},
                        {"assetCheckboxSelected",
                         NativeAssetLibrary::getPathForAsset(NativeAssetLibrary::CHECKBOX_SELECTED)}}));
}

// Without a view the request is dropped, not remembered: createView() starts out visible whatever
// was asked before.
void ImageSelectionView::setVisible(bool visible) {
    if (!hasView_ || visible == visible_) return;
    visible_ = visible;
    call("setVisibility", visible);
}

void ImageSelectionView::createView(const ImageSelectionConfig& config) {
    visible_ = true;
    hasView_ = true;
    selectionData_.setSelectionMode(config.selectionMode);
    call("createView", config.toNative(), true);
}

// Only the view flag changes here. Album, selections and pending requests stay, and
// cancelDisplay() is the call that leaves the album.
void ImageSelectionView::disposeView() {
    hasView_ = false;
    call("disposeView");
}

bool ImageSelectionView::onlineAlbumShown() const {
    auto& a = selectionData_.currentAlbum();
    return a && !a->isDevice;
}

// Selected images are hidden even when the album is already current, so this call also leads back
// from the selected-images display. The album is switched in the records before the grid is told
// to show it.
void ImageSelectionView::displayDeviceAlbum(const std::string& albumID) {
    onlineSource_.reset();
    call("hideSelectedImages");
    auto& a = selectionData_.currentAlbum();
    if (a && a->isDevice && a->id == albumID) return;
    selectionData_.setDeviceAlbum(albumID);
    call("displayDeviceAlbum", albumID);
}

// A null source drops the old source and hides the selected images but leaves the current album in
// place. The result is also empty when the album is already shown or when no selection became
// invalid.
std::optional<std::vector<AnyObject>> ImageSelectionView::displayOnlineAlbum(
    const std::shared_ptr<IOnlineAlbumSource>& source) {
    onlineSource_ = source;
    call("hideSelectedImages");
    if (!source) return std::nullopt;
    auto& a = selectionData_.currentAlbum();
    if (a && !a->isDevice && a->id == source->getAlbumId()) return std::nullopt;
    auto content = selectionData_.setOnlineAlbum(*source);
    std::optional<std::vector<AnyObject>> answer;
    // Selections that are gone from the album are cleared in the grid before it receives the new
    // image list; the application gets their data as the answer.
    if (!content.invalid.isNullish()) {
        call("deselectImages", content.invalid);
        answer = content.invalidData;
    }
    unavailable_ = content.unavailable;
    call("displayOnlineAlbum", selectionData_.currentAlbum()->id, content.images);
    return answer;
}

// Images still waiting in selectionBuffer_ are discarded without an event, whereas
// cancelSelectAll() dispatches them. Info requests under way aren't canceled here; onInfoAnswer()
// compares albums before it uses an answer.
void ImageSelectionView::cancelDisplay() {
    isSelectingAll_ = false;
    selectionBuffer_.reset();
    selectionData_.unsetAlbum();
    onlineSource_.reset();
    call("cancelDisplay");
}

// A limit of 0 or less means no limit. A call during a running select-all is ignored together with
// its limit. The state is set before the native call, so a status raised inside that call already
// finds it.
void ImageSelectionView::selectAllImages(int limit) {
    if (isSelectingAll_) return;
    isSelectingAll_ = true;
    hasSelectAllLimit_ = limit > 0;
    selectAllLimit_ = limit;
    call("selectAllImages", limit);
}

void ImageSelectionView::cancelSelectAll() {
    if (!isSelectingAll_) return;
    // Sent while isSelectingAll_ is still true, so this last batch reports isDone as false.
    dispatchBuffer();
    isSelectingAll_ = false;
    call("cancelSelectAll");
}

void ImageSelectionView::setSelectionAllowed(bool isAllowed) {
    call("setSelectionAllowed", isAllowed);
}

// The grid is told to deselect even if nothing was collected; an empty collection is returned as
// no value. Asking for the current album without having one does nothing at all.
std::optional<std::vector<DevicePhotoPtr>> ImageSelectionView::deselectAllImages(
    bool onlyForCurrentAlbum) {
    if (onlyForCurrentAlbum && !selectionData_.currentAlbum()) return std::nullopt;
    auto collected = selectionData_.deselectAllImages(onlyForCurrentAlbum);
    call("deselectAllImages", onlyForCurrentAlbum);
    if (collected && !collected->empty()) return collected;
    return std::nullopt;
}

void ImageSelectionView::showSelectedImages() { call("showSelectedImages"); }

void ImageSelectionView::hideSelectedImages() { call("hideSelectedImages"); }

void ImageSelectionView::deselectImages(const std::vector<AnyObject>& imagesData) {
    call("deselectImages", selectionData_.deselectImages(imagesData));
}

void ImageSelectionView::commitSelections() {
    selectionData_.commitSelections();
    call("commitSelections");
}

void ImageSelectionView::clearUncommittedSelections() {
    selectionData_.clearUncommittedSelections();
    call("clearUncommittedSelections");
}

// The native side answers with JSON text describing the image, which is then matched to the
// application's own record. An answer that isn't text or can't be parsed gives an empty object.
AnyObject ImageSelectionView::getImageAt(int index) {
    Value answer = call("getImageAt", index);
    if (!answer.isText()) return {};
    auto data = Value::parseJson(answer.asText());
    if (!data) {
        platform::warn(kImageSelectionViewTag, "getImageAt answered text that is not JSON");
        return {};
    }
    return selectionData_.findImageWithData(*data);
}

bool ImageSelectionView::isImageSelected(int index) {
    return call("isImageSelected", index).toBoolean();
}

void ImageSelectionView::toggleImageAt(int index) { call("toggleImageAt", index); }

void ImageSelectionView::finishPreviewing() { call("finishPreviewing"); }

void ImageSelectionView::dispose() {
    // instance() may hold the last reference, so without this copy the reset below could destroy
    // the object while it is still running.
    auto keep = shared_from_this();
    if (instance().get() == this) instance().reset();
    // Emptying the optionals, rather than clearing the maps, marks the view as disposed: answers
    // that arrive later see this and return at once.
    pendingInfo_.reset();
    pendingThumb_.reset();
    ExtensionContextInterface::dispose();
}

std::shared_ptr<OnlineImageRequest> ImageSelectionView::takeInfoRequest() {
    if (!infoPool_.empty()) {
        auto r = infoPool_.back();
        infoPool_.pop_back();
        return r;
    }
    // The view owns its requests through the pending maps and pools, so a strong pointer in the
    // callback would form a cycle and keep the view alive. The callback survives reset(), which
    // lets a pooled request be used again.
    std::weak_ptr<ImageSelectionView> weak = weak_from_this();
    return std::make_shared<OnlineImageRequest>([weak](OnlineImageRequest& r) {
        if (auto self = weak.lock()) self->onInfoAnswer(r);
    });
}

std::shared_ptr<OnlineThumbnailRequest> ImageSelectionView::takeThumbRequest() {
    if (!thumbPool_.empty()) {
        auto r = thumbPool_.back();
        thumbPool_.pop_back();
        return r;
    }
    std::weak_ptr<ImageSelectionView> weak = weak_from_this();
    return std::make_shared<OnlineThumbnailRequest>([weak](OnlineThumbnailRequest& r) {
        if (auto self = weak.lock()) self->onThumbAnswer(r);
    });
}

// An index that is already pending isn't asked twice. Without an online album or a loader the
// request is dropped with a warning.
void ImageSelectionView::requestInfo(int index) {
    if (!pendingInfo_ || pendingInfo_->count(index)) return;
    auto& album = selectionData_.currentAlbum();
    if (!album || album->isDevice || !onlineLoader_) {
        platform::warn(kImageSelectionViewTag, "Image info asked while no online album is shown; dropped");
        return;
    }
    // The request is registered and filled in before loadInfo(), because the loader may answer
    // inside that call and onInfoAnswer() looks the request up by its index.
    auto request = takeInfoRequest();
    (*pendingInfo_)[index] = request;
    request->setIndex(index);
    request->setAlbum(album->id);
    onlineLoader_->loadInfo(request);
}

void ImageSelectionView::onInfoAnswer(OnlineImageRequest& request) {
    if (!pendingInfo_) return;  // disposed: the answer changes nothing
    auto it = pendingInfo_->find(request.index());
    // Comparing the pointer as well as the index keeps an outdated request from settling a newer
    // one for the same position. The entry is erased first, so the index can be requested again
    // from within the calls below.
    if (it != pendingInfo_->end() && it->second.get() == &request) {
        pendingInfo_->erase(it);
        auto& album = selectionData_.currentAlbum();
        auto image = request.image();
        // An answer for an album that is no longer shown is dropped here, but its request is still
        // recycled below.
        if (!request.isFailed() && !request.isCanceled() && image && album && !album->isDevice &&
            album->id == request.album()) {
            auto pos = std::find(unavailable_.begin(), unavailable_.end(), request.index());
            if (pos != unavailable_.end()) unavailable_.erase(pos);
            call("updateImageAt", request.index(), image->getNativeObj(mobile_native));
            // During select-all the image goes straight into the selections and the event buffer;
            // otherwise it joins the album's unselected images.
            if (isSelectingAll_) {
                if (!album->selections) album->selections = std::make_shared<media::ImageList>();
                album->selections->push_back(image);
                if (!selectionBuffer_) selectionBuffer_.emplace();
                selectionBuffer_->push_back(image->data);
                --selectAllLimit_;
                // With 7 left of the limit and 10 positions unavailable, the fifth answer sends a
                // batch of 5 with isDone false and leaves 2. The seventh brings the limit to 0,
                // ends select-all and sends the remaining 2 with isDone true. Without a limit the
                // counter still drops but is ignored, and select-all ends when unavailable_ is
                // empty.
                if (hasSelectAllLimit_ && selectAllLimit_ <= 0)
                    isSelectingAll_ = false;
                else
                    isSelectingAll_ = !unavailable_.empty();
                if (selectionBuffer_->size() >= BATCH_SIZE || !isSelectingAll_) {
                    if (!isSelectingAll_) call("cancelSelectAll");
                    dispatchBuffer();
                }
            } else {
                if (!album->images) album->images = std::make_shared<media::ImageList>();
                album->images->push_back(image);
            }
        }
    }
    // Checked again because a listener reached through dispatchBuffer() may have disposed the
    // view.
    if (!pendingInfo_) return;
    auto self = request.shared_from_this();
    request.reset();
    // A request answered twice must not enter the pool twice, or it would be handed out for two
    // positions at once.
    if (std::find(infoPool_.begin(), infoPool_.end(), self) == infoPool_.end())
        infoPool_.push_back(self);
}

// Gives null when the id or album is missing or no image is found. The isSelected value from the
// grid is passed on to the search.
OnlineImagePtr ImageSelectionView::lookUpThumbImage(const NativeValue& data) {
    if (!data.isObject()) return nullptr;
    Value id = data.get("id"), album = data.get("album");
    if (id.isNullish() || album.isNullish()) return nullptr;
    auto* r = selectionData_.findImage(id.toString(), album.toString(), false,
                                       data.get("isSelected").toBoolean());
    return r ? r->onlineImage : nullptr;
}

void ImageSelectionView::onThumbAnswer(OnlineThumbnailRequest& request) {
    if (!pendingThumb_) return;  // disposed
    // Copied, since reset() below clears the request's own pointer. It is also the key of the
    // pending map.
    auto image = request.image();
    auto it = pendingThumb_->find(image);
    if (it != pendingThumb_->end() && it->second.get() == &request) {
        pendingThumb_->erase(it);
        // A failed or canceled request sends nothing to the grid. On success, setResponse() has
        // already stored the path in the image.
        if (!request.isFailed() && !request.isCanceled() && image) {
            call("setImageThumbnail", image->id, image->album,
                 image->thumbUrl ? Value(*image->thumbUrl) : Value::null());
        }
    }
    if (!pendingThumb_) return;
    auto self = request.shared_from_this();
    request.reset();
    if (std::find(thumbPool_.begin(), thumbPool_.end(), self) == thumbPool_.end())
        thumbPool_.push_back(self);
}

void ImageSelectionView::dispatchBuffer() {
    if (!selectionBuffer_) return;
    // The buffer is emptied before the event goes out, so a listener that calls cancelSelectAll()
    // can't dispatch the same images again. isDone is derived from isSelectingAll_, which callers
    // must therefore have updated.
    auto images = std::move(*selectionBuffer_);
    selectionBuffer_.reset();
    auto data = Value::object({{"isDone", !isSelectingAll_}});
    auto list = Value::array();
    data.set("images", list);
    auto e = std::make_shared<NativeImageSelectionEvent>(
        NativeImageSelectionEvent::ALL_IMAGES_SELECTED, data);
    e->images = std::move(images);
    e->isDone = !isSelectingAll_;
    dispatchEvent(e);
}

void ImageSelectionView::askForUnavailable() {
    // Copied because answers given inside requestInfo() lower selectAllLimit_ while the loop runs;
    // comparing visited with the live value would count those images twice.
    int budget = selectAllLimit_;
    int visited = 0;
    size_t i = 0;
    // With positions 4, 7 and 9 and a limit of 2, only 4 and 7 are visited. If 4 is answered at
    // once, the list becomes 7, 9 and i stays 0; if the answer comes later, i moves to 1. The
    // flags are tested on each pass because an answer may end select-all or dispose the view.
    while (i < unavailable_.size() && isSelectingAll_ && pendingInfo_) {
        if (hasSelectAllLimit_ && visited >= std::max(budget, 1)) break;
        int pos = unavailable_[i];
        ++visited;
        if (!pendingInfo_->count(pos)) requestInfo(pos);
        // An answer inside the call that succeeded took the position out of the
        // list; the next position has moved into its place.
        if (i < unavailable_.size() && unavailable_[i] == pos) ++i;
    }
}

// Takes the images that are already loaded, reports them, and then asks the loader for those still
// missing from an online album. For a device album the grid is first asked which photos it has
// newly selected.
void ImageSelectionView::onAllImagesSelected(const NativeValue& data) {
    if (data.get("isDone").toBoolean()) isSelectingAll_ = false;
    std::vector<DevicePhotoPtr> newPhotos;
    auto& album = selectionData_.currentAlbum();
    if (album && album->isDevice) {
        Value list = call("getNewSelectedImages");
        if (list.isArray())
            for (size_t k = 0; k < list.size(); ++k)
                if (auto p = DevicePhoto::fromNative(list.at(k))) newPhotos.push_back(p);
    }
    std::optional<std::vector<AnyObject>> images;
    if (hasSelectAllLimit_ && selectAllLimit_ <= 0) {
        // The limit is reached: nothing more may be taken.
        images.emplace();
    } else {
        images = selectionData_.selectAllImages(newPhotos, hasSelectAllLimit_ ? selectAllLimit_ : 0);
    }
    // Images taken now use up the limit: with 10 allowed and 4 taken, 6 remain for answers that
    // arrive later.
    if (images) selectAllLimit_ -= static_cast<int>(images->size());
    // Works on a clone so that replacing the images leaves the caller's data unchanged. The
    // records themselves travel in the event's images field.
    auto relayed = data.isObject() ? data.clone() : Value::object();
    relayed.set("images", Value::array());
    auto e = std::make_shared<NativeImageSelectionEvent>(
        NativeImageSelectionEvent::ALL_IMAGES_SELECTED, relayed);
    e->images = std::move(images);
    e->isDone = relayed.get("isDone").toBoolean();
    dispatchEvent(e);
    // Tested after the dispatch, since a listener may have canceled select-all or switched albums.
    if (isSelectingAll_ && onlineAlbumShown()) askForUnavailable();
}

// The branches for particular types must precede the prefix test near the end: the info and
// thumbnail requests share that prefix and would otherwise be relayed to listeners instead of
// being served.
void ImageSelectionView::handleStatus(const std::string& type, const NativeValue& data) {
    // Locking the weak pointer gives null when no shared pointer owns the view yet, where
    // shared_from_this() would throw.
    auto keep = weak_from_this().lock();  // a listener may dispose the view
    if (type == NativeImageSelectionEvent::IMAGE_SELECTED ||
        type == NativeImageSelectionEvent::IMAGE_RESELECTED) {
        auto record = selectionData_.selectImage(data, type == NativeImageSelectionEvent::IMAGE_RESELECTED);
        // A status whose image has no record is dropped, so listeners of these events get a record
        // each time.
        if (record) dispatch<NativeImageSelectionEvent>(type, data, record);
        return;
    }
    if (type == NativeImageSelectionEvent::IMAGE_DESELECTED) {
        auto record = selectionData_.deselectImage(data);
        if (record) dispatch<NativeImageSelectionEvent>(type, data, record);
        return;
    }
    if (type == NativeImageSelectionEvent::ALL_IMAGES_SELECTED) {
        onAllImagesSelected(data);
        return;
    }
    if (type == NativeImageSelectionEvent::SELECTIONS_SYNC_REQUESTED) {
        // Selections made in other albums are merged before listeners hear of the sync. For an
        // online album, or none, the event is relayed without a merge.
        auto& album = selectionData_.currentAlbum();
        if (album && album->isDevice)
            selectionData_.syncSelectionsFromOtherAlbums(call("getSelectionsFromOtherAlbums"));
        dispatch<NativeImageSelectionEvent>(type, data);
        return;
    }
    if (type == kInfoRequested) {
        if (auto i = indexOf(data)) requestInfo(*i);
        return;
    }
    if (type == kInfoCanceled) {
        auto i = indexOf(data);
        if (!i || !pendingInfo_) return;
        auto it = pendingInfo_->find(*i);
        if (it != pendingInfo_->end() && onlineLoader_) {
            // A copy is needed: canceling may answer inside the call, and onInfoAnswer() then
            // erases the map entry that the iterator points to. That answer, not this branch,
            // removes the request.
            auto request = it->second;
            onlineLoader_->cancelInfoRequest(request);
        }
        return;
    }
    if (type == kThumbRequested) {
        auto image = lookUpThumbImage(data);
        if (!image || !pendingThumb_ || !onlineLoader_) return;
        if (pendingThumb_->count(image)) return;
        // As with info requests, the image is set and the request registered before loading, so an
        // immediate answer finds its entry.
        auto request = takeThumbRequest();
        request->setImage(image);
        (*pendingThumb_)[image] = request;
        onlineLoader_->loadThumbnail(request);
        return;
    }
    if (type == kThumbCanceled) {
        auto image = lookUpThumbImage(data);
        if (!image || !pendingThumb_) return;
        auto it = pendingThumb_->find(image);
        if (it != pendingThumb_->end() && onlineLoader_) {
            auto request = it->second;
            onlineLoader_->cancelThumbnailRequest(request);
        }
        return;
    }
    if (type == NativeImageSelectionEvent::IMAGE_PREVIEW_REQUESTED) {
        if (data.isObject() && data.has("index")) dispatch<NativeImageSelectionEvent>(type, data);
        return;
    }
    if (type.rfind("ImageSelection.", 0) == 0) {
        dispatch<NativeImageSelectionEvent>(type, data);
        return;
    }
    platform::warn(kImageSelectionViewTag, "Unknown status dropped: " + type);
}

}  // namespace mobile::ane::ui

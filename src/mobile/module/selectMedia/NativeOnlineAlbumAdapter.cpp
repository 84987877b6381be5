/*
 * Serves a photo grid's requests for the current album, by index for image details and by image
 * for thumbnails. setAlbum fixes the album id and grid adapter that the other methods read, so it
 * has to run before requests can succeed. What can't be answered at once waits in one of two
 * lists: infos_ until the adapter signals that position, thumbnails_ until the download's notifier
 * reports. An entry leaves its list before its request is answered or cancelled, so a later event
 * no longer finds it.
 */
#include "mobile/module/selectMedia/NativeOnlineAlbumAdapter.h"

#include <algorithm>

#include "common/util/io/FileUtil.h"
#include "common/util/logging/Log.h"
#include "mobile/model/domain/AlbumImageSize.h"
#include "mobile/model/transient/AlbumSource.h"
#include "mobile/ui/DownloadEvents.h"
#include "mobile/ui/ImageMaster.h"
#include "mobile/util/FileCacheUtil.h"
#include "platform/framework/Injector.h"

namespace mobile::module::selectMedia {

using model::domain::AlbumImage;
using model::domain::AlbumImageSize;
using ui::AlbumImageEvent;

namespace {
constexpr const char* kNativeOnlineAlbumAdapterTag = "NativeOnlineAlbumAdapter";
}

NativeOnlineAlbumAdapter::NativeOnlineAlbumAdapter(platform::Injector& injector)
    : NativeOnlineAlbumAdapter(injector.tryGet<ui::ImageMaster>(), injector.tryGet<util::FileCacheUtil>()) {}

NativeOnlineAlbumAdapter::NativeOnlineAlbumAdapter(std::shared_ptr<ui::ImageMaster> images,
                                                   std::shared_ptr<util::FileCacheUtil> cache)
    : images_(std::move(images)), cache_(std::move(cache)) {}

NativeOnlineAlbumAdapter::~NativeOnlineAlbumAdapter() = default;

void NativeOnlineAlbumAdapter::setAlbum(const model::domain::AlbumPtr& album) {
    // The old id must still be set while stopPending runs, because it picks the downloads to
    // cancel by comparing their image's album with albumId_. Passing the same album again also
    // goes through this teardown.
    if (album_) {
        stopPending(false);
        itemChanged_.disconnect();
        adapter_.reset();
        albumId_.reset();
    }
    album_ = album;
    if (!album_) return;
    albumId_ = album_->getAlbumSourceId() + "_" + album_->getExternalId().value_or("");
    adapter_ = album_->getGridAdapter();
    // An album without a grid adapter of its own is served from its present image list through the
    // shared snapshot adapter.
    if (!adapter_) {
        auto images = album_->getImages().toArray();
        snapshot_->setImages(&images);
        adapter_ = snapshot_;
    }
    itemChanged_ = adapter_->itemChanged().connect([this](int position) { onItemChanged(position); });
}

void NativeOnlineAlbumAdapter::cancelAllLoading() {
    stopPending(true);
    itemChanged_.disconnect();
    adapter_.reset();
    albumId_.reset();
    album_.reset();
}

// With allAlbums false, downloads whose image carries another album id, or has no image, keep
// running. Waiting info requests are cancelled in both cases, since their index has meaning for
// the current adapter alone.
void NativeOnlineAlbumAdapter::stopPending(bool allAlbums) {
    for (auto it = thumbnails_.begin(); it != thumbnails_.end();) {
        const auto& image = (*it)->request->image();
        const bool ofAlbum = image && albumId_ && image->album == *albumId_;
        if (!allAlbums && !ofAlbum) {
            ++it;
            continue;
        }
        auto pending = std::move(*it);
        it = thumbnails_.erase(it);
        if (images_) images_->cancelQueued(pending->notifier);
        pending->request->setCanceled();
    }
    // The list is read anew on each turn and the request removed before it is told, so no iterator
    // is held across setCanceled.
    while (!infos_.empty()) {
        auto request = infos_.back();
        infos_.pop_back();
        request->setCanceled();
    }
}

int NativeOnlineAlbumAdapter::getIndex(const ane::ui::OnlineImage& image) {
    auto data = image.data.as<AlbumImage>();
    if (!data || !adapter_) return -1;
    return adapter_->getItemIndex(data);
}

// A hit needs both a local URL on the size closest to the thumbnail edge and a file still on disk.
// If the file is gone the result is empty, and loadThumbnail goes on to download it.
std::optional<std::string> NativeOnlineAlbumAdapter::cachedThumbnail(AlbumImage& image) {
    auto size = image.getSize(thumbSize_, thumbSize_, AlbumImageSize::TACTIC_CLOSEST);
    if (!size || !size->getLocalUrl()) return std::nullopt;
    auto path = common::util::io::FileUtil::urlToNativePath(*size->getLocalUrl());
    if (!path || !common::util::io::FileUtil::fileAtNativePathExists(*path)) return std::nullopt;
    if (cache_) cache_->update(*path);
    return path->string();
}

bool NativeOnlineAlbumAdapter::setImageInfo(int index, ane::ui::OnlineImage& image) {
    auto item = adapter_ ? adapter_->getItemAt(index) : nullptr;
    if (!item) return false;
    image.id = item->externalSourceId;
    image.album = albumId_.value_or("");
    image.orientation = item->orientation;
    image.data = item;
    image.thumbUrl = cachedThumbnail(*item);
    return true;
}

void NativeOnlineAlbumAdapter::loadInfo(const std::shared_ptr<ane::ui::IOnlineImageRequest>& request) {
    // The index refers to one album's order, so a request made for another album fails rather than
    // getting the wrong photo. Past this check adapter_ is set, because setAlbum sets it together
    // with albumId_.
    if (!albumId_ || request->album() != *albumId_) return request->setFailed();
    if (adapter_->getItemAt(request->index())) {
        auto image = std::make_shared<ane::ui::OnlineImage>();
        setImageInfo(request->index(), *image);
        return request->setResponse(image);
    }
    if (auto onDemand = std::dynamic_pointer_cast<AsyncAlbumImageAdapter>(adapter_)) {
        // Queued before the load starts, so that an itemChanged raised during loadItemAt already
        // finds the request.
        infos_.push_back(request);
        onDemand->loadItemAt(request->index());
        return;
    }
    request->setFailed();
}

void NativeOnlineAlbumAdapter::onItemChanged(int position) {
    // Searches from the newest request back and answers one per signal. With waiting indexes 4, 7,
    // 9 and position 7, the reverse iterator stands on the middle entry, and next(it).base() is
    // the forward iterator to that same entry.
    for (auto it = infos_.rbegin(); it != infos_.rend(); ++it) {
        if ((*it)->index() != position) continue;
        auto request = *it;
        infos_.erase(std::next(it).base());
        auto image = std::make_shared<ane::ui::OnlineImage>();
        if (setImageInfo(position, *image)) request->setResponse(image);
        else request->setFailed();
        return;
    }
}

void NativeOnlineAlbumAdapter::cancelInfoRequest(const std::shared_ptr<ane::ui::IOnlineImageRequest>& request) {
    auto it = std::find(infos_.begin(), infos_.end(), request);
    // A request that was already answered or cancelled is no longer listed and is left alone.
    if (it == infos_.end()) return;
    infos_.erase(it);
    request->setCanceled();
}

void NativeOnlineAlbumAdapter::loadThumbnail(const std::shared_ptr<ane::ui::IOnlineThumbnailRequest>& request) {
    auto item = request->image() ? request->image()->data.as<AlbumImage>() : nullptr;
    if (!item) return request->setFailed();
    if (auto cached = cachedThumbnail(*item)) {
        request->image()->thumbUrl = *cached;
        return request->setResponse(*cached);
    }
    auto notifier = images_ ? images_->downloadAlbumImage(item, thumbSize_, thumbSize_, AlbumImageSize::TACTIC_CLOSEST)
                            : nullptr;
    if (!notifier) return request->setFailed();
    auto pending = std::make_unique<PendingThumbnail>();
    pending->notifier = notifier;
    pending->request = request;
    // The address identifies the entry when the event arrives. It stays unique while the entry is
    // listed, because the entry's shared pointer keeps the notifier alive.
    const ui::AlbumImageDownloadNotifier* key = notifier.get();
    for (const char* type : {AlbumImageEvent::ALBUM_IMAGE_MEDIA_DOWNLOADED, AlbumImageEvent::ALBUM_IMAGE_MEDIA_DOWNLOAD_FAILED})
        pending->listening.push_back(
            notifier->subscribe(type, [this, key](platform::Event& e) { thumbnailAnswered(key, e); }));
    thumbnails_.push_back(std::move(pending));
}

void NativeOnlineAlbumAdapter::thumbnailAnswered(const ui::AlbumImageDownloadNotifier* notifier, platform::Event& event) {
    auto it = std::find_if(thumbnails_.begin(), thumbnails_.end(),
                           [&](const auto& p) { return p->notifier.get() == notifier; });
    if (it == thumbnails_.end()) return;
    // Taking the entry out first keeps the notifier and request alive until this handler returns,
    // and makes a second event for the same download a no-op.
    auto pending = std::move(*it);
    thumbnails_.erase(it);
    common::util::logging::Log::v("thumbnail " + event.type(), kNativeOnlineAlbumAdapterTag);
    auto* answer = dynamic_cast<AlbumImageEvent*>(&event);
    if (event.type() == AlbumImageEvent::ALBUM_IMAGE_MEDIA_DOWNLOADED && answer) {
        auto path = common::util::io::FileUtil::urlToNativePath(answer->localUrl);
        // If the URL can't be turned into a native path, the grid gets the URL unchanged.
        pending->request->setResponse(path ? path->string() : answer->localUrl);
    } else {
        pending->request->setFailed();
    }
}

void NativeOnlineAlbumAdapter::cancelThumbnailRequest(const std::shared_ptr<ane::ui::IOnlineThumbnailRequest>& request) {
    auto it = std::find_if(thumbnails_.begin(), thumbnails_.end(), [&](const auto& p) { return p->request == request; });
    if (it == thumbnails_.end()) return;
    auto pending = std::move(*it);
    thumbnails_.erase(it);
    if (images_) images_->cancelQueued(pending->notifier);
    request->setCanceled();
}

}  // namespace mobile::module::selectMedia

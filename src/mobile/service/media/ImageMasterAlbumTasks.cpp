/*
 * Provides local files for album photos: remote ones through file downloads, device ones through
 * exports by the native image assistant. A request is turned into a key, and an equal request made
 * while a task is registered joins that task instead of starting another. A remote task that fails
 * goes on to another variant while one can be chosen; exports wait in a queue and run one at a
 * time. A finished task leaves the register first and then announces its outcome.
 */
#include "mobile/service/media/ImageMasterAlbumTasks.h"

#include <algorithm>
#include <stdexcept>

#include "common/util/logging/Log.h"
#include "mobile/ane/ImageAssistant.h"
#include "mobile/ane/events/ImageAssistantEvent.h"
#include "mobile/ui/DownloadEvents.h"
#include "mobile/util/AssetResolver.h"
#include "mobile/util/FileCacheUtil.h"
#include "platform/core/FrameLoop.h"

namespace mobile::service::media {

namespace d = model::domain;
using common::util::logging::Log;

namespace {

// Variants the download may not ask for: one side above 8191 pixels, or
// more than 16777215 pixels in all.
bool tooLarge(const d::AlbumImageSize& size) {
    // Either limit is enough to refuse: 9000 x 100 fails on its width, and 4096 x 4096 fails on
    // its area of 16777216, one above the limit.
    return size.width > 8191 || size.height > 8191 ||
           static_cast<int64_t>(size.width) * static_cast<int64_t>(size.height) > 16777215;
}

}  // namespace

void ImageMasterImpl::AlbumTask::release() {
    // Work that has already started runs to its end even when nobody holds the task any more; only
    // a task still waiting is withdrawn.
    if (--holds_ > 0 || started()) return;
    // The register may own the last reference, and albumTaskEnded() drops it, so the task keeps
    // itself alive until the method returns.
    auto self = shared_from_this();
    drop();
    owner_.albumTaskEnded(*this);
}

void ImageMasterImpl::AlbumTask::succeed(const std::string& remoteUrl, const std::string& localUrl) {
    auto self = shared_from_this();
    // Removed before the event goes out, so a listener that asks for the same photo again gets a
    // new task and not this finished one.
    owner_.albumTaskEnded(*this);
    dispatch<ui::AlbumImageEvent>(ui::AlbumImageEvent::ALBUM_IMAGE_MEDIA_DOWNLOADED, remoteUrl, localUrl, image);
}

void ImageMasterImpl::AlbumTask::fail(const std::string& remoteUrl, const std::string& localUrl,
                                      const std::string& error) {
    auto self = shared_from_this();
    // As in succeed(), the key must be free before listeners hear of the failure, because they may
    // ask again at once.
    owner_.albumTaskEnded(*this);
    dispatch<ui::AlbumImageEvent>(ui::AlbumImageEvent::ALBUM_IMAGE_MEDIA_DOWNLOAD_FAILED, remoteUrl, localUrl, image, error);
}

// --- remote photos

d::AlbumImageSizePtr ImageMasterImpl::RemoteAlbumTask::chooseSize() const {
    // A named request has one candidate, while a box request may get a different variant on each
    // attempt. The retry in ended() relies on the test below to turn down a variant that was
    // flagged there.
    auto size = sizeName_ ? image->getSizeByName(*sizeName_) : image->getSize(width_, height_, tactic_, true);
    if (!size || !size->isRemoteAvailable() || !size->remoteUrl || size->remoteUrl->empty()) return nullptr;
    return size;
}

bool ImageMasterImpl::RemoteAlbumTask::started() const { return download_ && owner_.fileStarted(*download_); }

// One round of choosing a variant and asking for its file. Later rounds come from ended(), and the
// chain stops when no usable variant is left.
void ImageMasterImpl::RemoteAlbumTask::attempt(bool first) {
    size_ = chooseSize();
    if (!size_ || tooLarge(*size_)) {
        image->setContentFailedToLoad(true);
        // A later round runs inside a download event, so it can report directly, with the reason
        // the last download gave.
        if (!first) return fail("", "", lastError_);
        // Announced later: the caller has not attached its listeners yet.
        auto self = std::static_pointer_cast<RemoteAlbumTask>(shared_from_this());
        // The closure owns the task until the timer fires, and the owner's tracker ties the call
        // to the owner's lifetime.
        platform::FrameLoop::main().setTimeout(1, owner_.life_.tracker(),
                                               [self] { self->fail("", "", "Execution not possible"); });
        return;
    }
    const auto file = owner_.resolver_->getFileForStoringRemoteAlbumImage(*image, *size_);
    download_ = owner_.download(size_->remoteUrl, file, false);
    listening_.clear();
    // The handler holds a bare this, so the subscriptions in listening_ must not outlast the task;
    // ended() and drop() clear them.
    auto handler = [this](platform::Event& e) { ended(e); };
    listening_.push_back(download_->subscribe(ui::FileDownloadEvent::FILE_DOWNLOADED, handler));
    listening_.push_back(download_->subscribe(ui::FileDownloadEvent::FILE_DOWNLOAD_FAILED, handler));
}

void ImageMasterImpl::RemoteAlbumTask::ended(platform::Event& e) {
    // Taken before the subscriptions and the register entry go, either of which could otherwise
    // end the task in the middle of this method.
    auto self = shared_from_this();
    const auto& outcome = static_cast<ui::FileDownloadEvent&>(e);
    listening_.clear();
    download_.reset();
    if (e.type() == ui::FileDownloadEvent::FILE_DOWNLOADED) {
        image->setLocalUrl(size_, outcome.localUrl);
        image->setContentFailedToLoad(false);
        return succeed(outcome.remoteUrl, outcome.localUrl);
    }
    // Must precede attempt(), or chooseSize() could pick the same failed variant again and again.
    size_->flagRemoteUnavailable();
    size_->setLocalUrl(std::nullopt);
    lastError_ = outcome.error.value_or("download failed");
    attempt(false);
}

void ImageMasterImpl::RemoteAlbumTask::drop() {
    // Unsubscribed first, so that giving up the file cannot call ended() on a task being
    // withdrawn.
    listening_.clear();
    if (download_) owner_.releaseFile(*download_);
    download_.reset();
}

// --- device photos

void ImageMasterImpl::DeviceExport::start() {
    // Queued even when nothing is running; startNextExport() then takes it up within this same
    // call.
    owner_.exports_.push_back(std::static_pointer_cast<DeviceExport>(shared_from_this()));
    owner_.startNextExport();
}

void ImageMasterImpl::DeviceExport::run() {
    if (!size_) throw std::logic_error("No size available for Device image");
    // Device photos come in two sizes only: small is the assistant's thumbnail, large its design
    // image. Any other id, or a size without one, throws.
    const bool thumbnail = size_->id == d::AlbumImage::SIZE_NAME_SMALL;
    if (!thumbnail && size_->id != d::AlbumImage::SIZE_NAME_LARGE)
        throw std::logic_error("Original image cannot be generated for device images");
    running_ = true;
    auto& assistant = owner_.imageAssistant();
    const char* type = thumbnail ? ane::events::ImageAssistantEvent::THUMBNAIL_IMAGE_READY
                                 : ane::events::ImageAssistantEvent::DESIGN_IMAGE_READY;
    // The subscription holds the task weakly, so waiting for an answer does not keep it alive. It
    // is made before the request, because the answer may arrive during that call.
    std::weak_ptr<AlbumTask> weak = shared_from_this();
    reply_ = assistant.subscribe(type, [weak, type](platform::Event& e) {
        if (auto self = weak.lock()) std::static_pointer_cast<DeviceExport>(self)->answered(e, type);
    });
    // Sent along so that answered() can tell this photo's answer from another's.
    ane::AnyObject tag(image);
    if (thumbnail) assistant.processImageThumbnail(image->nativeUrl, image->nativeAlbumId, tag);
    else assistant.processImageForDesign(image->nativeUrl, image->nativeAlbumId, tag);
}

void ImageMasterImpl::DeviceExport::answered(platform::Event& e, const char*) {
    const auto& result = static_cast<ane::events::ImageAssistantEvent&>(e).result;
    // The assistant is shared, so an answer tagged with another photo is passed over and the wait
    // goes on. An answer without result or tag is taken as this export's own.
    if (result && result->obj.identity() != image.get() && result->obj.hasValue()) return;
    reply_.cancel();
    auto self = std::static_pointer_cast<DeviceExport>(shared_from_this());
    // The assistant answers a side that cannot answer within the call: the
    // outcome goes out on a later turn, after every caller has listened.
    platform::FrameLoop::main().post(owner_.life_.tracker(), [self, result] {
        auto& owner = self->owner_;
        // Freed before the outcome is announced, so a listener's new request can start its export
        // at once; startNextExport() at the end then finds the place taken and returns.
        owner.exporting_.reset();
        // A missing result, a reported failure and a success without a photo all count as failure.
        if (!result || !result->success || !result->devicePhoto) {
            const std::string error = result && result->error ? *result->error : "no reply";
            Log::e("Error processing device photo: " + error, "DeviceImageDownloader");
            self->size_->setLocalUrl(std::nullopt);
            self->fail(self->image->nativeUrl, "", error);
        } else {
            const std::string file = result->devicePhoto->thumbUrl;
            self->size_->setLocalUrl(file);
            // Only a file made by the export is entered in the cache; when the assistant hands
            // back the photo's own file, that is left out.
            if (owner.cache_ && owner.imageAssistant().hasDirectImageAccess() && file != self->image->nativeUrl)
                owner.cache_->update(file);
            self->succeed(self->image->nativeUrl, file);
        }
        owner.startNextExport();
    });
}

// Affects only an export still in the queue; startNextExport() has already taken a running one
// out.
void ImageMasterImpl::DeviceExport::drop() { std::erase(owner_.exports_, std::static_pointer_cast<DeviceExport>(shared_from_this())); }

// --- the provider's side

ane::ImageAssistant& ImageMasterImpl::imageAssistant() {
    if (!imageAssistant_) imageAssistant_ = std::make_shared<ane::ImageAssistant>();
    return *imageAssistant_;
}

void ImageMasterImpl::startNextExport() {
    // One export at a time, in order of request. Each end of an export calls this again, which
    // keeps the queue moving.
    if (exporting_ || exports_.empty()) return;
    exporting_ = exports_.front();
    exports_.pop_front();
    exporting_->run();
}

void ImageMasterImpl::albumTaskEnded(const AlbumTask& task) {
    auto found = albumTasks_.find(task.key());
    // The entry is compared by identity, as the key may by now belong to a newer task, which must
    // stay registered.
    if (found != albumTasks_.end() && found->second.get() == &task) albumTasks_.erase(found);
}

// The caller builds the fresh task in either case, and it is discarded when the key is known, so
// work must begin in start() and not in a constructor. A joined task gets one more hold, to be
// matched by a release().
std::shared_ptr<ui::AlbumImageDownloadNotifier> ImageMasterImpl::albumTask(const std::string& key,
                                                                       std::shared_ptr<AlbumTask> fresh) {
    if (auto found = albumTasks_.find(key); found != albumTasks_.end()) {
        Log::v("Returning already queued task", TAG);
        found->second->hold();
        return found->second;
    }
    // Registered before start(), so that a task which ends early finds its own entry to remove.
    albumTasks_.emplace(key, fresh);
    fresh->start();
    return fresh;
}

namespace {

// The object's address stands for the photo: two objects describing the same picture get separate
// tasks.
std::string photoKey(const d::AlbumImage& image) {
    return std::to_string(reinterpret_cast<uintptr_t>(&image));
}

}  // namespace

std::shared_ptr<ui::AlbumImageDownloadNotifier> ImageMasterImpl::downloadAlbumImageSize(const d::AlbumImagePtr& image,
                                                                                    const std::string& sizeName) {
    if (!image) return nullptr;
    // The "|name|" and "|box|" parts keep the two kinds of request apart, so a remote photo asked
    // for both ways has two tasks even if they settle on the same variant.
    const std::string key = photoKey(*image) + "|name|" + sizeName;
    if (image->isRemoteImage())
        return albumTask(key, std::make_shared<RemoteAlbumTask>(*this, image, key, sizeName, 0, 0, ""));
    return albumTask(key, std::make_shared<DeviceExport>(*this, image, key, image->getSizeByName(sizeName)));
}

std::shared_ptr<ui::AlbumImageDownloadNotifier> ImageMasterImpl::downloadAlbumImage(const d::AlbumImagePtr& image,
                                                                                int width, int height,
                                                                                const std::string& tactic) {
    if (!image) return nullptr;
    if (!image->isRemoteImage()) {
        // For a device photo the box is first resolved to a size name, so different boxes that
        // lead to the same size share one export. Without a size or an id, the small one is used.
        auto size = image->getSize(width, height, tactic);
        return downloadAlbumImageSize(image, size && size->id ? *size->id : d::AlbumImage::SIZE_NAME_SMALL);
    }
    const std::string key = photoKey(*image) + "|box|" + std::to_string(width) + "x" + std::to_string(height) + "|" +
                            tactic;
    return albumTask(key,
                     std::make_shared<RemoteAlbumTask>(*this, image, key, std::nullopt, width, height, tactic));
}

}  // namespace mobile::service::media

/*
 * Runs a photo download as a loop between request_ and saver_. attempt() hands the saver to the
 * request, the saver reports back as the delegate, and a failed size leads to another attempt()
 * until the request declines. Endings go through succeed() or fail(), which complete the queue
 * link first and dispatch the event after that.
 */
#include "mobile/service/media/download/AlbumImageDownloader.h"

#include "mobile/ui/DownloadEvents.h"
#include "mobile/util/ErrorDescription.h"
#include "platform/core/FrameLoop.h"

namespace mobile::service::media {

using util::ErrorDescription;

AlbumImageDownloader::AlbumImageDownloader(std::shared_ptr<remote::ConnectionMonitor> monitor,
                                           std::shared_ptr<util::FileCacheUtil> cache,
                                           std::shared_ptr<ImageDownloadRequest> request, platform::HttpClient& http)
    : ui::AlbumImageDownloadNotifier(request->image()), request_(std::move(request)),
      saver_(std::move(monitor), std::move(cache), this, http) {
    // A size whose body is no picture the views can show fails and gives way.
    saver_.requirePictures();
}

void AlbumImageDownloader::start(util::queue::IQueueTaskCompleteDelegate& delegate) {
    queue_.started(delegate);
    attempt(true);
}

bool AlbumImageDownloader::equals(const util::queue::IQueueTask& other) const {
    auto* o = dynamic_cast<const AlbumImageDownloader*>(&other);
    return o && o->request_->equals(*request_);
}

// Two sizes that both fail make three passes: execute() starts the first, then the second, then
// returns false, and fail() carries the second size's error.
void AlbumImageDownloader::attempt(bool first) {
    if (request_->execute(saver_)) return;
    image->setContentFailedToLoad(true);
    if (!first) return fail(lastError_.value_or(ErrorDescription::EXECUTION_NOT_POSSIBLE));
    // The caller attaches its listeners after the request has returned.
    platform::FrameLoop::main().setTimeout(1, life_.tracker(),
                                           [this] { fail(ErrorDescription::EXECUTION_NOT_POSSIBLE); });
}

void AlbumImageDownloader::fileSavingComplete(bool success, const std::string&, const std::string& localUrl,
                                              const std::optional<std::string>& error) {
    const auto& size = request_->size();
    if (success) {
        image->setLocalUrl(size, localUrl);
        image->setContentFailedToLoad(false);
        return succeed(localUrl);
    }
    // The mark must be set before attempt(false), or the request could choose the same size again.
    if (size) {
        size->flagRemoteUnavailable();
        size->setLocalUrl(std::nullopt);
    }
    lastError_ = error;
    attempt(false);
}

// Goes straight to fail() without another attempt(), so the remaining sizes are not tried.
void AlbumImageDownloader::downloadFailedWithoutConnection(const std::string&, const std::string&) {
    fail(ErrorDescription::NO_CONNECTION);
}

void AlbumImageDownloader::succeed(const std::string& localUrl) {
    // The queue may drop its hold on this task in complete(), while request_ and image are still
    // needed for the event. fail() holds itself for the same reason.
    auto self = shared_from_this();
    queue_.complete(*this);
    dispatchEvent(std::make_shared<ui::AlbumImageEvent>(ui::AlbumImageEvent::ALBUM_IMAGE_MEDIA_DOWNLOADED,
                                                        request_->remoteUrl().value_or(""), localUrl, image));
}

void AlbumImageDownloader::fail(const std::string& error) {
    auto self = shared_from_this();
    queue_.complete(*this);
    dispatchEvent(std::make_shared<ui::AlbumImageEvent>(
        ui::AlbumImageEvent::ALBUM_IMAGE_MEDIA_DOWNLOAD_FAILED, request_->remoteUrl().value_or(""),
        request_->localUrl().value_or(""), image, error));
}

}  // namespace mobile::service::media

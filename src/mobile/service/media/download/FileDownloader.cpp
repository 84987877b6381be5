/*
 * Connects a FileSaver to the download queue and to an optional notifier. start() passes the
 * stored address and path to saver_, which answers through the delegate methods; a missing
 * connection is folded into fileSavingComplete() as one more failure. Until notifier() has been
 * called there is nobody to tell, and the outcome reaches the queue alone.
 */
#include "mobile/service/media/download/FileDownloader.h"

#include "mobile/ui/DownloadEvents.h"
#include "mobile/util/ErrorDescription.h"

namespace mobile::service::media {

FileDownloader::FileDownloader(std::shared_ptr<remote::ConnectionMonitor> monitor,
                               std::shared_ptr<util::FileCacheUtil> cache, std::string remoteUrl,
                               std::filesystem::path localFile, bool isMedia, platform::HttpClient& http)
    : remoteUrl_(std::move(remoteUrl)), localFile_(std::move(localFile)), isMedia_(isMedia),
      saver_(std::move(monitor), std::move(cache), this, http) {}

// Needs a downloader already owned by a shared_ptr, as weak_from_this() is empty before that. The
// link back is weak because this object owns the notifier, and two strong links would keep both
// alive.
const std::shared_ptr<ui::FileDownloadNotifier>& FileDownloader::notifier() {
    if (!notifier_) {
        notifier_ = std::make_shared<ui::FileDownloadNotifier>(remoteUrl_, localFile_, trackProgress_);
        notifier_->setTask(weak_from_this());
    }
    return notifier_;
}

// Works before or after notifier(): the stored flag reaches a notifier made later, and an existing
// one is updated here.
void FileDownloader::enableProgressTrancking() {
    trackProgress_ = true;
    if (notifier_) notifier_->trackProgress = true;
    saver_.enableProgressTrancking();
}

void FileDownloader::start(util::queue::IQueueTaskCompleteDelegate& delegate) {
    queue_.started(delegate);
    saver_.saveRemoteFile(remoteUrl_, localFile_, isMedia_);
}

// Whether the file is media does not count. Paths are compared element by element without touching
// the disk, so "a/b" and "a/./b" differ.
bool FileDownloader::equals(const util::queue::IQueueTask& other) const {
    auto* download = dynamic_cast<const FileDownloader*>(&other);
    return download && download->remoteUrl_ == remoteUrl_ && download->localFile_ == localFile_;
}

void FileDownloader::fileSavingComplete(bool success, const std::string& remoteUrl, const std::string& localUrl,
                                        const std::optional<std::string>& error) {
    auto self = shared_from_this();  // the queue may drop its hold now
    queue_.complete(*this);
    // The queue has been told by now, so a download without a notifier still frees its place.
    if (!notifier_) return;
    auto ended = std::make_shared<ui::FileDownloadEvent>(
        success ? ui::FileDownloadEvent::FILE_DOWNLOADED : ui::FileDownloadEvent::FILE_DOWNLOAD_FAILED, remoteUrl,
        localUrl, success ? std::nullopt : error);
    // The saver names a file that arrived but could not be written (a full
    // disk) as a local error; a data-build run stops on that one.
    ended->notWritten = !success && error == util::ErrorDescription::IO_LOCAL_ERROR;
    notifier_->dispatchEvent(ended);
}

void FileDownloader::downloadFailedWithoutConnection(const std::string& remoteUrl, const std::string& localUrl) {
    fileSavingComplete(false, remoteUrl, localUrl, util::ErrorDescription::NO_CONNECTION);
}

void FileDownloader::downloadProgressReceived(int64_t bytesDownloaded, int64_t bytesTotal, const std::string& remoteUrl,
                                              const std::string& localUrl) {
    // Progress goes to the notifier only; the queue link is not involved.
    if (!notifier_) return;
    notifier_->dispatchEvent(std::make_shared<ui::FileDownloadEvent>(ui::FileDownloadEvent::FILE_DOWNLOAD_PROGRESS,
                                                                     remoteUrl, localUrl, std::nullopt, bytesDownloaded,
                                                                     bytesTotal));
}

}  // namespace mobile::service::media

#pragma once

#include <memory>
#include <optional>
#include <string>

#include "mobile/service/media/download/FileSaver.h"
#include "mobile/service/media/download/ImageDownloadRequest.h"
#include "mobile/ui/ImageMaster.h"
#include "mobile/service/media/download/QueueLink.h"
#include "mobile/util/queue/IQueueTask.h"
#include "platform/core/Lifetime.h"

namespace mobile::service::media {

// Fetches one size of a remote photo into the disk cache as a task of the
// media provider's download queue, and is its own notifier. A size that
// fails is marked unavailable (for the life of the photo object) and the
// request chooses again among the sizes left; with none left the photo is
// marked as failed to load. Outcomes:
// - "albumImageMediaDownloaded" with the size's remote URL and its file
//   (which becomes the size's local URL; the failed mark is cleared);
// - "albumImageMediaDownloadFailed" with "Execution not possible" when no
//   size could be asked for at the first attempt (told 1 ms later), the
//   error of the last failed save otherwise, or "Connection unavailable"
//   (the size is not marked).
// The queue hears taskComplete before the listeners hear the outcome.
class AlbumImageDownloader final : public ui::AlbumImageDownloadNotifier,
                                   public ProviderTask,
                                   public FileSaverDelegate,
                                   public std::enable_shared_from_this<AlbumImageDownloader> {
public:
    AlbumImageDownloader(std::shared_ptr<remote::ConnectionMonitor> monitor, std::shared_ptr<util::FileCacheUtil> cache,
                         std::shared_ptr<ImageDownloadRequest> request,
                         platform::HttpClient& http = platform::HttpClient::shared());

    void start(util::queue::IQueueTaskCompleteDelegate& delegate) override;
    bool equals(const util::queue::IQueueTask& other) const override;

    void fileSavingComplete(bool success, const std::string& remoteUrl, const std::string& localUrl,
                            const std::optional<std::string>& error) override;
    void downloadFailedWithoutConnection(const std::string& remoteUrl, const std::string& localUrl) override;
    void downloadProgressReceived(int64_t, int64_t, const std::string&, const std::string&) override {}

private:
    void attempt(bool first);
    void succeed(const std::string& localUrl);
    void fail(const std::string& error);

    std::shared_ptr<ImageDownloadRequest> request_;
    std::optional<std::string> lastError_;
    FileSaver saver_;
    platform::Lifetime life_;
};

}  // namespace mobile::service::media

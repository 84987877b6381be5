#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "mobile/service/media/download/FileSaver.h"
#include "mobile/ui/ImageMaster.h"
#include "mobile/service/media/download/QueueLink.h"
#include "mobile/util/queue/IQueueTask.h"

namespace mobile::service::media {

// One file download as a task of the media provider's download queue:
// started by the queue, it saves the file with its own FileSaver, tells the
// queue it is complete and then has its notifier announce "fileDownloaded"
// or "fileDownloadFailed" ("Connection unavailable" without a connection).
// Two downloaders are equal for the same address and the same local path.
// Not stoppable: once started it runs to its end.
class FileDownloader final : public ProviderTask,
                             public FileSaverDelegate,
                             public std::enable_shared_from_this<FileDownloader> {
public:
    FileDownloader(std::shared_ptr<remote::ConnectionMonitor> monitor, std::shared_ptr<util::FileCacheUtil> cache,
                   std::string remoteUrl, std::filesystem::path localFile, bool isMedia,
                   platform::HttpClient& http = platform::HttpClient::shared());

    // Made on first request and tied to this task.
    const std::shared_ptr<ui::FileDownloadNotifier>& notifier();
    void enableProgressTrancking();

    void start(util::queue::IQueueTaskCompleteDelegate& delegate) override;
    bool equals(const util::queue::IQueueTask& other) const override;

    void fileSavingComplete(bool success, const std::string& remoteUrl, const std::string& localUrl,
                            const std::optional<std::string>& error) override;
    void downloadFailedWithoutConnection(const std::string& remoteUrl, const std::string& localUrl) override;
    void downloadProgressReceived(int64_t bytesDownloaded, int64_t bytesTotal, const std::string& remoteUrl,
                                  const std::string& localUrl) override;

private:
    std::string remoteUrl_;
    std::filesystem::path localFile_;
    bool isMedia_;
    bool trackProgress_ = false;
    std::shared_ptr<ui::FileDownloadNotifier> notifier_;
    FileSaver saver_;
};

}  // namespace mobile::service::media

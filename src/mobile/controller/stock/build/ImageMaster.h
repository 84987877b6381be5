#pragma once

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "mobile/util/AssetResolver.h"
#include "platform/core/EventDispatcher.h"

namespace platform {
class HttpClient;
class Injector;
}
namespace mobile::model::domain {
class IDomainObjectWithImageInfo;
}

namespace mobile::controller::stock::build {

// One queued or running file download; dispatches FileDownloadEvents
// ("fileDownloaded", "fileDownloadFailed", and with progress tracking
// "fileDownloadProgress") on the frame-loop thread.
class FileDownloadNotifier : public platform::EventDispatcher {
public:
    FileDownloadNotifier(std::string remoteUrl, std::filesystem::path localFile, bool trackProgress)
        : remoteUrl(std::move(remoteUrl)), localFile(std::move(localFile)), trackProgress(trackProgress) {}

    const std::string remoteUrl;
    const std::filesystem::path localFile;
    bool trackProgress;
};

// The stock-media downloads of the media services, the least the data-build
// run needs: downloadStockMedia queues the download of an item's address
// into its file over the HTTP client, three at a time, first come first
// served. An equal download (same address and file) still queued or running
// is shared: the same notifier comes back. A file is written whole (atomic
// rename) and only after a 2xx answer; anything else is a failure whose
// `error` names the reason. Items without an address or a file get none.
class ImageMaster {
public:
    static constexpr int CONCURRENT_DOWNLOADS = 3;

    ImageMaster(std::shared_ptr<util::AssetResolver> resolver, platform::HttpClient& http);
    explicit ImageMaster(platform::Injector& injector);
    ~ImageMaster();

    std::shared_ptr<FileDownloadNotifier> downloadStockMedia(const model::domain::IDomainObjectWithImageInfo& item,
                                                             bool trackProgress);
    // The same queue for any address and file (the retailer's assets).
    std::shared_ptr<FileDownloadNotifier> download(const std::string& remoteUrl, const std::filesystem::path& localFile,
                                                   bool trackProgress);

private:
    void startNext();
    void finished(const std::shared_ptr<FileDownloadNotifier>& notifier, bool ok, const std::string& body,
                  const std::string& reason);

    std::shared_ptr<util::AssetResolver> resolver_;
    platform::HttpClient& http_;
    std::deque<std::shared_ptr<FileDownloadNotifier>> queued_;
    std::map<std::string, std::shared_ptr<FileDownloadNotifier>> byKey_;
    int running_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace mobile::controller::stock::build

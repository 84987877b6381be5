#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Lifetime.h"
#include "mobile/ui/ImageMaster.h"

namespace platform {
class HttpClient;
class Injector;
}
namespace mobile::util {
class AssetResolver;
class FileCacheUtil;
}
namespace mobile::ane {
class ImageAssistant;
}
namespace mobile::model {
class Stock;
}

namespace mobile::service::media {

// The download queue over the HTTP client (the injector's, or the shared
// one), the device queue over the image assistant (the injector's, or one of
// its own), and the photo variants on them.
class ImageMasterImpl : public ui::ImageMaster {
public:
    static constexpr int CONCURRENT_DOWNLOADS = 3;
    static constexpr const char* TAG = "ImageMasterImpl";

    // Without a stock no asset is found by name.
    ImageMasterImpl(std::shared_ptr<util::AssetResolver> resolver, platform::HttpClient& http,
                    std::shared_ptr<ane::ImageAssistant> imageAssistant = nullptr,
                    std::shared_ptr<util::FileCacheUtil> cache = nullptr, std::shared_ptr<model::Stock> stock = nullptr);
    explicit ImageMasterImpl(platform::Injector& injector);
    ~ImageMasterImpl() override;

    std::shared_ptr<ui::FileDownloadNotifier> downloadStockMedia(const model::domain::IDomainObjectWithImageInfo& item,
                                                             bool trackProgress) override;
    std::shared_ptr<ui::FileDownloadNotifier> downloadRetailerAsset(const model::domain::RetailerAsset& asset) override;
    std::shared_ptr<ui::FileDownloadNotifier> downloadRemoteAsset(const std::string& url,
                                                              const std::filesystem::path& localFile,
                                                              bool isMedia = true, bool trackProgress = false) override;
    std::shared_ptr<ui::AlbumImageDownloadNotifier> downloadAlbumImageSize(
        const std::shared_ptr<model::domain::AlbumImage>& image, const std::string& sizeName) override;
    std::shared_ptr<ui::AlbumImageDownloadNotifier> downloadAlbumImage(
        const std::shared_ptr<model::domain::AlbumImage>& image, int width, int height,
        const std::string& tactic) override;
    void cancelQueued(const std::shared_ptr<ui::FileDownloadNotifier>& notifier) override;
    void cancelQueued(const std::shared_ptr<ui::AlbumImageDownloadNotifier>& notifier) override;
    ::ui::view::ImageSourcePtr getSource(const std::shared_ptr<const model::domain::AlbumImage>& image, int width = 0,
                                         int height = 0) override;
    ::ui::view::ImageSourcePtr getSource(const model::domain::RetailerAsset& asset) override;
    ::ui::view::ImageSourcePtr getSource(const model::domain::IDomainObjectWithImageInfo& item) override;
    ::ui::view::ImageSourcePtr getAssetSource(const std::string& assetName) override;

    // Downloads waiting (not started) in the download queue.
    size_t queuedDownloads() const { return queued_.size(); }

    class AlbumTask;
    class RemoteAlbumTask;
    class DeviceExport;

private:
    friend class RemoteAlbumTask;
    friend class DeviceExport;
    struct FileTask {
        std::shared_ptr<ui::FileDownloadNotifier> notifier;
        std::string key;
        int holds = 1;
        bool started = false;
    };

    std::shared_ptr<ui::FileDownloadNotifier> download(const std::optional<std::string>& url,
                                                   const std::optional<std::filesystem::path>& file, bool trackProgress);
    void startNext();
    void finished(const std::shared_ptr<FileTask>& task, bool ok, const std::string& body, const std::string& reason);
    bool releaseFile(const ui::FileDownloadNotifier& notifier);
    bool fileStarted(const ui::FileDownloadNotifier& notifier) const;

    std::shared_ptr<ui::AlbumImageDownloadNotifier> albumTask(const std::string& key, std::shared_ptr<AlbumTask> fresh);
    void albumTaskEnded(const AlbumTask& task);
    ane::ImageAssistant& imageAssistant();
    void startNextExport();

    std::shared_ptr<util::AssetResolver> resolver_;
    platform::HttpClient& http_;
    std::shared_ptr<ane::ImageAssistant> imageAssistant_;
    std::shared_ptr<util::FileCacheUtil> cache_;
    std::deque<std::shared_ptr<FileTask>> queued_;
    std::map<std::string, std::shared_ptr<FileTask>> byKey_;
    std::shared_ptr<model::Stock> stock_;
    int running_ = 0;
    std::map<std::string, std::shared_ptr<AlbumTask>> albumTasks_;
    std::deque<std::shared_ptr<DeviceExport>> exports_;
    std::shared_ptr<DeviceExport> exporting_;
    platform::Lifetime life_;
};

}  // namespace mobile::service::media

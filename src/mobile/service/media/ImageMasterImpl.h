#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "mobile/model/domain/AlbumImageSize.h"
#include "mobile/ui/ImageMaster.h"
#include "mobile/util/queue/Queue.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Signal.h"

namespace platform {
class HttpClient;
class Injector;
}
namespace mobile::ane {
class ImageAssistant;
}
namespace mobile::controller::asset {
class GraphicAssetsManager;
}
namespace mobile::model {
class Stock;
}
namespace mobile::service::remote {
class ConnectionMonitor;
}
namespace mobile::util {
class AssetResolver;
class FileCacheUtil;
}

namespace mobile::service::media {

class ImageDownloadRequestImpl;
class ImageSourceLocal;
class ImageSourceRemote;

// The media provider (see ui::ImageMaster): a download queue of 3 for file
// downloads and remote photo sizes (FileDownloader, AlbumImageDownloader),
// a device queue of 1 for device photos (DeviceImageLoader), both paused
// while the UI engine runs an expensive operation, and pooled image
// sources. A request made without a local target file is never queued
// (null). Files in the application folder and a device photo's own file are
// never reported to the disk cache.
class ImageMasterImpl final : public ui::ImageMaster {
public:
    static constexpr int CONCURRENT_DOWNLOADS = 3;
    static constexpr int CONCURRENT_DEVICE_PHOTOS = 1;
    static constexpr const char* TAG = "ImageMasterImpl";

    // What the provider works with; stock, graphics and the image
    // processor may be absent (their requests then give none or fail).
    struct Collaborators {
        std::shared_ptr<util::AssetResolver> resolver = {};
        std::shared_ptr<remote::ConnectionMonitor> monitor = {};
        std::shared_ptr<util::FileCacheUtil> cache = {};
        std::function<std::shared_ptr<ane::ImageAssistant>()> imageAssistant = {};
        std::shared_ptr<model::Stock> stock = {};
        std::shared_ptr<controller::asset::GraphicAssetsManager> graphics = {};
        platform::HttpClient* http = nullptr;  // the shared client when none
    };

    explicit ImageMasterImpl(Collaborators collaborators);
    // Over a network taken as always there, addresses used as given (for
    // callers without a connection monitor), with an image processor of its
    // own when none is given; without a stock no asset is found by name.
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
                                                                  bool isMedia = true,
                                                                  bool trackProgress = false) override;
    std::shared_ptr<ui::AlbumImageDownloadNotifier> downloadAlbumImageSize(
        const std::shared_ptr<model::domain::AlbumImage>& image, const std::string& sizeName) override;
    std::shared_ptr<ui::AlbumImageDownloadNotifier> downloadAlbumImage(
        const std::shared_ptr<model::domain::AlbumImage>& image, int width, int height,
        const std::string& tactic) override;
    void cancelQueued(const std::shared_ptr<ui::FileDownloadNotifier>& notifier) override;
    void cancelQueued(const std::shared_ptr<ui::AlbumImageDownloadNotifier>& notifier) override;

    ::ui::view::ImageSourcePtr getSource(const std::shared_ptr<const model::domain::AlbumImage>& image, int width = 0,
                                         int height = 0) override;
    ::ui::view::ImageSourcePtr getSource(const model::domain::IDomainObjectWithImageUrl& object, int width,
                                         int height) override;
    ::ui::view::ImageSourcePtr getSource(const model::domain::IDomainObjectWithImageInfo& item) override;
    ::ui::view::ImageSourcePtr getSource(const model::domain::RetailerAsset& asset) override;
    ::ui::view::ImageSourcePtr getAssetSource(const std::string& assetName) override;
    platform::DisplayObjectPtr getEmbeddedImage(const std::string& name) override;

    // Both queues' paused flag (the UI engine's expensive operations set it).
    void setPaused(bool paused);
    const util::queue::Queue& downloadQueue() const { return downloads_; }
    const util::queue::Queue& deviceQueue() const { return devices_; }
    // Downloads waiting (not started) in the download queue.
    size_t queuedDownloads() const;

private:
    // Lets go of one hold of the task behind the notifier.
    void release(const std::shared_ptr<ui::DownloadNotifier>& notifier);
    std::shared_ptr<util::queue::IQueueTask> share(util::queue::Queue& queue,
                                                   std::shared_ptr<util::queue::IQueueTask> task, bool albumImage);
    std::shared_ptr<ui::AlbumImageDownloadNotifier> remoteAlbumImage(
        const std::shared_ptr<model::domain::AlbumImage>& image, const std::function<void(ImageDownloadRequestImpl&)>& setup);
    std::shared_ptr<ui::AlbumImageDownloadNotifier> deviceAlbumImage(
        const std::shared_ptr<model::domain::AlbumImage>& image, model::domain::AlbumImageSizePtr size);
    ::ui::view::ImageSourcePtr localSource(const std::filesystem::path& file, const std::string& ownFile = "");
    ::ui::view::ImageSourcePtr remoteSource(const std::shared_ptr<ui::DownloadNotifier>& notifier, bool albumImage);
    std::shared_ptr<ane::ImageAssistant> assistant();

    Collaborators c_;
    platform::HttpClient& http_;
    util::queue::Queue downloads_{CONCURRENT_DOWNLOADS};
    util::queue::Queue devices_{CONCURRENT_DEVICE_PHOTOS};
    std::shared_ptr<ane::ImageAssistant> assistant_;
    platform::ScopedConnection expensiveOps_;
    platform::Lifetime life_;
};

}  // namespace mobile::service::media

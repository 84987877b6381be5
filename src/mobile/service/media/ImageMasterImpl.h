#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "mobile/ui/ImageMaster.h"

namespace platform {
class HttpClient;
class Injector;
}
namespace mobile::util {
class AssetResolver;
}
namespace mobile::model {
class Stock;
}

namespace mobile::service::media {

// The download queue over the HTTP client (the injector's, or the shared one).
class ImageMasterImpl : public ui::ImageMaster {
public:
    static constexpr int CONCURRENT_DOWNLOADS = 3;

    // Without a stock no asset is found by name.
    ImageMasterImpl(std::shared_ptr<util::AssetResolver> resolver, platform::HttpClient& http,
                    std::shared_ptr<model::Stock> stock = nullptr);
    explicit ImageMasterImpl(platform::Injector& injector);
    ~ImageMasterImpl() override;

    std::shared_ptr<ui::FileDownloadNotifier> downloadStockMedia(const model::domain::IDomainObjectWithImageInfo& item,
                                                             bool trackProgress) override;
    std::shared_ptr<ui::FileDownloadNotifier> downloadRetailerAsset(const model::domain::RetailerAsset& asset) override;
    void cancelQueued(const std::shared_ptr<ui::FileDownloadNotifier>& notifier) override;
    ::ui::view::ImageSourcePtr getSource(const std::shared_ptr<const model::domain::AlbumImage>& image, int width = 0,
                                         int height = 0) override;
    ::ui::view::ImageSourcePtr getSource(const model::domain::RetailerAsset& asset) override;
    ::ui::view::ImageSourcePtr getSource(const model::domain::IDomainObjectWithImageInfo& item) override;
    ::ui::view::ImageSourcePtr getAssetSource(const std::string& assetName) override;

private:
    std::shared_ptr<ui::FileDownloadNotifier> download(const std::optional<std::string>& url,
                                                   const std::optional<std::filesystem::path>& file, bool trackProgress);
    void startNext();
    void finished(const std::shared_ptr<ui::FileDownloadNotifier>& notifier, bool ok, const std::string& body,
                  const std::string& reason);

    std::shared_ptr<util::AssetResolver> resolver_;
    platform::HttpClient& http_;
    std::shared_ptr<model::Stock> stock_;
    std::deque<std::shared_ptr<ui::FileDownloadNotifier>> queued_;
    std::map<std::string, std::shared_ptr<ui::FileDownloadNotifier>> byKey_;
    int running_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace mobile::service::media

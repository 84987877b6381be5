#include "mobile/service/media/ImageMasterImpl.h"

#include <algorithm>

#include "mobile/model/Stock.h"
#include "mobile/model/domain/AlbumImage.h"
#include "mobile/model/domain/IDomainObjectWithImageInfo.h"
#include "mobile/model/domain/RetailerAsset.h"
#include "mobile/ui/DownloadEvents.h"
#include "mobile/util/AssetResolver.h"
#include "platform/framework/Injector.h"
#include "platform/io/FileIO.h"
#include "platform/net/HttpClient.h"

namespace mobile::service::media {

ImageMasterImpl::ImageMasterImpl(std::shared_ptr<util::AssetResolver> resolver, platform::HttpClient& http,
                                 std::shared_ptr<model::Stock> stock)
    : resolver_(std::move(resolver)), http_(http), stock_(std::move(stock)) {}

ImageMasterImpl::ImageMasterImpl(platform::Injector& injector)
    : ImageMasterImpl(injector.get<util::AssetResolver>(),
                      injector.tryGet<platform::HttpClient>() ? *injector.get<platform::HttpClient>()
                                                              : platform::HttpClient::shared(),
                      injector.tryGet<model::Stock>()) {}

ImageMasterImpl::~ImageMasterImpl() { *alive_ = false; }

std::shared_ptr<ui::FileDownloadNotifier> ImageMasterImpl::downloadStockMedia(
    const model::domain::IDomainObjectWithImageInfo& item, bool trackProgress) {
    return download(resolver_->getRemoteUrlForStockItem(item), resolver_->getLocalStockItemFile(&item), trackProgress);
}

std::shared_ptr<ui::FileDownloadNotifier> ImageMasterImpl::downloadRetailerAsset(const model::domain::RetailerAsset& asset) {
    return download(asset.remoteUrl, resolver_->getLocalRetailerAssetFile(asset), false);
}

std::shared_ptr<ui::FileDownloadNotifier> ImageMasterImpl::download(const std::optional<std::string>& url,
                                                                const std::optional<std::filesystem::path>& file,
                                                                bool trackProgress) {
    if (!url || url->empty() || !file) return nullptr;
    const std::string key = *url + '\n' + file->string();
    if (auto found = byKey_.find(key); found != byKey_.end()) {
        found->second->trackProgress = found->second->trackProgress || trackProgress;
        return found->second;
    }
    auto notifier = std::make_shared<ui::FileDownloadNotifier>(*url, *file, trackProgress);
    byKey_.emplace(key, notifier);
    queued_.push_back(notifier);
    startNext();
    return notifier;
}

void ImageMasterImpl::cancelQueued(const std::shared_ptr<ui::FileDownloadNotifier>& notifier) {
    if (!notifier) return;
    auto queued = std::find(queued_.begin(), queued_.end(), notifier);
    if (queued == queued_.end()) return;
    queued_.erase(queued);
    byKey_.erase(notifier->remoteUrl + '\n' + notifier->localFile.string());
}

void ImageMasterImpl::startNext() {
    while (running_ < CONCURRENT_DOWNLOADS && !queued_.empty()) {
        auto notifier = queued_.front();
        queued_.pop_front();
        ++running_;
        platform::HttpHandlers handlers;
        std::weak_ptr<bool> alive = alive_;
        handlers.onProgress = [notifier](uint64_t loaded, uint64_t total) {
            if (!notifier->trackProgress) return;
            notifier->dispatchEvent(std::make_shared<ui::FileDownloadEvent>(
                ui::FileDownloadEvent::FILE_DOWNLOAD_PROGRESS, notifier->remoteUrl, notifier->localFile.string(),
                std::nullopt, static_cast<std::int64_t>(loaded), static_cast<std::int64_t>(total)));
        };
        handlers.onComplete = [this, alive, notifier](const platform::HttpResponse& r) {
            if (alive.expired()) return;
            std::string reason;
            if (!r.completed())
                reason = std::string(platform::httpErrorName(r.error)) + ": " + r.errorText;
            else if (!r.ok())
                reason = "HTTP status " + std::to_string(r.status);
            finished(notifier, r.ok(), r.body, reason);
        };
        http_.send(platform::HttpRequest("GET", notifier->remoteUrl), std::move(handlers));
    }
}

void ImageMasterImpl::finished(const std::shared_ptr<ui::FileDownloadNotifier>& notifier, bool ok, const std::string& body,
                           const std::string& reason) {
    --running_;
    byKey_.erase(notifier->remoteUrl + '\n' + notifier->localFile.string());
    std::string error = reason;
    if (ok) {
        std::error_code ec;
        std::filesystem::create_directories(notifier->localFile.parent_path(), ec);
        if (!platform::writeFileAtomically(notifier->localFile, body, &error) && error.empty())
            error = "the file could not be written";
        else if (ec && !std::filesystem::exists(notifier->localFile))
            error = "the folder could not be made";
    }
    const bool failed = !ok || !error.empty();
    notifier->dispatchEvent(std::make_shared<ui::FileDownloadEvent>(
        failed ? ui::FileDownloadEvent::FILE_DOWNLOAD_FAILED : ui::FileDownloadEvent::FILE_DOWNLOADED, notifier->remoteUrl,
        notifier->localFile.string(), failed ? std::optional(error) : std::nullopt));
    startNext();
}

}  // namespace mobile::service::media

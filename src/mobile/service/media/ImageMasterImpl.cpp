#include "mobile/service/media/ImageMasterImpl.h"

#include "mobile/ane/ImageAssistant.h"
#include "mobile/service/media/ImageMasterAlbumTasks.h"
#include "mobile/util/FileCacheUtil.h"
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
                                 std::shared_ptr<ane::ImageAssistant> imageAssistant,
                                 std::shared_ptr<util::FileCacheUtil> cache, std::shared_ptr<model::Stock> stock)
    : resolver_(std::move(resolver)),
      http_(http),
      imageAssistant_(std::move(imageAssistant)),
      cache_(std::move(cache)),
      stock_(std::move(stock)) {}

ImageMasterImpl::ImageMasterImpl(platform::Injector& injector)
    : ImageMasterImpl(injector.get<util::AssetResolver>(),
                      injector.tryGet<platform::HttpClient>() ? *injector.get<platform::HttpClient>()
                                                              : platform::HttpClient::shared(),
                      injector.tryGet<ane::ImageAssistant>(), injector.tryGet<util::FileCacheUtil>(),
                      injector.tryGet<model::Stock>()) {}

ImageMasterImpl::~ImageMasterImpl() { life_.expire(); }

std::shared_ptr<ui::FileDownloadNotifier> ImageMasterImpl::downloadStockMedia(
    const model::domain::IDomainObjectWithImageInfo& item, bool trackProgress) {
    return download(resolver_->getRemoteUrlForStockItem(item), resolver_->getLocalStockItemFile(&item), trackProgress);
}

std::shared_ptr<ui::FileDownloadNotifier> ImageMasterImpl::downloadRetailerAsset(const model::domain::RetailerAsset& asset) {
    return download(asset.remoteUrl, resolver_->getLocalRetailerAssetFile(asset), false);
}

std::shared_ptr<ui::FileDownloadNotifier> ImageMasterImpl::downloadRemoteAsset(const std::string& url,
                                                                           const std::filesystem::path& localFile,
                                                                           bool /*isMedia*/, bool trackProgress) {
    return download(url, localFile, trackProgress);
}

std::shared_ptr<ui::FileDownloadNotifier> ImageMasterImpl::download(const std::optional<std::string>& url,
                                                                const std::optional<std::filesystem::path>& file,
                                                                bool trackProgress) {
    if (!url || url->empty() || !file || file->empty()) return nullptr;
    const std::string key = *url + '\n' + file->string();
    if (auto found = byKey_.find(key); found != byKey_.end()) {
        auto& task = *found->second;
        task.notifier->trackProgress = task.notifier->trackProgress || trackProgress;
        ++task.holds;
        return task.notifier;
    }
    auto task = std::make_shared<FileTask>();
    task->notifier = std::make_shared<ui::FileDownloadNotifier>(*url, *file, trackProgress);
    task->key = key;
    byKey_.emplace(key, task);
    queued_.push_back(task);
    startNext();
    return task->notifier;
}

void ImageMasterImpl::startNext() {
    while (running_ < CONCURRENT_DOWNLOADS && !queued_.empty()) {
        auto task = queued_.front();
        queued_.pop_front();
        task->started = true;
        ++running_;
        auto notifier = task->notifier;
        platform::HttpHandlers handlers;
        std::weak_ptr<void> alive = life_.tracker();
        handlers.onProgress = [notifier](uint64_t loaded, uint64_t total) {
            if (!notifier->trackProgress) return;
            notifier->dispatchEvent(std::make_shared<ui::FileDownloadEvent>(
                ui::FileDownloadEvent::FILE_DOWNLOAD_PROGRESS, notifier->remoteUrl, notifier->localFile.string(),
                std::nullopt, static_cast<std::int64_t>(loaded), static_cast<std::int64_t>(total)));
        };
        handlers.onComplete = [this, alive, task](const platform::HttpResponse& r) {
            if (alive.expired()) return;
            std::string reason;
            if (!r.completed())
                reason = std::string(platform::httpErrorName(r.error)) + ": " + r.errorText;
            else if (!r.ok())
                reason = "HTTP status " + std::to_string(r.status);
            finished(task, r.ok(), r.body, reason);
        };
        http_.send(platform::HttpRequest("GET", notifier->remoteUrl), std::move(handlers));
    }
}

void ImageMasterImpl::finished(const std::shared_ptr<FileTask>& task, bool ok, const std::string& body,
                               const std::string& reason) {
    --running_;
    byKey_.erase(task->key);
    const auto& notifier = task->notifier;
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

bool ImageMasterImpl::fileStarted(const ui::FileDownloadNotifier& notifier) const {
    auto found = byKey_.find(notifier.remoteUrl + '\n' + notifier.localFile.string());
    return found == byKey_.end() || found->second->started;
}

bool ImageMasterImpl::releaseFile(const ui::FileDownloadNotifier& notifier) {
    auto found = byKey_.find(notifier.remoteUrl + '\n' + notifier.localFile.string());
    if (found == byKey_.end() || found->second->notifier.get() != &notifier) return false;
    auto task = found->second;
    if (--task->holds > 0 || task->started) return true;
    byKey_.erase(found);
    std::erase(queued_, task);
    return true;
}

void ImageMasterImpl::cancelQueued(const std::shared_ptr<ui::FileDownloadNotifier>& notifier) {
    if (notifier) releaseFile(*notifier);
}

void ImageMasterImpl::cancelQueued(const std::shared_ptr<ui::AlbumImageDownloadNotifier>& notifier) {
    if (!notifier) return;
    for (auto& [key, task] : albumTasks_) {
        if (task.get() != notifier.get()) continue;
        auto held = task;
        held->release();
        return;
    }
}

}  // namespace mobile::service::media

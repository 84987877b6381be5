/*
 * Downloads files over HTTP with a limited number of requests at a time and reports through one
 * notifier per download. A request first joins an unfinished download of the same address and
 * file, if there is one; otherwise it is queued and startNext sends it when a slot is free. The
 * answer goes to finished, which frees the slot, writes the file, tells the listeners and starts
 * the next in the queue.
 */
#include "mobile/controller/stock/build/ImageMaster.h"

#include "common/util/logging/Log.h"
#include "mobile/controller/stock/build/DownloadEvents.h"
#include "mobile/model/domain/IDomainObjectWithImageInfo.h"
#include "mobile/util/AssetResolver.h"
#include "platform/framework/Injector.h"
#include "platform/io/FileIO.h"
#include "platform/net/HttpClient.h"

namespace mobile::controller::stock::build {

ImageMaster::ImageMaster(std::shared_ptr<util::AssetResolver> resolver, platform::HttpClient& http)
    : resolver_(std::move(resolver)), http_(http) {}

// Uses the injector's HTTP client when one is mapped, else the shared one.
ImageMaster::ImageMaster(platform::Injector& injector)
    : ImageMaster(injector.get<util::AssetResolver>(),
                  injector.tryGet<platform::HttpClient>() ? *injector.get<platform::HttpClient>()
                                                          : platform::HttpClient::shared()) {}

ImageMaster::~ImageMaster() { *alive_ = false; }

std::shared_ptr<FileDownloadNotifier> ImageMaster::downloadStockMedia(
    const model::domain::IDomainObjectWithImageInfo& item, bool trackProgress) {
    const auto url = resolver_->getRemoteUrlForStockItem(item);
    const auto file = resolver_->getLocalStockItemFile(&item);
    // Null tells the caller that nothing was started and no event will come.
    if (!url || !file) return nullptr;
    return download(*url, *file, trackProgress);
}

std::shared_ptr<FileDownloadNotifier> ImageMaster::download(const std::string& remoteUrl,
                                                            const std::filesystem::path& localFile,
                                                            bool trackProgress) {
    // Both parts identify a download: the same address saved to two files makes two downloads.
    const std::string key = remoteUrl + '\n' + localFile.string();
    if (auto found = byKey_.find(key); found != byKey_.end()) {
        // A caller who joins can switch progress events on but not off for those already
        // listening.
        found->second->trackProgress = found->second->trackProgress || trackProgress;
        return found->second;
    }
    auto notifier = std::make_shared<FileDownloadNotifier>(remoteUrl, localFile, trackProgress);
    // Entered before startNext, so that finished finds the entry whenever the answer comes.
    byKey_.emplace(key, notifier);
    queued_.push_back(notifier);
    startNext();
    return notifier;
}

void ImageMaster::startNext() {
    while (running_ < CONCURRENT_DOWNLOADS && !queued_.empty()) {
        auto notifier = queued_.front();
        queued_.pop_front();
        ++running_;
        platform::HttpHandlers handlers;
        std::weak_ptr<bool> alive = alive_;
        handlers.onProgress = [notifier](uint64_t loaded, uint64_t total) {
            if (!notifier->trackProgress) return;
            notifier->dispatchEvent(std::make_shared<FileDownloadEvent>(
                FileDownloadEvent::FILE_DOWNLOAD_PROGRESS, notifier->remoteUrl, notifier->localFile.string(),
                std::nullopt, static_cast<std::int64_t>(loaded), static_cast<std::int64_t>(total)));
        };
        handlers.onComplete = [this, alive, notifier](const platform::HttpResponse& r) {
            // The weak reference has expired once this object is gone, and a late answer then
            // stops before it touches any member.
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

void ImageMaster::finished(const std::shared_ptr<FileDownloadNotifier>& notifier, bool ok, const std::string& body,
                           const std::string& reason) {
    // The slot and the key are given back before the event goes out, so a listener that asks for
    // the same file again starts a new download and does not get the ended notifier.
    --running_;
    byKey_.erase(notifier->remoteUrl + '\n' + notifier->localFile.string());
    std::string error = reason;
    if (ok) {
        std::error_code ec;
        std::filesystem::create_directories(notifier->localFile.parent_path(), ec);
        // A failure to make the folder is not final by itself; it is reported only if the file
        // does not exist after the write.
        if (!platform::writeFileAtomically(notifier->localFile, body, &error) && error.empty())
            error = "the file could not be written";
        else if (ec && !std::filesystem::exists(notifier->localFile))
            error = "the folder could not be made";
    }
    // A good response can still fail here: if its body cannot be written, error is no longer empty
    // and the listeners hear FILE_DOWNLOAD_FAILED.
    const bool failed = !ok || !error.empty();
    notifier->dispatchEvent(std::make_shared<FileDownloadEvent>(
        failed ? FileDownloadEvent::FILE_DOWNLOAD_FAILED : FileDownloadEvent::FILE_DOWNLOADED, notifier->remoteUrl,
        notifier->localFile.string(), failed ? std::optional(error) : std::nullopt));
    startNext();
}

}  // namespace mobile::controller::stock::build

#pragma once

// What the retailer-asset commands need of the app shell and of the image
// service, which are not in this build yet: the least of each, in one place,
// to be replaced by those modules' own classes when they land.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "mobile/model/domain/RetailerAsset.h"
#include "platform/core/Event.h"
#include "platform/core/EventDispatcher.h"

namespace mobile::controller::stock {

// The splash screen's cached logo; none forgets it.
class SplashScreenController {
public:
    virtual ~SplashScreenController() = default;
    virtual void updateLogo(const std::optional<std::filesystem::path>& logoFile) = 0;
};

// How one download of the image service ended, dispatched by its notifier on
// the frame-loop thread.
class FileDownloadEvent : public platform::Event {
public:
    static constexpr const char* FILE_DOWNLOADED = "fileDownloaded";
    static constexpr const char* FILE_DOWNLOAD_FAILED = "fileDownloadFailed";

    FileDownloadEvent(std::string type, std::string remoteUrl, std::string localUrl = {}, std::string error = {})
        : Event(std::move(type)), remoteUrl(std::move(remoteUrl)), localUrl(std::move(localUrl)),
          error(std::move(error)) {}
    platform::EventPtr clone() const override { return std::make_shared<FileDownloadEvent>(*this); }

    std::string remoteUrl;
    std::string localUrl;
    std::string error;
};

// One queued download; equal downloads share one notifier.
class FileDownloadNotifier : public platform::EventDispatcher {};

// The image service's download queue, as far as retailer assets need it.
class ImageMaster {
public:
    virtual ~ImageMaster() = default;
    // Queues the download of the asset's address into its local file and
    // answers the download's notifier (the same one for an equal download
    // still queued or running).
    virtual std::shared_ptr<FileDownloadNotifier> downloadRetailerAsset(const model::domain::RetailerAsset& asset) = 0;
};

}  // namespace mobile::controller::stock

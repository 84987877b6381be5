/*
 * Events that carry the result of a download from the code that fetches to its listeners. The base
 * holds both addresses and the error, and the two derived events add byte counts or the album
 * image. Listeners tell outcomes apart by the event type string.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Event.h"

namespace mobile::model::domain {
class AlbumImage;
}

namespace mobile::ui {

// A file download's outcome: where from, where to, and the reason when it
// failed (none on success).
class AbstractDownloadEvent : public platform::Event {
public:
    // Nothing here ties type to error: whoever makes a failure event must pass both the failure
    // type and the reason.
    AbstractDownloadEvent(std::string type, std::string remoteUrl, std::string localUrl,
                          std::optional<std::string> error = std::nullopt)
        : Event(std::move(type)), remoteUrl(std::move(remoteUrl)), localUrl(std::move(localUrl)), error(std::move(error)) {}

    std::string remoteUrl;
    std::string localUrl;
    // Unset means no error was given, which differs from an empty text.
    std::optional<std::string> error;
};

class FileDownloadEvent : public AbstractDownloadEvent {
public:
    static constexpr const char* FILE_DOWNLOADED = "fileDownloaded";
    static constexpr const char* FILE_DOWNLOAD_FAILED = "fileDownloadFailed";
    static constexpr const char* FILE_DOWNLOAD_PROGRESS = "fileDownloadProgress";

    // notWritten is no parameter: it starts false and has to be set on the finished event.
    FileDownloadEvent(std::string type, std::string remoteUrl, std::string localUrl,
                      std::optional<std::string> error = std::nullopt, std::int64_t bytesDownloaded = 0,
                      std::int64_t bytesTotal = 0)
        : AbstractDownloadEvent(std::move(type), std::move(remoteUrl), std::move(localUrl), std::move(error)),
          bytesDownloaded(bytesDownloaded),
          bytesTotal(bytesTotal) {}
    // Copies the full derived event, so the byte counts and notWritten survive.
    platform::EventPtr clone() const override { return std::make_shared<FileDownloadEvent>(*this); }

    // Both counts stay 0 when the sender gives none, so check bytesTotal before dividing by it.
    std::int64_t bytesDownloaded;
    std::int64_t bytesTotal;
    // A failure of the local side: the file arrived but could not be written.
    bool notWritten = false;
};

// The album-image downloads of the media services report with this one.
class AlbumImageEvent : public AbstractDownloadEvent {
public:
    static constexpr const char* ALBUM_IMAGE_MEDIA_DOWNLOADED = "albumImageMediaDownloaded";
    static constexpr const char* ALBUM_IMAGE_MEDIA_DOWNLOAD_FAILED = "albumImageMediaDownloadFailed";

    AlbumImageEvent(std::string type, std::string remoteUrl, std::string localUrl,
                    std::shared_ptr<model::domain::AlbumImage> image, std::optional<std::string> error = std::nullopt)
        : AbstractDownloadEvent(std::move(type), std::move(remoteUrl), std::move(localUrl), std::move(error)),
          image(std::move(image)) {}
    platform::EventPtr clone() const override { return std::make_shared<AlbumImageEvent>(*this); }

    // Shared, not copied: a clone points to the same image object.
    std::shared_ptr<model::domain::AlbumImage> image;
};

}  // namespace mobile::ui

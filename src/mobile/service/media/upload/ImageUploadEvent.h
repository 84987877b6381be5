#pragma once

#include <memory>
#include <optional>
#include <string>

#include "mobile/model/transient/ImageUpload.h"
#include "platform/core/Event.h"

namespace mobile::service::media {

// What the upload services report, on the shared bus (the upload service)
// or on an uploader itself ("imageUploadComplete", "imageUploadFailure").
// `queue` is the queue's name (none for the connection report and the photo
// transfer's uploads), `error` "" when not given.
class ImageUploadEvent : public platform::Event {
public:
    static constexpr const char* IMAGE_UPLOAD_START = "imageUploadStart";
    static constexpr const char* IMAGE_UPLOAD_COMPLETE = "imageUploadComplete";
    static constexpr const char* IMAGE_UPLOAD_INCOMPLETE = "imageUploadIncomplete";
    static constexpr const char* IMAGE_UPLOAD_FAILURE = "imageUploadFailure";
    static constexpr const char* IMAGE_UPLOAD_QUEUE_COMPLETE = "imageUploadQueueComplete";
    static constexpr const char* IMAGE_UPLOAD_QUEUE_FAILURE = "imageUploadQueueFailure";
    static constexpr const char* IMAGE_UPLOAD_CONNECTION_LOST = "imageUploadConnectionLost";
    static constexpr const char* IMAGE_UPLOAD_CANCELLED = "imageUploadCancelled";
    static constexpr const char* ERROR_SESSION_TIMEOUT = "SESSION_TIMEOUT";

    explicit ImageUploadEvent(std::string type, std::optional<std::string> queue = std::nullopt,
                              model::transient::ImageUploadPtr upload = nullptr, std::string error = "")
        : Event(std::move(type)), queue(std::move(queue)), upload(std::move(upload)), error(std::move(error)) {}
    platform::EventPtr clone() const override { return std::make_shared<ImageUploadEvent>(*this); }

    std::optional<std::string> queue;
    model::transient::ImageUploadPtr upload;
    std::string error;
};

// The queues upload control creates, in this order (also their priority):
// "order" (the cart's device photos; no destination album; to the kiosk in
// the BYOD mode; stops on complete) and "online" (photos for chosen online
// albums; standard mode only).
struct UploadQueueName {
    static constexpr const char* ORDER = "order";
    static constexpr const char* ONLINE = "online";
};

}  // namespace mobile::service::media

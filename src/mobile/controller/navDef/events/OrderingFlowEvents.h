#pragma once

// The events the cart, checkout and uploads flows exchange with the photo
// sources (16), the upload control (18) and the store connection check
// (22), declared here so that the flows do not build on those modules.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mobile/model/events/SocialAsyncEvent.h"
#include "mobile/model/transient/ImageUpload.h"
#include "platform/core/Event.h"

namespace mobile::controller::navDef::events {

// "checkCartAuth" (with the photo sources' other requests, beside the
// session models): onComplete(true) when checkout may go on. Always answered.
using SocialAsyncEvent = model::events::SocialAsyncEvent;

// A queue action asked of the upload control, for the named queue ("order"
// or "online"): "uploadQueueStartRequest" (the queue holds exactly
// `images`), "uploadQueuePauseRequest", "uploadQueueResumeRequest" and
// "uploadQueueRetryRequest" (the failed uploads start again).
class UploadQueueRequestEvent : public platform::Event {
public:
    static constexpr const char* UPLOAD_QUEUE_START_REQUEST = "uploadQueueStartRequest";
    static constexpr const char* UPLOAD_QUEUE_PAUSE_REQUEST = "uploadQueuePauseRequest";
    static constexpr const char* UPLOAD_QUEUE_RESUME_REQUEST = "uploadQueueResumeRequest";
    static constexpr const char* UPLOAD_QUEUE_RETRY_REQUEST = "uploadQueueRetryRequest";
    static constexpr const char* ORDER_QUEUE = "order";
    static constexpr const char* ONLINE_QUEUE = "online";
    UploadQueueRequestEvent(std::string type, std::string queueName,
                            std::vector<model::transient::ImageUploadPtr> images = {})
        : Event(std::move(type)), queueName(std::move(queueName)), images(std::move(images)) {}
    platform::EventPtr clone() const override { return std::make_shared<UploadQueueRequestEvent>(*this); }
    const std::string queueName;
    const std::vector<model::transient::ImageUploadPtr> images;
};

// The store check before checkout: "checkStoreConnection" asks for it and
// is answered by "connectionCheckComplete" or "connectionCheckFailed" (the
// standard mode completes at once).
class LocalConnectionEvent : public platform::Event {
public:
    static constexpr const char* CHECK_STORE_CONNECTION = "checkStoreConnection";
    static constexpr const char* CONNECTION_CHECK_COMPLETE = "connectionCheckComplete";
    static constexpr const char* CONNECTION_CHECK_FAILED = "connectionCheckFailed";
    explicit LocalConnectionEvent(std::string type) : Event(std::move(type)) {}
    platform::EventPtr clone() const override { return std::make_shared<LocalConnectionEvent>(*this); }
};

}  // namespace mobile::controller::navDef::events

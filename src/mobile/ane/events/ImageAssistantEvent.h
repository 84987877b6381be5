#pragma once

#include "mobile/ane/DevicePhoto.h"
#include "platform/core/Event.h"

namespace mobile::ane::events {

// A reply of the image assistant; the type texts equal the constant names.
class ImageAssistantEvent : public platform::Event {
public:
    static constexpr const char* DEVICE_ALBUMS_READY = "DEVICE_ALBUMS_READY";
    static constexpr const char* ALBUM_THUMBNAIL_READY = "ALBUM_THUMBNAIL_READY";
    static constexpr const char* THUMBNAIL_IMAGE_READY = "THUMBNAIL_IMAGE_READY";
    static constexpr const char* DESIGN_IMAGE_READY = "DESIGN_IMAGE_READY";
    static constexpr const char* UPLOAD_IMAGE_READY = "UPLOAD_IMAGE_READY";
    static constexpr const char* IMAGE_RESIZING_COMPLETE = "IMAGE_RESIZING_COMPLETE";
    static constexpr const char* IMAGES_AUTH_REQUEST_COMPLETE = "IMAGES_AUTH_REQUEST_COMPLETE";
    static constexpr const char* URLS_CONVERSION_COMPLETE = "URLS_CONVERSION_COMPLETE";
    static constexpr const char* IMAGES_ACCESS_ERROR = "IMAGES_ACCESS_ERROR";

    explicit ImageAssistantEvent(std::string type, ImageAssistantResultPtr result = nullptr)
        : Event(std::move(type)), result(std::move(result)) {}

    ImageAssistantResultPtr result;  // nullptr for IMAGES_ACCESS_ERROR
    // "DEVICE_ALBUMS_READY" that answers no request: the native side reloaded
    // the albums by itself because the photo library changed.
    bool announced = false;

    std::shared_ptr<platform::Event> clone() const override {
        return std::make_shared<ImageAssistantEvent>(*this);
    }
};

}  // namespace mobile::ane::events

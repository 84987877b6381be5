#pragma once

#include <string>

#include "mobile/model/events/AccountEvent.h"
#include "platform/core/Event.h"

namespace mobile::controller::data::media {

// A request for the device's albums; the callback (optional) hears whether
// an album list was received.
class DeviceAlbumEvent : public platform::Event, public model::events::AsyncEvent {
public:
    static constexpr const char* DEVICE_ALBUMS_REQUIRED = "deviceAlbumsRequired";
    static constexpr const char* ALL_PHOTOS_REQUIRED = "allPhotosAlbumsRequired";

    explicit DeviceAlbumEvent(std::string type, Completion onComplete = {})
        : Event(std::move(type)), onComplete_(std::move(onComplete)) {}
    const Completion& onComplete() const override { return onComplete_; }
    platform::EventPtr clone() const override { return std::make_shared<DeviceAlbumEvent>(*this); }

private:
    Completion onComplete_;
};

}  // namespace mobile::controller::data::media

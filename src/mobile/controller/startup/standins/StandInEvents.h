#pragma once

// Events of subsystems that are not in this build yet, with only the types
// the start-up chain dispatches or waits for. Each is replaced by its
// subsystem's own class when that lands.

#include <memory>
#include <string>

#include "platform/core/Event.h"

namespace mobile::controller::startup::standins {

// Subsystem 16 (photo sources): the device albums are wanted.
class DeviceAlbumEvent : public platform::Event {
public:
    static constexpr const char* DEVICE_ALBUMS_REQUIRED = "deviceAlbumsRequired";
    static constexpr const char* ALL_PHOTOS_ALBUMS_REQUIRED = "allPhotosAlbumsRequired";
    explicit DeviceAlbumEvent(std::string type) : Event(std::move(type)) {}
    platform::EventPtr clone() const override { return std::make_shared<DeviceAlbumEvent>(*this); }
};

}  // namespace mobile::controller::startup::standins

/*
 * Carries the location manager's news to listeners: position updates, refusals, marker choices and
 * map closing. The type text tells which, and decides what data holds and whether location is set.
 */
#pragma once

#include <memory>

#include "mobile/ane/location/Coordinate.h"
#include "platform/core/Event.h"
#include "platform/core/Value.h"

namespace mobile::ane::events {

class LocationManagerEvent : public platform::Event {
public:
    static constexpr const char* LOCATION_SERVICES_DISABLED = "LocationManager.ServicesDisabled";
    static constexpr const char* LOCATION_SERVICES_DENIED = "LocationManager.ServicesDenied";
    static constexpr const char* LOCATION_UPDATE_COMPLETE = "LocationManager.LocationUpdateComplete";
    static constexpr const char* LOCATION_UPDATE_FAILED = "LocationManager.LocationUpdateFailed";
    static constexpr const char* ANNOTATION_SELECTED = "LocationManager.AnnotationSelected";
    static constexpr const char* MAP_DISMISSED = "LocationManager.MapDismissed";

    LocationManagerEvent(std::string type, platform::Value data,
                         std::shared_ptr<location::Coordinate> location = nullptr)
        : Event(std::move(type)), data(std::move(data)), location(std::move(location)) {}

    // As received; the marker's tag for ANNOTATION_SELECTED.
    platform::Value data;
    // For LOCATION_UPDATE_COMPLETE: the manager's own location object.
    std::shared_ptr<location::Coordinate> location;

    // The copy points to the same Coordinate, which the manager overwrites at each update, so an
    // event kept for later shows the newest position there. A position update's data holds the
    // numbers of its own update.
    std::shared_ptr<platform::Event> clone() const override {
        return std::make_shared<LocationManagerEvent>(*this);
    }
};

}  // namespace mobile::ane::events

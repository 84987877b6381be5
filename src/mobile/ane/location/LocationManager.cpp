/*
 * Relays the device's position and drives a native map. updateLocation leads through the
 * permission request, where one is needed, to a single native init; until that has happened
 * loadMap sends nothing. Answers arrive at handleStatus, which checks them and dispatches
 * LocationManagerEvent. loadMap records the markers' tags in list order, and showAnnotationInfo
 * and the selection status depend on that record until unloadMap clears it.
 */
#include "mobile/ane/location/LocationManager.h"

#include <cmath>
#include <stdexcept>

#include "mobile/ane/CorvaneExtension.h"
#include "mobile/ane/NativeAssetLibrary.h"
#include "mobile/ane/events/LocationManagerEvent.h"
#include "platform/core/Diagnostics.h"
#include "platform/native/NativeRuntime.h"

namespace mobile::ane::location {

using events::LocationManagerEvent;
using platform::NativeRuntime;

namespace {
// An empty arrow path and an absent annotation list both become native null; a present list
// without markers stays an empty array.
NativeValue toNative(const MapConfig& c) {
    auto o = NativeValue::object({{"x", c.x},
                                  {"y", c.y},
                                  {"width", c.width},
                                  {"height", c.height},
                                  {"closeButtonX", c.closeButtonX},
                                  {"closeButtonY", c.closeButtonY},
                                  {"closeButtonWidth", c.closeButtonWidth},
                                  {"closeButtonHeight", c.closeButtonHeight}});
    o.set("assetMapArrow", c.assetMapArrow.empty() ? NativeValue::null() : NativeValue(c.assetMapArrow));
    if (c.hasAnnotations) {
        auto list = NativeValue::array();
        // Keep the order of the list: a selection comes back as an index into it.
        for (auto& a : c.annotations) {
            list.push(NativeValue::object({{"latitude", a.latitude},
                                           {"longitude", a.longitude},
                                           {"tag", a.tag},
                                           {"title", a.title},
                                           {"snippet", a.snippet}}));
        }
        o.set("annotations", list);
    } else {
        o.set("annotations", NativeValue::null());
    }
    return o;
}
}  // namespace

LocationManager::LocationManager() : ExtensionContextInterface(CONTEXT_TYPE) {}

void LocationManager::updateLocation() {
    // Off the phone a fixed position takes the same path as a native reply, and handleStatus runs
    // before this method returns.
    if (!CorvaneExtension::isRunningOnPhone()) {
        handleStatus(LocationManagerEvent::LOCATION_UPDATE_COMPLETE,
                     NativeValue::object({{"lat", DESKTOP_LATITUDE}, {"long", DESKTOP_LONGITUDE}}));
        return;
    }
    if (inited_) {
        call("updateLocation");
        return;
    }
    // iOS skips the permission check here and goes straight to the native init.
    initialise(!CorvaneExtension::isIOS());
}

void LocationManager::initialise(bool checkPermission) {
    if (checkPermission) {
        auto& runtime = NativeRuntime::current();
        if (runtime.permissionStatus(NativeRuntime::PERMISSION_LOCATION) !=
            NativeRuntime::STATUS_GRANTED) {
            // Repeated calls during an open request add no second one; the one answer serves them
            // all.
            if (permissionPending_) return;
            permissionPending_ = true;
            std::weak_ptr<void> alive = tracker();
            runtime.requestPermission(NativeRuntime::PERMISSION_LOCATION,
                                      [this, alive](const std::string& status) {
                                          // Tested before any member is touched, since the answer
                                          // may come after the manager is gone.
                                          if (alive.expired()) return;
                                          permissionPending_ = false;
                                          if (status == NativeRuntime::STATUS_GRANTED) {
                                              initialise(false);
                                          } else {
                                              // inited_ stays false after a refusal, so the next
                                              // updateLocation checks the permission again.
                                              dispatch<LocationManagerEvent>(
                                                  LocationManagerEvent::LOCATION_SERVICES_DENIED,
                                                  NativeValue::null());
                                          }
                                      });
            return;
        }
    }
    inited_ = true;
    call("init");
    call("updateLocation");
}

void LocationManager::loadMap(MapConfig mapConfig) {
    if (hasMap_) throw std::logic_error("Unload current map before loading a new one");
    // Ignored without an error before init; hasMap_ stays false, so the call can be repeated
    // later.
    if (!inited_) return;
    hasMap_ = true;
    if (mapConfig.hasAnnotations) {
        tags_.emplace();
        for (auto& a : mapConfig.annotations) tags_->push_back(a.tag);
    } else {
        tags_.reset();
    }
    // Overwrites what the caller set; the configuration was taken by value, so the caller's own
    // copy is unchanged.
    mapConfig.assetMapArrow = NativeAssetLibrary::getPathForPackagedAsset("map_arrow.png").value_or("");
    call("loadMap", toNative(mapConfig));
}

void LocationManager::showAnnotationInfo(int annotationTag) {
    if (!hasMap_ || !tags_) return;
    // Unknown tags are ignored, and a tag used by several markers still causes one call.
    for (int t : *tags_) {
        if (t == annotationTag) {
            call("showAnnotationInfo", annotationTag);
            return;
        }
    }
}

// Also needed after MAP_DISMISSED, which is just passed on and leaves hasMap_ set; without it the
// next loadMap throws.
void LocationManager::unloadMap() {
    if (!hasMap_) return;
    hasMap_ = false;
    tags_.reset();
    call("unloadMap");
}

void LocationManager::handleStatus(const std::string& eventType, const NativeValue& data) {
    if (eventType == LocationManagerEvent::ANNOTATION_SELECTED) {
        auto index = data.get("index");
        // A missing or non-numeric index becomes -1 and is refused below, as is a fraction such as
        // 1.5.
        double i = index.isNumber() ? index.asDouble() : -1;
        if (!tags_ || i < 0 || i >= static_cast<double>(tags_->size()) ||
            i != static_cast<long long>(i)) {
            platform::warn("LocationManager", "Selection of no known marker dropped: " +
                                                  (data.isNullish() ? std::string("no data")
                                                                    : data.toJsonText()));
            return;
        }
        // Listeners get the tag, not the index: with tags 40, 7 and 12, index 1 gives 7.
        dispatch<LocationManagerEvent>(eventType, NativeValue((*tags_)[static_cast<size_t>(i)]));
        return;
    }
    if (eventType == LocationManagerEvent::LOCATION_UPDATE_COMPLETE) {
        double lat = data.get("lat").toNumber(), lon = data.get("long").toNumber();
        if (!std::isfinite(lat) || !std::isfinite(lon)) {
            // A position that is not one would sort every store as unreachable.
            platform::warn("LocationManager", "Location update without a position dropped");
            return;
        }
        // One object is reused for all updates, so holders of the pointer see each new position;
        // the data object is built anew each time.
        if (!location_) location_ = std::make_shared<Coordinate>();
        location_->latitude = lat;
        location_->longitude = lon;
        dispatch<LocationManagerEvent>(
            eventType, NativeValue::object({{"latitude", location_->latitude},
                                            {"longitude", location_->longitude}}),
            location_);
        return;
    }
    if (eventType == LocationManagerEvent::LOCATION_UPDATE_FAILED ||
        eventType == LocationManagerEvent::LOCATION_SERVICES_DISABLED ||
        eventType == LocationManagerEvent::LOCATION_SERVICES_DENIED ||
        eventType == LocationManagerEvent::MAP_DISMISSED) {
        dispatch<LocationManagerEvent>(eventType, data);
        return;
    }
    // Statuses not listed above never reach listeners, so a new native status needs its own case
    // here.
    platform::warn("LocationManager", "Unknown status dropped: " + eventType);
}

}  // namespace mobile::ane::location

#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "mobile/ane/ExtensionContextInterface.h"
#include "mobile/ane/location/Coordinate.h"

namespace mobile::ane::location {

// Facade of the "LocationManager" context: the device's position (with the
// runtime's location permission first, except on iOS) and a native map with
// store markers.
class LocationManager : public ExtensionContextInterface {
public:
    static constexpr const char* CONTEXT_TYPE = "LocationManager";
    static constexpr double DESKTOP_LATITUDE = -33.8708011;
    static constexpr double DESKTOP_LONGITUDE = 151.1976658;

    LocationManager();

    void updateLocation();
    void loadMap(MapConfig mapConfig);
    void showAnnotationInfo(int annotationTag);
    void unloadMap();

    // Nullptr until the first update; later updates change the same object.
    std::shared_ptr<Coordinate> location() const { return location_; }
    bool hasMap() const { return hasMap_; }

protected:
    void handleStatus(const std::string& eventType, const NativeValue& data) override;

private:
    void initialise(bool checkPermission);

    std::shared_ptr<Coordinate> location_;
    std::optional<std::vector<int>> tags_;
    bool hasMap_ = false;
    bool inited_ = false;
    bool permissionPending_ = false;
};

}  // namespace mobile::ane::location

namespace mobile::ane {
using location::LocationManager;
}

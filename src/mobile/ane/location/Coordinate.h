#pragma once

#include <string>
#include <vector>

namespace mobile::ane::location {

// A position in decimal degrees.
struct Coordinate {
    double latitude = 0;
    double longitude = 0;

    // Great-circle (haversine) distance in kilometres on a sphere of 6371 km.
    static double getDistance(double lat1, double lon1, double lat2, double lon2);
};

// A marker of the native map.
struct MapAnnotation final : Coordinate {
    int tag = 0;
    std::string title;
    std::string snippet;
};

// The native map's frame, its close button and markers, read by name on the
// native side.
struct MapConfig {
    int x = 0, y = 0, width = 0, height = 0;
    int closeButtonX = 0, closeButtonY = 0, closeButtonWidth = 0, closeButtonHeight = 0;
    std::string assetMapArrow;  // filled by loadMap; empty when the file is absent
    bool hasAnnotations = true;  // false: the configuration has no annotation list
    std::vector<MapAnnotation> annotations;
};

}  // namespace mobile::ane::location

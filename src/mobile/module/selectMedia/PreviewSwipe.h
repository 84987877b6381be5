#pragma once

#include <optional>

namespace mobile::module::selectMedia {

// How the image preview answers a drag of its swipe area: an offset under
// the dead zone (1.5 mm) is no movement; released beyond a quarter of the
// area's width it goes to the neighbour in the drag's direction (to the
// right the previous photo, to the left the next), sliding out over 0.35 s
// times the part of the width still to travel; otherwise, or without such a
// neighbour, it springs back over 0.2 s.
struct PreviewSwipe {
    static constexpr double DEAD_ZONE_MM = 1.5;
    static constexpr double SLIDE_OUT_SECONDS = 0.35;
    static constexpr double SPRING_BACK_SECONDS = 0.2;

    struct Outcome {
        std::optional<int> nextIndex;  // none: back to the current photo
        double targetX = 0;            // where the area slides to
        double seconds = 0;
    };

    static bool isMoving(double offsetPx, double deadZonePx) { return offsetPx >= deadZonePx || -offsetPx >= deadZonePx; }
    // `neighbourExists` tells whether the grid has an image at that index.
    template <class Exists>
    static Outcome released(double offsetPx, double widthPx, int index, Exists neighbourExists) {
        const double distance = offsetPx < 0 ? -offsetPx : offsetPx;
        if (widthPx > 0 && distance > widthPx / 4) {
            const int neighbour = offsetPx > 0 ? index - 1 : index + 1;
            if (neighbour >= 0 && neighbourExists(neighbour)) {
                const double target = offsetPx > 0 ? widthPx : -widthPx;
                return {neighbour, target, SLIDE_OUT_SECONDS * (widthPx - distance) / widthPx};
            }
        }
        return {std::nullopt, 0, SPRING_BACK_SECONDS};
    }
};

}  // namespace mobile::module::selectMedia

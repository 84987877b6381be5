#pragma once

#include <optional>

#include "common/geometry/Dimensions.h"

namespace mobile::util::system {

// The pixel size in which product icons are requested from the backend.
class ImageSizeCalculator {
public:
    ImageSizeCalculator() = delete;
    // 200 x 260 on phone and tablet screens; none while the size class is unknown.
    static std::optional<common::geometry::Dimensions> productIconSize();
};

}  // namespace mobile::util::system

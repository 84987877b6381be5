#pragma once

#include <cstdint>
#include <memory>

#include "common/geometry/Dimensions.h"

namespace mobile::model {

// The box an upload is reduced to before it goes to the server (an injected
// singleton). 0 x 0 means uploads are not reduced. An upload takes the box
// current when it is made; update() replaces the held box, never changes it,
// so uploads made earlier keep theirs.
class UploadSettings {
public:
    static constexpr int32_t DEFAULT_MAXIMUM = 4000;

    std::shared_ptr<const common::geometry::Dimensions> maximumDimensionsForServer() const { return maximum_; }

    // From the settings' high-resolution dimension: below 0 counts as 0; the
    // same size as now keeps the held box.
    void update(int32_t maximumSize) {
        const int32_t size = maximumSize < 0 ? 0 : maximumSize;
        if (maximum_->width() == size) return;
        maximum_ = std::make_shared<const common::geometry::Dimensions>(size, size);
    }

private:
    std::shared_ptr<const common::geometry::Dimensions> maximum_ =
        std::make_shared<const common::geometry::Dimensions>(DEFAULT_MAXIMUM, DEFAULT_MAXIMUM);
};

}  // namespace mobile::model

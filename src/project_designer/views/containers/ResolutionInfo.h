#pragma once

#include <cstdint>

namespace project_designer::views::containers {

// Output resolution of a product family and its two warning thresholds (dpi).
class ResolutionInfo {
public:
    ResolutionInfo(int32_t dpi, int32_t level1_dpi, int32_t level2_dpi)
        : dpi_(dpi), level1_dpi_(level1_dpi), level2_dpi_(level2_dpi) {}

    int32_t dpi() const { return dpi_; }
    // Below this effective resolution a photo draws a warning.
    int32_t level1_dpi() const { return level1_dpi_; }
    // Below this one the warning is severe.
    int32_t level2_dpi() const { return level2_dpi_; }

private:
    int32_t dpi_;
    int32_t level1_dpi_;
    int32_t level2_dpi_;
};

}  // namespace project_designer::views::containers

/*
 * Resizes a size in proportion to another one.
 */
#include "project_designer/views/containers/SizeVO.h"

#include <algorithm>

namespace project_designer::views::containers {

// Both own sides must be non-zero, as they are divisors. For 200 x 100 and maxDim 100 x 100 the
// ratios are 0.5 and 1: minSide gives 100 x 50, otherwise it stays 200 x 100.
void SizeVO::fit(const SizeVO& maxDim, bool minSide) {
    const double rw = maxDim.width_ / width_;
    const double rh = maxDim.height_ / height_;
    const double factor = minSide ? std::min(rw, rh) : std::max(rw, rh);
    width_ *= factor;
    height_ *= factor;
}

}  // namespace project_designer::views::containers

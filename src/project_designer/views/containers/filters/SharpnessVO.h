#pragma once

#include <array>

#include "project_designer/views/containers/filters/FilterVO.h"

namespace project_designer::views::containers::filters {

// Sharpening by a 3 x 3 convolution.
class SharpnessVO : public BitmapFilterVO {
public:
    static constexpr const char* TYPE = "sharpness";

    SharpnessVO() : BitmapFilterVO(TYPE, false) {}
    explicit SharpnessVO(double s) : SharpnessVO() { sharpness = s; }

    double sharpness = 0;

    double value() const override { return sharpness; }

    // Kernel 0,-1,0 / -1,c,-1 / 0,-1,0 with c = round(10 - s) and the divisor
    // round(6 - s) (halves upward); the weights add up to the divisor.
    std::array<double, 9> kernel() const;
    double divisor() const;

    // The convolution: no bias, alpha kept, edge pixels repeated.
    platform::BitmapFilterPtr getFilter() const override;

protected:
    std::vector<std::pair<std::string, std::string>> namedValues() const override;
    bool setNamedValue(const std::string& name, double value) override;
    FilterVOPtr copy() const override;
};

}  // namespace project_designer::views::containers::filters

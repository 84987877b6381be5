#pragma once

#include "project_designer/views/containers/filters/FilterVO.h"

namespace project_designer::views::containers::filters {

// The part of the photo that shows in the holder, in the photo's pixels.
class CropVO : public FilterVO {
public:
    static constexpr const char* TYPE = "crop";

    CropVO() : FilterVO(TYPE, false) {}
    CropVO(double x, double y, double w, double h) : FilterVO(TYPE, false), x(x), y(y), w(w), h(h) {}

    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;

protected:
    // Written as the nearest whole numbers, halves upward.
    std::vector<std::pair<std::string, std::string>> namedValues() const override;
    bool setNamedValue(const std::string& name, double value) override;
    FilterVOPtr copy() const override;
};

using CropVOPtr = std::shared_ptr<CropVO>;

}  // namespace project_designer::views::containers::filters

#pragma once

#include "project_designer/views/containers/filters/FilterVO.h"

namespace project_designer::views::containers::filters {

// A colour correction with one value per channel (the base of brightness and
// contrast; never stored by itself).
class ColorFilterVO : public ColorMatrixFilterVO {
public:
    double red = 0;
    double green = 0;
    double blue = 0;

    double value() const override { return red; }

protected:
    using ColorMatrixFilterVO::ColorMatrixFilterVO;
    std::vector<std::pair<std::string, std::string>> namedValues() const override;
    bool setNamedValue(const std::string& name, double value) override;
    void copyChannels(ColorFilterVO& target) const;
};

// An offset added to each channel, in colour units of 0 to 255.
class BrightnessVO : public ColorFilterVO {
public:
    static constexpr const char* TYPE = "brightness";

    BrightnessVO() : ColorFilterVO(TYPE, false) {}
    BrightnessVO(double r, double g, double b) : BrightnessVO() { red = r, green = g, blue = b; }

    bool applyFilter(utils::ImageFilters& builder) const override;

protected:
    FilterVOPtr copy() const override;
};

// A contrast change per channel around mid-grey; 0 leaves the picture alone.
class ContrastVO : public ColorFilterVO {
public:
    static constexpr const char* TYPE = "contrast";

    ContrastVO() : ColorFilterVO(TYPE, false) {}
    ContrastVO(double r, double g, double b) : ContrastVO() { red = r, green = g, blue = b; }

    bool applyFilter(utils::ImageFilters& builder) const override;

protected:
    FilterVOPtr copy() const override;
};

}  // namespace project_designer::views::containers::filters

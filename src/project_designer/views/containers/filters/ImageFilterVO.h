#pragma once

#include "project_designer/views/containers/filters/FilterVO.h"

namespace project_designer::views::containers::filters {

// The two colour effects, greyscale and sepia; one shared value each.
class ImageFilterVO : public ColorMatrixFilterVO {
public:
    static constexpr const char* TYPE_GREYSCALE = "greyscale";
    static constexpr const char* TYPE_SEPIA = "sepia";

    static const std::shared_ptr<ImageFilterVO>& GREYSCALE();
    static const std::shared_ptr<ImageFilterVO>& SEPIA();

    // Always fails: both shared values already exist.
    explicit ImageFilterVO(const std::string& type);

    bool applyFilter(utils::ImageFilters& builder) const override;

protected:
    std::vector<std::pair<std::string, std::string>> namedValues() const override;

private:
    struct Token {};
    ImageFilterVO(Token, const char* type) : ColorMatrixFilterVO(type, true) {}
};

}  // namespace project_designer::views::containers::filters

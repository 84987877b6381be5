#pragma once

#include "project_designer/views/containers/filters/FilterVO.h"

namespace project_designer::views::containers::filters {

// The photo is fitted whole inside its holder instead of filling it. There is
// one shared value, FILTER().
class AutoFitVO : public FilterVO {
public:
    static constexpr const char* TYPE = "auto-fit";

    static const std::shared_ptr<AutoFitVO>& FILTER();

    // Always fails: the shared value already exists.
    AutoFitVO();

private:
    struct Token {};
    explicit AutoFitVO(Token) : FilterVO(TYPE, true) {}
};

}  // namespace project_designer::views::containers::filters

#pragma once

#include <memory>

namespace project_designer::views::containers {

class PageVO;

// The validation result of one page: a bit set of the flags below and the page.
class PageStatusVO {
public:
    static constexpr int STATUS_VALID = 0;
    static constexpr int STATUS_MISSING_IMAGE = 1;
    static constexpr int STATUS_MISSING_TEXT = 2;
    static constexpr int STATUS_LOW_RESOLUTION_IMAGES = 4;
    static constexpr int STATUS_NOT_PREVIEWED = 8;

    PageStatusVO() = default;
    PageStatusVO(std::shared_ptr<PageVO> page, int status) : page(std::move(page)), status(status) {}

    std::shared_ptr<PageVO> page;
    int status = STATUS_VALID;
};

}  // namespace project_designer::views::containers

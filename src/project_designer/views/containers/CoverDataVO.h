#pragma once

#include <memory>
#include <string>

#include "project_designer/views/containers/BookPageVO.h"

namespace project_designer::views::containers {

class CoverDataVO;
using CoverDataVOPtr = std::shared_ptr<CoverDataVO>;

// A cover side of a photo book: the outer cover, or (with a behind page) the
// inner side of a cover.
class CoverDataVO : public BookPageVO {
public:
    static constexpr const char* HOLE_TYPE_CUT_OUT = "CUT_OUT";
    static constexpr const char* HOLE_TYPE_WINDOW = "WINDOW";
    // Opacity of a window cover's background, so the page behind shows through.
    static constexpr double WINDOW_BACKGROUND_ALPHA = 0.8;

    CoverDataVO(double width, double height) : BookPageVO(width, height) {}

    const std::string& holeType() const { return holeType_; }
    void setHoleType(std::string value) { holeType_ = std::move(value); }
    // Where the book block lies behind an inner cover side; none on an outer cover.
    const BookPageVOPtr& behindPage() const { return behindPage_; }
    void setBehindPage(BookPageVOPtr value) { behindPage_ = std::move(value); }

    bool isCover() const override { return behindPage_ == nullptr; }
    bool isBehindCover() const override { return behindPage_ != nullptr; }
    // Rescales the side as a book page, then its behind page.
    void rescalePage(double scale) override;

protected:
    PageVOPtr createInstance() const override;
    void copyData(PageVO& clone, bool cloneHolders) const override;

private:
    std::string holeType_;
    BookPageVOPtr behindPage_;
};

}  // namespace project_designer::views::containers

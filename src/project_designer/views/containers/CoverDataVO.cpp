/*
 * Extends book-page rescaling and cloning to a cover's hole type and behind page.
 */
#include "project_designer/views/containers/CoverDataVO.h"

namespace project_designer::views::containers {

void CoverDataVO::rescalePage(double scale) {
    BookPageVO::rescalePage(scale);
    if (behindPage_) behindPage_->rescalePage(scale);
}

PageVOPtr CoverDataVO::createInstance() const {
    return std::make_shared<CoverDataVO>(width_, height_);
}

void CoverDataVO::copyData(PageVO& clone, bool cloneHolders) const {
    // The book-page settings come along too.
    BookPageVO::copyData(clone, cloneHolders);
    auto& cover = static_cast<CoverDataVO&>(clone);
    cover.holeType_ = holeType_;
    // Copies the pointer, not the page: clone and original share one behind page, so rescaling
    // either cover rescales it for both.
    cover.behindPage_ = behindPage_;
}

}  // namespace project_designer::views::containers

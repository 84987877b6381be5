/*
 * Adds the book-specific fields to the scaling and cloning done by PageVO, where createInstance
 * supplies the empty page and copyData fills it.
 */
#include "project_designer/views/containers/BookPageVO.h"

namespace project_designer::views::containers {

// Index 0 is right, 1 left, 2 right.
std::string BookPageVO::position() const { return index() % 2 == 0 ? RIGHT : LEFT; }

void BookPageVO::rescalePage(double scale) {
    if (holePos_) {
        // A new rectangle, so that clones sharing the old one are not scaled twice.
        holePos_ = std::make_shared<platform::Rectangle>(holePos_->x * scale, holePos_->y * scale,
                                                         holePos_->width * scale,
                                                         holePos_->height * scale);
    }
    PageVO::rescalePage(scale);
}

PageVOPtr BookPageVO::createInstance() const { return std::make_shared<BookPageVO>(width_, height_); }

void BookPageVO::copyData(PageVO& clone, bool cloneHolders) const {
    PageVO::copyData(clone, cloneHolders);
    // The cast is unchecked, so a subclass's createInstance must return a BookPageVO or a type
    // derived from it.
    auto& page = static_cast<BookPageVO&>(clone);
    page.bgColor_ = bgColor_;
    page.stiff_ = stiff_;
    page.holeVisible_ = holeVisible_;
    page.holeAspect_ = holeAspect_;
    page.label_ = label_;
    page.holePos_ = holePos_;
    // The clone refers to the same glued page as the original, not to a copy of it.
    page.stickPageVO_ = stickPageVO_;
}

}  // namespace project_designer::views::containers

/*
 * Extends a page with a position on a scene and optional wrap bands. Not-a-number marks a position
 * or band as unset, and viewableArea(), rescalePage() and cloning all keep to that convention.
 */
#include "project_designer/views/layouts/DesignHolderViewData.h"

#include <cmath>

namespace project_designer::views::layouts {

DesignHolderViewData::DesignHolderViewData(double width, double height,
                                           containers::GraphicFileVOPtr graphicFile)
    : PageVO(width, height),
      x_(std::nan("")),
      y_(std::nan("")),
      wrapX_(std::nan("")),
      wrapY_(std::nan("")),
      graphicFile_(std::move(graphicFile)) {
    setIsPreviewed(true);
}

platform::Rectangle DesignHolderViewData::viewableArea() const {
    const bool hasWrapX = !std::isnan(wrapX_);
    const bool hasWrapY = !std::isnan(wrapY_);
    // Each axis is handled alone. With width 100, wrapX 10 and displayX 5 the area starts at x 5
    // and is 80 wide; with no wrapX it starts at -5 and is 100 wide.
    return platform::Rectangle(hasWrapX ? wrapX_ - displayX() : -displayX(),
                               hasWrapY ? wrapY_ - displayY() : -displayY(),
                               hasWrapX ? width_ - 2 * wrapX_ : width_,
                               hasWrapY ? height_ - 2 * wrapY_ : height_);
}

void DesignHolderViewData::rescalePage(double scale) {
    PageVO::rescalePage(scale);
    // Unset values stay unset, since not-a-number times any scale is still not-a-number.
    x_ *= scale;
    y_ *= scale;
    wrapX_ *= scale;
    wrapY_ *= scale;
}

bool DesignHolderViewData::isViewValid() const {
    return width_ > 0 && height_ > 0 && graphicFile_ && graphicFile_->validate();
}

containers::PageVOPtr DesignHolderViewData::createInstance() const {
    return std::make_shared<DesignHolderViewData>(width_, height_, graphicFile_);
}

void DesignHolderViewData::copyData(containers::PageVO& clone, bool cloneHolders) const {
    PageVO::copyData(clone, cloneHolders);
    // The cast needs a clone made by createInstance(), which has already passed on the size and
    // the picture reference.
    auto& data = static_cast<DesignHolderViewData&>(clone);
    data.x_ = x_;
    data.y_ = y_;
    data.wrapX_ = wrapX_;
    data.wrapY_ = wrapY_;
    data.holderScale_ = holderScale_;
}

}  // namespace project_designer::views::layouts

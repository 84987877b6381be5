#pragma once

#include <memory>

#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "project_designer/views/containers/display/PageSprite.h"
#include "project_designer/views/layouts/DesignHolderViewData.h"

namespace project_designer::views::containers::display {

// The page display of one design area of a canvas (or poster, gift): placed
// at the area's position on the scene, always in edit-page mode (its edit
// button hidden from the start), with the wrap bands drawn once in red at
// half opacity in the effect layer, and masked by the area's picture when
// that is loaded (content shows where the picture is opaque; a copy of it
// with the highlight filters lies beneath as the area's outline), else by
// the trimmed page's rectangle.
//
//   auto display = PageSprite::create<PageCanvasSprite>(area);
class PageCanvasSprite : public PageSprite {
public:
    static constexpr uint32_t WRAP_COLOR = 0xFF0000;
    static constexpr double WRAP_ALPHA = 0.5;

    PageCanvasSprite(ConstructionKey key, layouts::DesignHolderViewDataPtr area);

    const layouts::DesignHolderViewDataPtr& designHolderViewData() const { return area_; }
    // None when the area has no wrap bands.
    const std::shared_ptr<platform::Shape>& wrapDisplay() const { return wrapDisplay_; }
    // The area's picture as mask and its outline beneath; none without a picture.
    const std::shared_ptr<platform::Bitmap>& areaMask() const { return areaMask_; }
    const std::shared_ptr<platform::Bitmap>& areaOutline() const { return areaOutline_; }

protected:
    friend class PageSprite;  // create() runs init()
    void init() override;
    void setMask() override;

private:
    void drawWrap();

    layouts::DesignHolderViewDataPtr area_;
    std::shared_ptr<platform::Shape> wrapDisplay_;
    std::shared_ptr<platform::Bitmap> areaMask_;
    std::shared_ptr<platform::Bitmap> areaOutline_;
};

}  // namespace project_designer::views::containers::display

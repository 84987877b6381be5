/*
 * Fits image holders to layout rectangles and works out where the photo lies inside its frame. A
 * holder moved to a frame of similar shape has its present crop scaled and then repaired to cover
 * the frame, while a different shape discards the crop for a new layout.
 */
#include "project_designer/utils/HolderUtils.h"

#include <algorithm>
#include <cmath>

#include "project_designer/utils/ItemRotation.h"
#include "project_designer/views/containers/HolderVO.h"
#include "project_designer/views/containers/filters/AutoFitVO.h"

namespace project_designer::utils {

using views::containers::HolderLayout;
using views::containers::HolderVO;

void HolderUtils::assignLayout(HolderVO& holder, const HolderLayout& layout) {
    holder.setWidth(layout.width());
    holder.setHeight(layout.height());
    holder.setX(layout.x);
    holder.setY(layout.y);
    holder.setRotation(layout.rotation);
}

bool HolderUtils::isAspectSame(const HolderVO& holder, const HolderLayout& layout) {
    // The tolerance applies to the plain difference of the aspects, not to their ratio: 1.50 and
    // 1.54 count as the same, 1.50 and 1.60 do not.
    return std::abs(holder.width() / holder.height() - layout.width() / layout.height()) < ASPECT_TOLERANCE;
}

void HolderUtils::validateInternalGraphic(HolderVO& holder) {
    // The side that falls shortest decides: a 90 x 120 photo in a 100 x 100 frame gives k = 0.9
    // and is enlarged by 1 / 0.9.
    const double k = std::min(holder.internalWidth() / holder.width(), holder.internalHeight() / holder.height());
    if (k < 1) holder.scaleInternalGraphic(1 / k);
    if (holder.internalX() > 0) holder.setInternalX(0);
    if (holder.internalY() > 0) holder.setInternalY(0);
}

void HolderUtils::updateLayout(HolderVO& holder, const HolderLayout& layout) {
    if (isAspectSame(holder, layout)) {
        // The scale needs the holder's old size, so it is taken before assignLayout overwrites it.
        // Going from 100 x 100 to 200 x 204 gives the smaller factor, 2, and
        // validateInternalGraphic then makes up the missing 4 units of height.
        const double s = std::min(layout.width() / holder.width(), layout.height() / holder.height());
        assignLayout(holder, layout);
        holder.scaleInternalGraphic(s);
        validateInternalGraphic(holder);
    } else {
        assignLayout(holder, layout);
        holder.layoutInternalHolder();
    }
}

HolderLayout HolderUtils::getInternalLayout(const HolderVO& holder) {
    const double aspect = holder.imageWidth() / holder.imageHeight();
    double frameW = holder.width(), frameH = holder.height();
    if (holder.isFullPage()) {
        frameW *= HolderVO::FULL_PAGE_SCALE;
        frameH *= HolderVO::FULL_PAGE_SCALE;
    }
    const double turn = std::abs(holder.startUpRotation());
    const bool swap = turn == 90 || turn == 270;
    const double boxW = swap ? frameH : frameW;
    const double boxH = swap ? frameW : frameH;

    double w = boxW;
    double h = w / aspect;
    // With the auto-fit filter the whole photo stays visible, otherwise it covers the box. A 200 x
    // 100 photo in a 100 x 100 box starts at 100 x 50, which auto-fit keeps and covering enlarges
    // to 200 x 100.
    if (holder.hasFilter<views::containers::filters::AutoFitVO>()) {
        if (h > boxH) {
            h = boxH;
            w = h * aspect;
        }
    } else if (h < boxH) {
        h = boxH;
        w = h * aspect;
    }
    // Centred on the frame itself: a full-page photo's margin beyond the
    // frame is shared by its four sides.
    const double x = (holder.width() - w) / 2;
    const double y = (holder.height() - h) / 2;
    // x and y centre the unturned photo. The corner is then moved so that the centre stays put
    // under the start-up turn.
    const platform::Point p = ItemRotation::getPositionAfterRotation(x, y, w, h, 0, holder.startUpRotation());
    HolderLayout layout(p.x, p.y, w, h);
    layout.rotation = holder.startUpRotation();
    return layout;
}

}  // namespace project_designer::utils

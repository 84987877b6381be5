/*
 * Pairs each slot of a layout with the matrix that places it on a concrete page. Slot rectangles
 * stay in design units, so the fit lives in the matrices alone.
 */
#include "layout/pageLayout/BasePageLayout.h"

#include <algorithm>
#include <stdexcept>

#include "layout/util/SVGTransformUtil.h"

namespace layout::pageLayout {

std::vector<model::RectangleWithMatrix> BasePageLayout::getHolderPostions(
    const platform::Rectangle& viewableArea, const platform::Rectangle& fullPageArea) const {
    if (isFullPageLayout()) return {util::SVGTransformUtil::getFullImageLayout(fullPageArea)};

    // The smaller ratio lets both sides fit: a 200 x 100 layout in a 400 x 300 area gives s = 2,
    // and the 100 left over in height is split into 50 above and 50 below.
    const double s = std::min(viewableArea.width / width_, viewableArea.height / height_);
    platform::Matrix correction;
    correction.scale(s, s);
    correction.translate(viewableArea.x + (viewableArea.width - width_ * s) / 2,
                         viewableArea.y + (viewableArea.height - height_ * s) / 2);
    const auto shared = std::make_shared<const platform::Matrix>(correction);

    const LayoutSlots& parsed = parsedSlots();
    if (!parsed.parseError().empty()) throw std::runtime_error(parsed.parseError());

    std::vector<model::RectangleWithMatrix> slots;
    for (const LayoutSlot& slot : parsed.slots()) {
        // Skipping comes first, so a bad transform on a void slot does not throw here, whereas
        // requireReadable() does report it.
        if (slot.isVoid()) continue;
        if (!slot.transformError.empty()) throw std::runtime_error(slot.transformError);
        model::MatrixPtr matrix = shared;
        if (slot.transform) {
            platform::Matrix own = *slot.transform;
            own.concat(correction);
            matrix = std::make_shared<const platform::Matrix>(own);
        }
        slots.emplace_back(platform::Rectangle(slot.x, slot.y, slot.width, slot.height), matrix, false);
    }
    return slots;
}

}  // namespace layout::pageLayout

/*
 * Turns the slots of a page layout into holders with photos in them. The best-layout conversion
 * looks for a layout in the group and converts it slot by slot, and falls back to a single
 * full-page holder when it has no layout or the conversion fails. Both routes build their holders
 * through createHolderVOFromRectangleInfo.
 */
#include "project_designer/utils/LayoutTranslator.h"

#include <stdexcept>

#include "layout/util/SVGTransformUtil.h"
#include "project_designer/utils/Logger.h"
#include "project_designer/utils/TransformationUtil.h"
#include "project_designer/views/containers/HolderVO.h"
#include "project_designer/views/containers/PageVO.h"
#include "project_designer/views/containers/SelectionVO.h"

namespace project_designer::utils {

using views::containers::HolderVO;
using views::containers::PageVO;

namespace {

// Only the first photo is used and the others are dropped; without photos the holder gets a null
// selection.
HolderList fullPageHolder(const PageVO& page, const SelectionList& photos) {
    const auto slot = ::layout::util::SVGTransformUtil::getFullImageLayout(page.backgroundArea());
    return {LayoutTranslator::createHolderVOFromRectangleInfo(slot, photos.empty() ? nullptr : photos.front())};
}

}  // namespace

std::shared_ptr<HolderVO> LayoutTranslator::createHolderVOFromRectangleInfo(
    const ::layout::model::RectangleWithMatrix& slot, const std::shared_ptr<views::containers::SelectionVO>& photo) {
    auto holder = std::make_shared<HolderVO>(slot.isFullImage());
    holder->setX(slot.rect().x);
    holder->setY(slot.rect().y);
    holder->setWidth(slot.rect().width);
    holder->setHeight(slot.rect().height);
    holder->setRotation(0);
    // The matrix acts on the rectangle set just above, so it has to come after it. The photo is
    // placed last, when the frame has its final position and size.
    if (slot.matrix()) TransformationUtil::transformElement(*holder, *slot.matrix());
    holder->placeSelection(photo);
    return holder;
}

HolderList LayoutTranslator::convertPageLayoutToHolders(const PageVO& page,
                                                        const ::layout::pageLayout::IPageLayout& layout,
                                                        const SelectionList& photos) {
    const auto slots = layout.getHolderPostions(page.viewableArea(), page.backgroundArea());
    HolderList holders;
    // The slots decide the number of holders: with 4 slots and 3 photos the last holder gets no
    // photo, and with 2 slots the third photo is left out.
    for (size_t i = 0; i < slots.size(); ++i) {
        holders.push_back(createHolderVOFromRectangleInfo(slots[i], i < photos.size() ? photos[i] : nullptr));
    }
    return holders;
}

HolderList LayoutTranslator::convertBestPageLayoutToHolders(const PageVO& page,
                                                            const ::layout::pageLayout::IPageLayoutGroupPtr& group,
                                                            const SelectionList& photos,
                                                            bool useFullImageForSingleImage) {
    ::layout::pageLayout::IPageLayoutPtr layout;
    // With the flag set, an empty list skips the search just as a single photo does.
    if (group && (photos.size() > 1 || !useFullImageForSingleImage)) {
        layout = PageLayoutUtil::findBestPageLayout(group, photos, &page);
    }
    if (!layout) return fullPageHolder(page, photos);
    // Only std::runtime_error leads to the fallback; a std::logic_error, or anything thrown by the
    // search above, goes on to the caller. Holders made before the failure are discarded, so the
    // result is never a partly filled layout.
    try {
        return convertPageLayoutToHolders(page, *layout, photos);
    } catch (const std::runtime_error& e) {
        Logger::warn(std::string("Page layout cannot be used, filling the page with one photo: ") + e.what(),
                     "LayoutTranslator");
        return fullPageHolder(page, photos);
    }
}

}  // namespace project_designer::utils

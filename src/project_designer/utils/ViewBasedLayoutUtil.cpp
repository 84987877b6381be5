/*
 * Lays out the design areas of a view one by one: LayoutTranslator turns the group and photos into
 * holders for an area, and the area then receives them through updateHolders. The areas share the
 * same input, but the layout is converted anew for each, so holder lists are not passed from one
 * area to another.
 */
#include "project_designer/utils/ViewBasedLayoutUtil.h"

#include "project_designer/utils/LayoutTranslator.h"
#include "project_designer/views/containers/HolderVO.h"
#include "project_designer/views/layouts/DesignViewViewData.h"

namespace project_designer::utils {

void ViewBasedLayoutUtil::assignLayoutToViewHolders(const std::shared_ptr<views::layouts::DesignViewViewData>& view,
                                                    const ::layout::pageLayout::IPageLayoutGroupPtr& group,
                                                    const SelectionList& photos) {
    if (!view || view->designHolders.empty()) return;
    for (const auto& area : view->designHolders) {
        if (area) assignLayoutToDesignHolder(*area, group, photos);
    }
}

void ViewBasedLayoutUtil::assignLayoutToDesignHolder(views::layouts::DesignHolderViewData& area,
                                                     const ::layout::pageLayout::IPageLayoutGroupPtr& group,
                                                     const SelectionList& photos) {
    const HolderList holders = LayoutTranslator::convertBestPageLayoutToHolders(area, group, photos);
    // A list of holder pointers does not convert to a list of element pointers by itself, so it is
    // rebuilt element by element.
    views::containers::ElementList elements(holders.begin(), holders.end());
    area.updateHolders(elements);
}

}  // namespace project_designer::utils

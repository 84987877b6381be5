#pragma once

#include <memory>

#include "project_designer/utils/PageLayoutUtil.h"

namespace project_designer::views::layouts {
class DesignViewViewData;
class DesignHolderViewData;
}  // namespace project_designer::views::layouts

namespace project_designer::utils {

// Filling the design areas of a view-based design (canvas, poster, gift).
struct ViewBasedLayoutUtil {
    // Every design area of the view, each with the same group and photos;
    // nothing without a view or design areas.
    static void assignLayoutToViewHolders(const std::shared_ptr<views::layouts::DesignViewViewData>& view,
                                          const ::layout::pageLayout::IPageLayoutGroupPtr& group,
                                          const SelectionList& photos);
    // Gives the area the holders of its best layout (one photo fills it); with
    // no group and no photos one empty full-page holder.
    static void assignLayoutToDesignHolder(views::layouts::DesignHolderViewData& area,
                                           const ::layout::pageLayout::IPageLayoutGroupPtr& group,
                                           const SelectionList& photos);
};

}  // namespace project_designer::utils

#pragma once

#include <memory>
#include <vector>

#include "layout/model/RectangleWithMatrix.h"
#include "layout/pageLayout/IPageLayoutGroup.h"
#include "project_designer/utils/PageLayoutUtil.h"

namespace project_designer::views::containers {
class HolderVO;
}

namespace project_designer::utils {

using HolderList = std::vector<std::shared_ptr<views::containers::HolderVO>>;

// Turns page layouts into image holders filled with photos.
struct LayoutTranslator {
    // The holders for the page: those of the group's best layout for the
    // photos, or one full-page holder (with the first photo, if any) when no
    // layout is used. With useFullImageForSingleImage a single photo always
    // fills the page. A chosen layout that cannot be read gives the full-page
    // holder too (and a log line).
    static HolderList convertBestPageLayoutToHolders(const views::containers::PageVO& page,
                                                     const ::layout::pageLayout::IPageLayoutGroupPtr& group,
                                                     const SelectionList& photos,
                                                     bool useFullImageForSingleImage = true);

    // One holder per slot of the layout, in slot order, slot i with photo i
    // (empty holders when photos run out; extra photos are not placed).
    // Throws std::runtime_error when the layout cannot be read.
    static HolderList convertPageLayoutToHolders(const views::containers::PageVO& page,
                                                 const ::layout::pageLayout::IPageLayout& layout,
                                                 const SelectionList& photos);

    // One holder from one slot: the slot's rectangle placed by its matrix, the
    // photo laid out afresh or framed as in its reference holder.
    static std::shared_ptr<views::containers::HolderVO> createHolderVOFromRectangleInfo(
        const ::layout::model::RectangleWithMatrix& slot,
        const std::shared_ptr<views::containers::SelectionVO>& photo);
};

}  // namespace project_designer::utils

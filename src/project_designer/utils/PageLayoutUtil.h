#pragma once

#include <memory>
#include <vector>

#include "layout/pageLayout/IPageLayoutGroup.h"

namespace project_designer::views::containers {
class PageVO;
class SelectionVO;
}  // namespace project_designer::views::containers

namespace project_designer::utils {

using SelectionList = std::vector<std::shared_ptr<views::containers::SelectionVO>>;

// Choice of the page layout of a group that best suits a page and its photos.
struct PageLayoutUtil {
    // The slot count asked of the group: the photos, plus the page's empty
    // holders that the photos would not fill.
    static int getNumImage(const views::containers::PageVO* page, const SelectionList& photos);

    // The best layout of the group's organiser for that count: with photos the
    // layout whose slot aspects match the photos' best, without photos the one
    // that leaves the least of the viewable area uncovered. Ties are settled
    // by fair random draws in list order. Layouts whose XML or slot transforms
    // cannot be read are skipped (and logged). None when the group has no organiser.
    static ::layout::pageLayout::IPageLayoutPtr findBestPageLayout(
        const ::layout::pageLayout::IPageLayoutGroupPtr& group, const SelectionList& photos,
        const views::containers::PageVO* page);

    // Sum over slots and photos in order of |photo aspect - slot aspect| / slot aspect.
    // A photo of no known shape adds nothing; a slot of no usable shape adds 1.
    static double getPageLayoutScore(const ::layout::pageLayout::IPageLayout& layout, const SelectionList& photos);
    // The viewable area that the layout's slots leave uncovered; a layout of
    // no usable size covers nothing.
    static double getPageLayoutCoverageScore(const ::layout::pageLayout::IPageLayout& layout,
                                             const views::containers::PageVO& page);
    // A fair coin from the design code's random source.
    static bool equalScoreRandomChoose();
};

}  // namespace project_designer::utils

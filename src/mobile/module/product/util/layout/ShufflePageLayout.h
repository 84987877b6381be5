#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "layout/pageLayout/PageLayoutOrganiser.h"

namespace project_designer::views::components {
class Page;
}
namespace project_designer::views::containers {
class PageVO;
}

namespace mobile::module::product::util::layout {

// Where an image holder lies on its page (page units, degrees).
struct HolderGeometry {
    std::string type;
    double x = 0, y = 0, width = 0, height = 0, rotation = 0;
};

// The layout shuffle of the page editors: successive shuffles with one
// holder count run through that count's layouts in one random order, cycle
// after cycle, never answering the layout on the page. A bucket that offers
// nothing but the current layout answers none (after one cycle at most).
// Also recognises which layout a page is showing.
class ShufflePageLayout {
public:
    // Slots and holders match when each of x, y, width, height and rotation
    // differ by less than this.
    static constexpr double MATCH_TOLERANCE = 0.05;

    // The layout of the bucket for the page's image-holder count whose every
    // slot matches a holder (a full-page slot any full-page holder); none.
    static ::layout::pageLayout::IPageLayoutPtr getCurrentPageLayoutUsed(
        const project_designer::views::components::Page& page, const ::layout::pageLayout::OrganiserList& organisers);
    static ::layout::pageLayout::IPageLayoutPtr getCurrentPageLayoutUsed(
        const project_designer::views::containers::PageVO& page, const std::vector<HolderGeometry>& holders,
        const ::layout::pageLayout::OrganiserList& organisers);

    explicit ShufflePageLayout(::layout::pageLayout::OrganiserList pageLayoutOrganisers);

    ::layout::pageLayout::IPageLayoutPtr shuffle(int numHolders,
                                                 const ::layout::pageLayout::IPageLayoutPtr& currentPageLayout);

private:
    void rebuild(int numHolders);

    ::layout::pageLayout::OrganiserList organisers_;
    std::vector<::layout::pageLayout::IPageLayoutPtr> layouts_;
    std::vector<size_t> order_;
    size_t position_ = 0;
    std::optional<int> numHolders_;
};

// Fisher-Yates over 0 ... n-1: for i from n-1 down to 1, j = floor((i+1) u).
std::vector<size_t> shuffledOrder(size_t n);

}  // namespace mobile::module::product::util::layout

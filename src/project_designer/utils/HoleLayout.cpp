/*
 * Places a photo behind a page's hole, a little larger than the hole so that it reaches past the
 * edge on every side.
 */
#include "project_designer/utils/HoleLayout.h"

#include <cmath>
#include <stdexcept>

#include "project_designer/views/containers/BookPageVO.h"

namespace project_designer::utils {

using views::containers::HolderLayout;

HolderLayout HoleLayout::getLayout(const std::shared_ptr<views::containers::SelectionVO>& photo,
                                   const views::containers::BookPageVO& bookPage) const {
    const auto& hole = bookPage.holePos();
    if (!hole) throw std::logic_error("The page has no hole to place a photo behind");
    const double width = 1.1 * hole->width;
    const double height = 1.1 * hole->height;
    // A hole 100 wide at x = 20 gives a photo 110 wide at 20 - 5 = 15, to which the size of the
    // page's display offset is added.
    return HolderLayout((hole->width - width) / 2 + hole->x + std::abs(bookPage.displayX()),
                        (hole->height - height) / 2 + hole->y + std::abs(bookPage.displayY()), width, height, photo);
}

}  // namespace project_designer::utils

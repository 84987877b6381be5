/*
 * Arranges photos as a grid of equal squares in the middle of the page's trim area, with one cell
 * for each photo and a last row that fills from the left.
 */
#include "project_designer/utils/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "project_designer/views/containers/PageVO.h"

namespace project_designer::utils {

using views::containers::HolderLayout;

std::vector<HolderLayout> GridLayout::getLayout(const views::containers::PageVO& page,
                                                const SelectionList& photos) const {
    std::vector<HolderLayout> cells;
    const int n = static_cast<int>(photos.size());
    if (n == 0) return cells;
    // Five photos give ceil(2.24) = 3 columns and ceil(5 / 3) = 2 rows. The rows can be fewer than
    // the columns, so the grid's height is worked out apart from its width to keep it centred.
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    const int rows = static_cast<int>(std::ceil(static_cast<double>(n) / columns));
    const double side = 0.7 * std::min(page.width(), page.height());
    const double gap = 0.01 * side;
    const double cell = (side - (columns - 1) * gap) / columns;
    const double gridHeight = rows * cell + (rows - 1) * gap;
    const double left = std::abs(page.displayX()) + (page.width() - side) / 2;
    const double top = std::abs(page.displayY()) + (page.height() - gridHeight) / 2;
    for (int i = 0; i < n; ++i) {
        const int row = i / columns, column = i % columns;
        cells.emplace_back(left + column * (cell + gap), top + row * (cell + gap), cell, cell, photos[i]);
    }
    return cells;
}

}  // namespace project_designer::utils

#pragma once

#include <vector>

#include "project_designer/utils/PageLayoutUtil.h"
#include "project_designer/views/containers/HolderLayout.h"

namespace project_designer::utils {

// A square grid of photos centred in a page's trim area, used by the
// photo-book filler where no page layout applies.
class GridLayout {
public:
    // One square placement per photo, row by row, in photo order.
    std::vector<views::containers::HolderLayout> getLayout(const views::containers::PageVO& page,
                                                           const SelectionList& photos) const;
};

}  // namespace project_designer::utils

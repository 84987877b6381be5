#pragma once

#include <memory>

#include "project_designer/views/containers/HolderLayout.h"

namespace project_designer::views::containers {
class BookPageVO;
class SelectionVO;
}  // namespace project_designer::views::containers

namespace project_designer::utils {

// The photo behind a cover hole.
class HoleLayout {
public:
    // 1.1 times the page's hole, centred on it; throws std::logic_error for a
    // page without a hole.
    views::containers::HolderLayout getLayout(const std::shared_ptr<views::containers::SelectionVO>& photo,
                                              const views::containers::BookPageVO& bookPage) const;
};

}  // namespace project_designer::utils

#pragma once

#include <cstdint>
#include <vector>

#include "folian/Sheet.h"
#include "folian/interfaces/IFolian.h"
#include "project_designer/factories/CleanUpSupport.h"

namespace folian {

// The display window: which sheets have their page displays on the book's
// face containers. The first and the last sheet always, and the sheets whose
// even pages lie from c - 10 to c + 10 (cut short at the last sheet but one),
// brought up to date at construction and at every "page_change" of the book.
class PageManager {
public:
    static constexpr int32_t pageLimit = 20;

    PageManager(interfaces::IFolian& book, uint32_t currentPage, const std::vector<SheetPtr>& pages);
    void cleanUp();

    // The even entries of the sheets on the face containers, ascending.
    const std::vector<uint32_t>& pageList() const { return pageList_; }
    uint32_t currentPage() const { return currentPage_; }

private:
    void update();

    interfaces::IFolian* book_;
    const std::vector<SheetPtr>* pages_;
    uint32_t currentPage_;
    std::vector<uint32_t> pageList_;
    project_designer::factories::CleanUpSupport cleanUpSupport_;
};

}  // namespace folian

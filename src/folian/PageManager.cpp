/*
 * Works out the entries wanted for the current page, compares them with pageList_ and has the book
 * remove and add only the difference; pageList_ mirrors the order of the sheets on the book's
 * containers.
 */
#include "folian/PageManager.h"

#include <algorithm>

#include "folian/events/FolianEvent.h"

namespace folian {

PageManager::PageManager(interfaces::IFolian& book, uint32_t currentPage, const std::vector<SheetPtr>& pages)
    : book_(&book), pages_(&pages), currentPage_(currentPage) {
    cleanUpSupport_.make(book.eventDispatcher(), events::FolianEvent::PAGE_CHANGE, [this](platform::Event& e) {
        currentPage_ = static_cast<uint32_t>(static_cast<events::FolianEvent&>(e).page());
        update();
    });
    update();
}

void PageManager::update() {
    const auto count = static_cast<int64_t>(pages_->size());
    if (count == 0) return;
    std::vector<uint32_t> wanted{0};
    const int64_t from = std::max<int64_t>(static_cast<int64_t>(currentPage_) - pageLimit / 2, 2);
    // At page 20 of 60, from is 10 and to is 30, so entries 10, 12 and on to 30 are wanted;
    // stopping at count - 3 keeps the last sheet, pushed below, from appearing twice.
    const int64_t to = std::min<int64_t>(from + pageLimit, count - 3);
    for (int64_t e = from; e <= to; e += 2) wanted.push_back(static_cast<uint32_t>(e));
    if (count - 2 > 0) wanted.push_back(static_cast<uint32_t>(count - 2));

    // Removal runs first, so the places worked out for additions count only sheets that stay. The
    // book expects two index steps per sheet, hence 2 * i.
    for (size_t i = 0; i < pageList_.size();) {
        if (std::find(wanted.begin(), wanted.end(), pageList_[i]) == wanted.end()) {
            book_->removePagesFromContainerAt(*(*pages_)[pageList_[i]], static_cast<uint32_t>(2 * i));
            pageList_.erase(pageList_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    for (uint32_t entry : wanted) {
        if (std::find(pageList_.begin(), pageList_.end(), entry) != pageList_.end()) continue;
        const auto at = std::lower_bound(pageList_.begin(), pageList_.end(), entry);
        const auto p = static_cast<uint32_t>(at - pageList_.begin());
        book_->addPagesToContainerAt(*(*pages_)[entry], 2 * p);
        pageList_.insert(at, entry);
    }
}

void PageManager::cleanUp() {
    cleanUpSupport_.cleanup();
    book_ = nullptr;
    pages_ = nullptr;
}

}  // namespace folian

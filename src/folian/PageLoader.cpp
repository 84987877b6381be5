/*
 * Keeps a limited set of pages loaded around the open spread. Construction runs a first pass at
 * once; if the limit is below the page count and waitForNoTurning is set, drag status notices then
 * update currentPage_ and restart a one-shot timer, whose end runs the next pass. pagesLoaded_
 * carries over between passes and sets how far the next one walks.
 */
#include "folian/PageLoader.h"

#include "folian/DragHandler.h"
#include "folian/SheetCover.h"
#include "folian/events/FolianEvent.h"
#include "folian/interfaces/Constants.h"

namespace folian {

using project_designer::views::components::PagePtr;

PageLoader::PageLoader(interfaces::IFolian& book, uint32_t currentPage, const std::vector<SheetPtr>& pages,
                       DragHandler& dragHandler, const Settings& settings)
    : book_(&book),
      sheets_(&pages),
      settings_(settings),
      currentPage_(currentPage),
      delayTimer_(std::make_shared<platform::Timer>(DELAY_MS, 1)),
      elementLoader_(std::make_shared<project_designer::utils::loading::ElementLoader>(settings.loadParallel)) {
    const auto count = static_cast<uint32_t>(pages.size());
    maximumLoaded_ = settings.maxLoaded == 0 || settings.maxLoaded > count ? count : settings.maxLoaded;
    if (maximumLoaded_ != count && settings.waitForNoTurning) {
        cleanUpSupport_.make(dragHandler, events::FolianEvent::STATUS_CHANGE, [this](platform::Event& e) {
            const auto& notice = static_cast<events::FolianEvent&>(e);
            elementLoader_->currentLogicalPage = book_->currentLogicalPage();
            if (notice.newState() == DragHandler::PAGES_TURNING) {
                delayTimer_->stop();
                return;
            }
            currentPage_ = static_cast<uint32_t>(notice.page());
            // Restarting the delay from zero lets a quick run of notices end in a single pass.
            delayTimer_->reset();
            delayTimer_->start();
        });
        cleanUpSupport_.addTimer(delayTimer_, project_designer::factories::CleanUpSupport::TIMER_COMPLETE,
                                 [this] { pass(false); });
    }
    pass(true);
}

PagePtr PageLoader::pageAt(int64_t page) const {
    if (page < 0 || page >= static_cast<int64_t>(sheets_->size())) return nullptr;
    return (*sheets_)[static_cast<size_t>(page)]->getPage(page % 2 == 0);
}

bool PageLoader::shown(const PagePtr& page) const { return page->pageContainer()->visible(); }

void PageLoader::pass(bool first) {
    using interfaces::Constants;
    const auto count = static_cast<int64_t>(sheets_->size());
    lastWalk_.clear();
    lastUnloaded_.clear();
    if (count == 0) return;
    int64_t a = currentPage_ >= count ? count - 1 : currentPage_;
    int64_t b = a + 1;
    // pagesLoaded_ counts pages visited, whether or not they had to be loaded. With a maximum of
    // 10 and 3 pages unloaded by the last pass it stands at 7, becomes -3 here, and the walk is 13
    // pages long.
    if (!first) pagesLoaded_ -= maximumLoaded_;
    const int64_t n = std::max<int64_t>(static_cast<int64_t>(maximumLoaded_) - pagesLoaded_, 1);
    for (int64_t step = 0; step < n; ++step) {
        int64_t visit;
        // With 10 pages and page 8 current the walk is 8, 9, 7, 6 and so on: once one side runs
        // out the other takes every step, and the walk ends when both have.
        if ((step % 2 == 1 && b < count) || a < 0) {
            if (b >= count) break;
            visit = b++;
        } else {
            visit = a--;
        }
        lastWalk_.push_back(static_cast<uint32_t>(visit));
        auto page = pageAt(visit);
        if (page->stateLoading() == Constants::PAGE_UNLOADED) page->load(elementLoader_);
        ++pagesLoaded_;
    }
    if (maximumLoaded_ == count) return;
    // Visible cover faces load in the first pass even beyond the walk; they are counted too, which
    // shortens the next walk.
    if (first) {
        for (size_t i = 0; i < sheets_->size(); i += 2) {
            if (!std::dynamic_pointer_cast<SheetCover>((*sheets_)[i])) continue;
            for (const auto& page : (*sheets_)[i]->pages())
                if (shown(page) && page->stateLoading() == Constants::PAGE_UNLOADED) {
                    page->load(elementLoader_);
                    ++pagesLoaded_;
                }
        }
        return;
    }
    for (int64_t p = 0; p < count; ++p) {
        // After the walk a and b lie one step outside the visited range, so the pages strictly
        // between them are kept.
        if (p > a && p < b) continue;
        auto page = pageAt(p);
        if (page->stateLoading() == Constants::PAGE_UNLOADED || shown(page)) continue;
        page->unload();
        lastUnloaded_.push_back(static_cast<uint32_t>(p));
        if (pagesLoaded_ != 0) --pagesLoaded_;
    }
}

void PageLoader::cleanUp() {
    cleanUpSupport_.cleanup();
    delayTimer_->stop();
}

}  // namespace folian

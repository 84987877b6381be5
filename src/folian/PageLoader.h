#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "folian/Settings.h"
#include "folian/Sheet.h"
#include "platform/core/FrameLoop.h"
#include "project_designer/factories/CleanUpSupport.h"
#include "project_designer/utils/loading/ElementLoader.h"

namespace folian {

class DragHandler;

// Loads the pages near the open spread and unloads the hidden ones beyond.
// A pass walks `maximumLoaded` pages (plus what the pass before unloaded)
// outwards from the current page, alternating c, c + 1, c - 1, ...; pages it
// finds unloaded load through the loader's own ElementLoader (loadParallel at
// once, nearest first). Later passes run 100 ms after the drag controller's
// last notice other than "pages_turning" (which holds a pending pass back)
// and unload every page outside the walked range whose display is hidden.
// With maxLoaded 0 or above the page count every page loads at once and
// nothing is ever unloaded.
class PageLoader {
public:
    static constexpr double DELAY_MS = 100;

    PageLoader(interfaces::IFolian& book, uint32_t currentPage, const std::vector<SheetPtr>& pages,
               DragHandler& dragHandler, const Settings& settings);
    // Stops listening and the timer; loads nothing more and unloads nothing.
    void cleanUp();

    const std::shared_ptr<project_designer::utils::loading::ElementLoader>& elementLoader() const {
        return elementLoader_;
    }
    int64_t pagesLoaded() const { return pagesLoaded_; }
    uint32_t maximumLoaded() const { return maximumLoaded_; }
    // The pages the last pass visited, in walking order.
    const std::vector<uint32_t>& lastWalk() const { return lastWalk_; }
    // The pages the last pass unloaded.
    const std::vector<uint32_t>& lastUnloaded() const { return lastUnloaded_; }

private:
    void pass(bool first);
    project_designer::views::components::PagePtr pageAt(int64_t page) const;
    bool shown(const project_designer::views::components::PagePtr& page) const;

    interfaces::IFolian* book_;
    const std::vector<SheetPtr>* sheets_;
    Settings settings_;
    uint32_t currentPage_;
    uint32_t maximumLoaded_;
    int64_t pagesLoaded_ = 0;
    std::shared_ptr<platform::Timer> delayTimer_;
    std::shared_ptr<project_designer::utils::loading::ElementLoader> elementLoader_;
    project_designer::factories::CleanUpSupport cleanUpSupport_;
    std::vector<uint32_t> lastWalk_;
    std::vector<uint32_t> lastUnloaded_;
};

}  // namespace folian

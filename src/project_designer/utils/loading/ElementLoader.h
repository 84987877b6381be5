#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Lifetime.h"
#include "project_designer/utils/loading/LinkedList.h"

namespace project_designer::views::components {
class PageElement;
}

namespace project_designer::utils::loading {

using PageElementPtr = std::shared_ptr<views::components::PageElement>;

// The priority loader that page elements are queued on. At most
// maximumParallelLoading elements load at once; the waiting element with the
// lowest priority value starts next, equal values first in, first out.
//
// An element's value, computed at each comparison with the current logical
// page c, its base priority p and page number n: p + |c - n| * 51 for even n,
// p + |c - (n + 1)| * 51 for odd n, so both pages of the open spread (c - 1
// and c) count as distance 0 and a nearer page always comes first.
// Queued elements keep their places when c changes; a later insertion walks
// from the head and goes before the first element of greater value.
//
// An element that reports within its own load() makes the loader start the
// next one inside that call. Removing a loading element unloads it and fills
// its place 50 ms later (or earlier, when an addition or a report comes
// first); removing a waiting one only takes it off the queue.
//
// A loader holds its elements (shared) until they report or are removed; it
// lives as long as its module or page and is never closed.
class ElementLoader {
public:
    static constexpr int32_t MAX_PRIORITY = 50;
    static constexpr double RECHECK_MS = 50;

    explicit ElementLoader(uint32_t maxParallel = 8);
    ~ElementLoader();
    ElementLoader(const ElementLoader&) = delete;
    ElementLoader& operator=(const ElementLoader&) = delete;

    void addElement(const PageElementPtr& element);
    void addElements(const std::vector<PageElementPtr>& elements);
    // Whether the element waits in the queue (loading ones do not count).
    bool containsElement(const PageElementPtr& element) const;
    void removeElement(const PageElementPtr& element);

    uint32_t maximumParallelLoading() const { return maximumParallelLoading_; }
    // The even page number of the spread being viewed (the book sets it).
    uint32_t currentLogicalPage = 0;

    // The element's priority value now.
    int64_t priorityOf(const views::components::PageElement& element) const;
    // The waiting elements in queue order.
    std::vector<PageElementPtr> queued() const;
    const std::vector<PageElementPtr>& currentlyLoading() const { return loading_; }

private:
    void enqueue(const PageElementPtr& element);
    void update();
    void startLoading(const PageElementPtr& element);
    void finished(views::components::PageElement* element);
    // Takes a loading element off the list with its listeners; false when absent.
    bool dropLoading(const views::components::PageElement* element);

    uint32_t maximumParallelLoading_;
    LinkedList<PageElementPtr> queue_;
    std::vector<PageElementPtr> loading_;
    std::map<const views::components::PageElement*, std::vector<platform::Subscription>> listeners_;
    platform::TimerId recheck_ = 0;
    platform::Lifetime life_;
};

}  // namespace project_designer::utils::loading

/*
 * Feeds waiting page elements into a limited number of load slots. Additions, reports from loading
 * elements and the recheck timer lead to update(), which moves elements from queue_ to loading_
 * while a slot is free. An entry in loading_ and its listeners are made and dropped together, and
 * a report counts only while that entry exists.
 */
#include "project_designer/utils/loading/ElementLoader.h"

#include <algorithm>
#include <cstdlib>

#include "project_designer/events/PageElementEvent.h"
#include "project_designer/views/components/PageElement.h"

namespace project_designer::utils::loading {

using events::PageElementEvent;
using views::components::PageElement;

ElementLoader::ElementLoader(uint32_t maxParallel) : maximumParallelLoading_(maxParallel) {}

ElementLoader::~ElementLoader() {
    if (recheck_) platform::FrameLoop::main().clearTimer(recheck_);
}

int64_t ElementLoader::priorityOf(const PageElement& element) const {
    const int64_t c = currentLogicalPage;
    // Signed 64-bit values let the page difference go below zero before llabs. With page 4 open,
    // an element of base priority 10 on page 7 is rounded to 8 and gets 10 + 4 * 51 = 214; on page
    // 3 it is rounded to 4 and stays at 10.
    const int64_t n = element.pageNumber();
    const int64_t spread = n % 2 == 0 ? n : n + 1;
    return element.priority() + std::llabs(c - spread) * (MAX_PRIORITY + 1);
}

void ElementLoader::enqueue(const PageElementPtr& element) {
    if (!element) return;
    const int64_t mine = priorityOf(*element);
    // The strict comparison walks past equal values, which keeps them first in, first out.
    queue_.insert(element, [this, mine](const PageElementPtr& node, const PageElementPtr&) {
        return priorityOf(*node) > mine;
    });
}

void ElementLoader::addElement(const PageElementPtr& element) {
    enqueue(element);
    update();
}

void ElementLoader::addElements(const std::vector<PageElementPtr>& elements) {
    // The whole batch is queued before update(), so the free slots go to its lowest values and not
    // to the elements listed first.
    for (const auto& element : elements) enqueue(element);
    update();
}

bool ElementLoader::containsElement(const PageElementPtr& element) const { return queue_.contains(element); }

std::vector<PageElementPtr> ElementLoader::queued() const {
    std::vector<PageElementPtr> list;
    queue_.forEach([&](const PageElementPtr& e) { list.push_back(e); });
    return list;
}

void ElementLoader::update() {
    if (recheck_) {
        platform::FrameLoop::main().clearTimer(recheck_);
        recheck_ = 0;
    }
    // An element may report inside its load(), which runs this again; each
    // pass checks the limit and the queue afresh.
    while (loading_.size() < maximumParallelLoading_ && queue_.hasElements()) {
        // The element leaves the queue before its state is checked, so one that was loaded or
        // started elsewhere in the meantime is dropped without taking a slot.
        auto next = *queue_.shift();
        if (next->loadingState() == PageElement::PAGE_ELEMENT_NOT_LOADED) startLoading(next);
    }
}

void ElementLoader::startLoading(const PageElementPtr& element) {
    auto* raw = element.get();
    auto tracker = life_.tracker();
    auto onEnd = [this, raw](platform::Event&) { finished(raw); };
    auto& subs = listeners_[raw];
    // Listeners and the loading_ entry must exist before load(): finished() ignores an element
    // that is not in loading_, so an immediate report would otherwise leave its slot taken.
    subs.push_back(element->subscribe(PageElementEvent::ELEMENT_COMPLETE, onEnd, 0, tracker));
    subs.push_back(element->subscribe(PageElementEvent::ELEMENT_LOAD_ERROR, onEnd, 0, tracker));
    loading_.push_back(element);
    element->load();
}

bool ElementLoader::dropLoading(const PageElement* element) {
    auto it = std::find_if(loading_.begin(), loading_.end(), [&](const PageElementPtr& e) { return e.get() == element; });
    if (it == loading_.end()) return false;
    listeners_.erase(element);
    loading_.erase(it);
    return true;
}

void ElementLoader::finished(PageElement* element) {
    // Kept alive past dropLoading: the element is still reporting.
    PageElementPtr held;
    for (const auto& e : loading_)
        if (e.get() == element) held = e;
    if (!dropLoading(element)) return;
    update();
}

void ElementLoader::removeElement(const PageElementPtr& element) {
    if (!element) return;
    if (dropLoading(element.get())) {
        element->unload();
        if (!queue_.hasElements()) {
            if (recheck_) platform::FrameLoop::main().clearTimer(recheck_);
            recheck_ = 0;
        } else if (!recheck_) {
            // A timer that is already running is kept, so a series of removals does not push the
            // refill further back.
            recheck_ = platform::FrameLoop::main().setInterval(RECHECK_MS, life_.tracker(), [this] { update(); });
        }
        return;
    }
    queue_.remove(element);
}

}  // namespace project_designer::utils::loading

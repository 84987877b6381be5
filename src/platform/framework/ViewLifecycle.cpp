/*
 * Passes notices about views on to observers, and keeps a plain list of views for the manual tree.
 * Observers may add or remove observers and views during a notice, so loops run over copies and
 * the lists are changed before anyone is told.
 */
#include "platform/framework/ViewLifecycle.h"

#include <algorithm>

namespace platform {

void ViewLifecycle::addObserver(Observer* observer) {
    if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
        observers_.push_back(observer);
}

void ViewLifecycle::removeObserver(Observer* observer) { std::erase(observers_, observer); }

void ViewLifecycle::notifyAdded(const ViewPtr& view) {
    // The copy keeps the loop valid; the search in the live list skips observers removed
    // meanwhile. One added during the notice waits for the next.
    auto snapshot = observers_;
    for (Observer* o : snapshot)
        if (std::find(observers_.begin(), observers_.end(), o) != observers_.end()) o->viewAdded(view);
}

void ViewLifecycle::notifyRemoved(const ViewPtr& view) {
    auto snapshot = observers_;
    for (Observer* o : snapshot)
        if (std::find(observers_.begin(), observers_.end(), o) != observers_.end()) o->viewRemoved(view);
}

void ManualViewLifecycle::add(const ViewPtr& view) {
    if (!view || contains(*view)) return;
    views_.push_back(view);
    notifyAdded(view);
}

void ManualViewLifecycle::remove(const ViewPtr& view) {
    if (!view) return;
    auto it = std::find(views_.begin(), views_.end(), view);
    if (it == views_.end()) return;
    // The caller's reference may be to the element erased here, so the notice uses a copy.
    ViewPtr keep = *it;
    views_.erase(it);
    notifyRemoved(keep);
}

bool ManualViewLifecycle::contains(const EventDispatcher& view) const {
    return std::any_of(views_.begin(), views_.end(), [&](const ViewPtr& v) { return v.get() == &view; });
}

void ManualViewLifecycle::forEachView(const std::function<void(const ViewPtr&)>& fn) const {
    auto snapshot = views_;
    for (const auto& v : snapshot) fn(v);
}

}  // namespace platform

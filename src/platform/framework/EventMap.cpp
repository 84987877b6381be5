#include "platform/framework/EventMap.h"

#include <algorithm>

namespace platform {

void EventMap::unmapListener(ListenerId id) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Subscription& s) { return s.id() == id; });
    if (it == entries_.end()) return;
    Subscription removed = std::move(*it);
    entries_.erase(it);
}

void EventMap::unmapListeners() {
    // Listeners removed here may make their owners map or unmap again.
    std::vector<Subscription> entries;
    entries.swap(entries_);
}

}  // namespace platform

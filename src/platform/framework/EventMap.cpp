#include "platform/framework/EventMap.h"

#include <algorithm>

namespace platform {

void EventMap::removeEntry(const Entry& e) {
    if (e.isWeak) {
        if (auto d = e.weak.lock()) d->removeEventListener(e.id);
    } else if (e.raw) {
        e.raw->removeEventListener(e.id);
    }
}

void EventMap::unmapListener(ListenerId id) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id; });
    if (it == entries_.end()) return;
    Entry e = *it;
    entries_.erase(it);
    removeEntry(e);
}

void EventMap::unmapListeners() {
    std::vector<Entry> entries;
    entries.swap(entries_);
    for (const auto& e : entries) removeEntry(e);
}

}  // namespace platform

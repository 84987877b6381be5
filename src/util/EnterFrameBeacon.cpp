#include "util/EnterFrameBeacon.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "common/util/logging/Log.h"
#include "platform/core/FrameLoop.h"

namespace util {

using common::util::logging::Log;

namespace {

struct Entry {
    EnterFrameBeacon::Key key;
    // Shared so a listener can be called safely even when its owner (and the
    // registration) goes away during the call.
    std::shared_ptr<EnterFrameBeacon::Listener> fn;
};

struct Beacon {
    std::vector<Entry> listeners;
    platform::Connection subscription;
    bool dispatching = false;
    ptrdiff_t count = 0;     // listeners to call in this frame
    ptrdiff_t position = 0;  // the listener being called

    ptrdiff_t indexOf(EnterFrameBeacon::Key key) const {
        for (size_t i = 0; i < listeners.size(); ++i)
            if (listeners[i].key == key) return static_cast<ptrdiff_t>(i);
        return -1;
    }

    void subscribe() {
        if (subscription.connected()) return;
        subscription = platform::FrameLoop::main().onFrame([this] { onFrame(); });
    }

    bool call(const Entry& entry) {
        auto fn = entry.fn;
        try {
            return (*fn)();
        } catch (const std::exception& e) {
            Log::e(std::string("Frame listener failed and was removed: ") + e.what(), "EnterFrameBeacon");
        } catch (...) {
            Log::e("Frame listener failed and was removed", "EnterFrameBeacon");
        }
        return false;
    }

    void onFrame() {
        dispatching = true;
        count = static_cast<ptrdiff_t>(listeners.size());
        position = 0;
        while (position < count) {
            Entry entry = listeners[static_cast<size_t>(position)];
            bool keep = call(entry);
            if (!keep && position >= 0 && position < count &&
                position < static_cast<ptrdiff_t>(listeners.size()) &&
                listeners[static_cast<size_t>(position)].key == entry.key) {
                listeners.erase(listeners.begin() + position);
                --count;
            } else {
                ++position;
            }
        }
        dispatching = false;
        if (listeners.empty()) subscription.disconnect();
    }
};

// Never destroyed: owners that stop listening while the program exits (a
// command let go by the frame loop's own destructor) still find it.
Beacon& beacon() {
    static Beacon& b = *new Beacon;
    return b;
}

}  // namespace

void EnterFrameBeacon::add(Key key, Listener listener, bool callImmediately) {
    Beacon& b = beacon();
    if (b.indexOf(key) >= 0) return;
    Entry entry{key, std::make_shared<Listener>(std::move(listener))};
    if (callImmediately) {
        if (!b.call(entry)) return;
        if (b.indexOf(key) >= 0) return;  // it registered itself meanwhile
    }
    b.listeners.push_back(std::move(entry));
    if (b.listeners.size() == 1) b.subscribe();
}

void EnterFrameBeacon::remove(Key key) {
    Beacon& b = beacon();
    ptrdiff_t index = b.indexOf(key);
    if (index < 0) return;
    b.listeners.erase(b.listeners.begin() + index);
    if (b.dispatching && index < b.count) {
        --b.count;
        if (index <= b.position) --b.position;
    }
}

bool EnterFrameBeacon::contains(Key key) { return beacon().indexOf(key) >= 0; }

size_t EnterFrameBeacon::numListeners() { return beacon().listeners.size(); }

}  // namespace util

#pragma once

#include <functional>

namespace util {

// The single per-frame callback list of the application.
//
// A listener is a callback returning true to stay registered; it is known by
// a key (usually the owning object's address), registered at most once per
// key. Listeners run in the order they were added. A listener added during a
// frame first runs on the next frame (unless it asks for an immediate call);
// removing a listener during a frame never makes another listener skip or
// repeat its turn, and a removed listener that had not had its turn is not
// called.
//
// A listener that throws is logged and dropped; the other listeners and the
// frame loop go on.
class EnterFrameBeacon {
public:
    using Listener = std::function<bool()>;
    using Key = const void*;

    EnterFrameBeacon() = delete;

    // Registers `listener` under `key`. Does nothing (no immediate call either)
    // when the key is registered already. With `callImmediately` the listener
    // is called at once and registered only when it returns true.
    static void add(Key key, Listener listener, bool callImmediately = false);
    // Unregisters the key; nothing happens when it is not registered.
    static void remove(Key key);
    static bool contains(Key key);
    static size_t numListeners();
};

// A beacon registration owned by an object: removed when destroyed.
//   util::BeaconListener pass_{[this] { return update(); }};
//   pass_.start();  ...  pass_.stop();
class BeaconListener {
public:
    explicit BeaconListener(EnterFrameBeacon::Listener fn) : fn_(std::move(fn)) {}
    ~BeaconListener() { stop(); }
    BeaconListener(const BeaconListener&) = delete;
    BeaconListener& operator=(const BeaconListener&) = delete;

    void start(bool callImmediately = false) { EnterFrameBeacon::add(this, fn_, callImmediately); }
    void stop() { EnterFrameBeacon::remove(this); }
    bool active() const { return EnterFrameBeacon::contains(this); }

private:
    EnterFrameBeacon::Listener fn_;
};

}  // namespace util

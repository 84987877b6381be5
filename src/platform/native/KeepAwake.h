#pragma once

namespace platform {

// The runtime's keep-awake switch (the application service that stops the
// device from dimming and sleeping): held while any owner holds it. On this
// machine nothing sleeps; the hold is kept so that callers and tests can
// see it.
class KeepAwake {
public:
    KeepAwake() = delete;
    static void hold(const void* owner);
    static void release(const void* owner);
    static bool isHeld();
};

}  // namespace platform

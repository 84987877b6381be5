#pragma once

#include <memory>

#include "platform/core/Lifetime.h"

namespace platform {

// Gives an object a weak "still alive" token (its Lifetime) that listeners
// and signal connections can hold. The token expires when the object is
// disposed or destroyed, after which callbacks bound to it are never called.
class Trackable {
public:
    Trackable() = default;
    Trackable(const Trackable&) {}
    Trackable& operator=(const Trackable&) { return *this; }
    virtual ~Trackable() = default;

    std::weak_ptr<void> tracker() const { return life_.tracker(); }
    bool tracked() const { return life_.alive(); }

protected:
    // Call from dispose(): every callback bound to this object goes quiet.
    void expireTracker() { life_.expire(); }

private:
    Lifetime life_;
};

}  // namespace platform

#pragma once

#include <memory>

namespace platform {

// Gives an object a weak "still alive" token that listeners and signal
// connections can hold. The token expires when the object is disposed or
// destroyed, after which callbacks bound to it are never called.
class Trackable {
public:
    Trackable() : life_(std::make_shared<char>(0)) {}
    Trackable(const Trackable&) : life_(std::make_shared<char>(0)) {}
    Trackable& operator=(const Trackable&) { return *this; }
    virtual ~Trackable() = default;

    std::weak_ptr<void> tracker() const { return life_; }
    bool tracked() const { return static_cast<bool>(life_); }

protected:
    // Call from dispose(): every callback bound to this object goes quiet.
    void expireTracker() { life_.reset(); }

private:
    std::shared_ptr<char> life_;
};

}  // namespace platform

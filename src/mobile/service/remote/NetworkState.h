#pragma once

#include <functional>

namespace mobile::service::remote {

// What the connectivity monitor needs of the native network-state facade:
// whether the device has a network, and a watch that reports the next change.
// AlwaysOnline stands in where no facade exists (the desktop build).
class NetworkState {
public:
    virtual ~NetworkState() = default;
    virtual bool hasNetwork() const = 0;
    virtual bool isNetworkMobile() const = 0;
    // Calls `onChange` at the next change of the network (once).
    virtual void startWatching(std::function<void()> onChange) = 0;
    virtual void stopWatching() = 0;
};

class AlwaysOnline : public NetworkState {
public:
    bool hasNetwork() const override { return true; }
    bool isNetworkMobile() const override { return false; }
    void startWatching(std::function<void()>) override {}
    void stopWatching() override {}
};

}  // namespace mobile::service::remote

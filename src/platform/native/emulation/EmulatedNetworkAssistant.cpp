// Network state of the emulated phone, read from the machine's interfaces.
#include <algorithm>

#include "platform/core/FrameLoop.h"
#include "platform/native/emulation/EmulatedContexts.h"

namespace platform {

namespace {

// The prefix must sit at the very start, because rfind(p, 0) tests position 0 alone: "rmnet_data0"
// matches, "eth0" and "my_wwan0" do not.
bool isCellular(const std::string& name) {
    for (const char* p : {"wwan", "rmnet", "ccmni", "pdp_ip"})
        if (name.rfind(p, 0) == 0) return true;
    return false;
}

class NetworkAssistantContext final : public NativeContextBase {
public:
    explicit NetworkAssistantContext(const EmulatedDeviceOptions& o)
        : NativeContextBase("NetworkAssistant"), o_(o) {}

protected:
    NativeValue invoke(const std::string& fn, const NativeArgs&) override {
        if (fn == "isNetworkAvailable") return available();
        if (fn == "isNetworkConnected") return connected();
        if (fn == "isMobileNetwork") return mobile();
        if (fn == "startNetworkMonitor") {
            // A second start keeps the running timer; creating another would overwrite timer_ and
            // leave the first one impossible to clear.
            if (timer_) return Value();
            // Taken before the first tick so that a phone already online when monitoring starts is
            // not reported as newly connected.
            wasConnected_ = connected();
            // The timer callback holds a weak reference, so a pending interval does not keep this
            // context alive.
            std::weak_ptr<NativeContextBase> weak = weak_from_this();
            timer_ = FrameLoop::main().setInterval(o_.networkMonitorIntervalMs, [weak] {
                if (auto self = weak.lock())
                    static_cast<NetworkAssistantContext*>(self.get())->check();
            });
        } else if (fn == "stopNetworkMonitor") {
            stopMonitor();
        }
        return Value();
    }
    void release() override { stopMonitor(); }

private:
    std::vector<NetworkInterface> list() const { return o_.interfaces(); }
    // Weaker test than connected(): an interface that is up and has an address is enough, even if
    // it is not running.
    bool available() const {
        auto l = list();
        return std::any_of(l.begin(), l.end(), [](const NetworkInterface& i) {
            return i.up && !i.loopback && !i.addresses.empty();
        });
    }
    bool connected() const {
        auto l = list();
        return std::any_of(l.begin(), l.end(), [](const NetworkInterface& i) {
            return i.up && i.running && !i.loopback && !i.addresses.empty();
        });
    }
    bool mobile() const {
        auto l = list();
        return std::any_of(l.begin(), l.end(), [](const NetworkInterface& i) {
            return i.up && i.running && !i.loopback && !i.addresses.empty() && isCellular(i.name);
        });
    }
    // Reports the change from offline to online and nothing else. With readings off, on, on, off,
    // on it posts at the second and the fifth; going offline just updates wasConnected_.
    void check() {
        bool now = connected();
        if (now && !wasConnected_) postStatus("NetworkAssistant.connectionUpdated", std::string());
        wasConnected_ = now;
    }
    // Zero in timer_ means no monitor, so this can run repeatedly, from "stopNetworkMonitor" and
    // again from release().
    void stopMonitor() {
        if (timer_) FrameLoop::main().clearTimer(timer_);
        timer_ = 0;
    }

    EmulatedDeviceOptions o_;
    TimerId timer_ = 0;
    bool wasConnected_ = false;
};

}  // namespace

std::shared_ptr<NativeContextBase> makeEmulatedNetworkAssistant(const EmulatedDeviceOptions& o) {
    return std::make_shared<NetworkAssistantContext>(o);
}

}  // namespace platform

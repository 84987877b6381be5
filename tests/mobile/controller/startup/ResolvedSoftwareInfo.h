#pragma once

#include <memory>
#include <optional>

#include "mobile/service/events/SoftwareInfoResolutionEvent.h"
#include "mobile/service/remote/SoftwareInfoResolver.h"
#include "platform/core/EventDispatcher.h"
#include "platform/framework/Injector.h"

namespace mobile_test {

// The software facts a test sets, in place of the backend's resolution:
// load() finds them resolved and announces "softwareInfoResolved";
// checkVersion() answers "softwareVersionChecked" with "success" at once.
class ResolvedSoftwareInfo : public mobile::service::remote::SoftwareInfoResolver {
public:
    explicit ResolvedSoftwareInfo(platform::Injector& injector) : bus_(injector.get<platform::EventDispatcher>()) {}

    bool isSoftwareResolved() const override { return resolved; }
    bool isSoftwareValid() const override { return valid; }
    bool isUpgradeAvailable() const override { return upgradeAvailable; }
    std::optional<common::data::SoftwareVersion> coreVersion() const override { return core; }
    void load() override {
        resolved = true;
        bus_->dispatch<Event>(Event::SOFTWARE_INFO_RESOLVED);
    }
    void checkVersion() override { bus_->dispatch<Event>(Event::SOFTWARE_VERSION_CHECKED, "success"); }

    // In place of the context's resolver, before anything asked for it; the
    // one already bound when there is one.
    static std::shared_ptr<ResolvedSoftwareInfo> bindIn(platform::Injector& injector) {
        if (injector.hasMapping<ResolvedSoftwareInfo>()) return injector.get<ResolvedSoftwareInfo>();
        injector.mapSingleton<ResolvedSoftwareInfo>();
        injector.mapAlias<mobile::service::remote::SoftwareInfoResolver, ResolvedSoftwareInfo>();
        return injector.get<ResolvedSoftwareInfo>();
    }

    bool resolved = false;
    bool valid = true;
    bool upgradeAvailable = false;
    std::optional<common::data::SoftwareVersion> core;

private:
    using Event = mobile::service::events::SoftwareInfoResolutionEvent;
    std::shared_ptr<platform::EventDispatcher> bus_;
};

}  // namespace mobile_test

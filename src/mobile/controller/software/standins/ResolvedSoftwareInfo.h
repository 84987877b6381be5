#pragma once

#include <memory>

#include "mobile/service/remote/SoftwareInfoResolver.h"
#include "platform/core/EventDispatcher.h"

namespace platform {
class Injector;
}

namespace mobile::controller::software::standins {

// The software facts until the backend connection's resolver
// (SoftwareInfoResolverImpl, subsystem 8) is composed here: load() finds the
// running version served, with no upgrade, and announces
// "softwareInfoResolved". Tests set the facts.
class ResolvedSoftwareInfo : public service::remote::SoftwareInfoResolver {
public:
    explicit ResolvedSoftwareInfo(platform::Injector& injector);

    bool isSoftwareResolved() const override { return resolved; }
    bool isSoftwareValid() const override { return valid; }
    bool isUpgradeAvailable() const { return upgradeAvailable; }
    std::optional<common::data::SoftwareVersion> coreVersion() const override { return core; }
    void load() override;

    bool resolved = false;
    bool valid = true;
    bool upgradeAvailable = false;
    std::optional<common::data::SoftwareVersion> core;

private:
    std::shared_ptr<platform::EventDispatcher> bus_;
};

}  // namespace mobile::controller::software::standins

#pragma once

#include <optional>

#include "common/data/SoftwareVersion.h"

namespace mobile::service::remote {

// The gate that resolves host and server version once per run. load()
// answers on the bus with "softwareInfoResolved" or
// "softwareInfoResolutionError" (events/SoftwareInfoResolutionEvent.h);
// checkVersion() asks again for the served versions only and answers
// "softwareVersionChecked" with details "success" or the failure code.
class SoftwareInfoResolver {
public:
    virtual ~SoftwareInfoResolver() = default;
    virtual bool isSoftwareResolved() const = 0;
    virtual bool isSoftwareValid() const = 0;
    // The server's core version of the last answer; none before one or without.
    virtual std::optional<common::data::SoftwareVersion> coreVersion() const { return std::nullopt; }
    // Whether the backend serves a newer mobile version than the running one.
    virtual bool isUpgradeAvailable() const { return false; }
    // The newest mobile version the backend serves; none before an answer or without.
    virtual std::optional<common::data::SoftwareVersion> latestMobileSoftwareVersion() const { return std::nullopt; }
    virtual void load() = 0;
    virtual void checkVersion() = 0;
};

}  // namespace mobile::service::remote

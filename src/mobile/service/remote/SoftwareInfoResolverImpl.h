#pragma once

#include <memory>
#include <optional>
#include <string>

#include "common/data/SoftwareVersion.h"
#include "mobile/service/remote/BackendProperties.h"
#include "mobile/service/remote/ConnectionMonitor.h"
#include "mobile/service/remote/RestCredential.h"
#include "mobile/service/remote/ServerImpl.h"
#include "mobile/service/remote/ServiceRequestREST.h"
#include "mobile/service/remote/SoftwareInfoResolver.h"
#include "platform/core/EventDispatcher.h"

namespace mobile::service::remote {

// Asks the backend once per run which host and server core version serve this
// application version ("/{userGroupId}/{platformName}/app_update/{appVersion}",
// outside the connection's queue, 30000 ms), and answers on the bus:
// - load(): "softwareInfoResolved", or "softwareInfoResolutionError" with the
//   code "resolutionEndpointUnreachable" ("No connection"),
//   "resolutionServerError" (the fault's description) or
//   "resolutionResponseUnparsable" (a version text or field that cannot be
//   read). Nothing when already resolved. A load() during a running
//   resolution joins it; one during a version check runs after the check.
// - checkVersion(): "softwareVersionChecked" with details "success" or the
//   failure code; std::logic_error before the first resolution; ignored while
//   another one runs.
// The software is valid exactly when a core version came. A `domain` that is
// not a plain host name is logged and ignored.
class SoftwareInfoResolverImpl : public SoftwareInfoResolver {
public:
    struct Dependencies {
        platform::EventDispatcher& bus;
        platform::HttpClient& http;
        RestCredential credential;
        ServerImpl& server;
        ConnectionMonitor& monitor;
        const BackendProperties& properties;
    };

    explicit SoftwareInfoResolverImpl(Dependencies dependencies) : deps_(std::move(dependencies)) {}
    ~SoftwareInfoResolverImpl() override;

    bool isSoftwareResolved() const override { return resolved_; }
    bool isSoftwareValid() const override { return valid_; }
    bool isUpgradeAvailable() const override;
    std::optional<common::data::SoftwareVersion> latestMobileSoftwareVersion() const override { return latest_; }
    const std::optional<common::data::SoftwareVersion>& serverSoftwareVersion() const { return serverVersion_; }
    std::optional<common::data::SoftwareVersion> coreVersion() const override { return serverVersion_; }

    void load() override;
    void checkVersion() override;
    void reset();

private:
    struct Answer {
        std::optional<common::data::SoftwareVersion> latest;
        std::optional<common::data::SoftwareVersion> core;
        std::string domain;
    };

    void run(bool checkingVersion);
    void onConnectionChecked(bool connected);
    void onResponse(const Response& response);
    static std::optional<Answer> readAnswer(const platform::Value& data);
    void end(const char* failureCode, const std::string& description, ResponseFaultPtr fault = nullptr);

    Dependencies deps_;
    bool resolved_ = false;
    bool valid_ = false;
    bool running_ = false;
    bool checkingVersion_ = false;
    bool loadAfterCheck_ = false;
    std::optional<common::data::SoftwareVersion> latest_;
    std::optional<common::data::SoftwareVersion> serverVersion_;
    std::shared_ptr<ServiceRequestREST> request_;
    std::string call_;  // the resolution call's name, for a fault about its answer
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace mobile::service::remote

#pragma once

#include <optional>
#include <string>

#include "common/data/SoftwareVersion.h"
#include "mobile/service/remote/BackendProperties.h"
#include "mobile/service/remote/ConnectionMonitor.h"
#include "mobile/service/remote/Server.h"

namespace mobile::service::remote {

// The backend's addresses from one host and one server version:
//   baseUrl               scheme://host/quenlowPHP/<version or "latest">/
//   remotingUrl           baseUrl + "amfphp_19/gateway.php"
//   RESTfulUrl            baseUrl + "web/app.php"
//   mediaUploadUrl        baseUrl + "image_utils/save_image.php"
//   connectionMonitorUrl  scheme://host/quenlowPHP/check.php
// The host is the one the resolution set, else the configured one. The
// scheme is https unless the monitor's switch is off in a debugging runtime.
// setHost takes only a plain host name (letters, digits, "-", "." and an
// optional ":port"); anything else is logged and ignored.
class ServerImpl : public Server {
public:
    static constexpr const char* BASE_PATH_PART = "/quenlowPHP/";
    static constexpr const char* REMOTING_PATH_PART = "amfphp_19/gateway.php";
    static constexpr const char* MEDIA_UPLOAD_PATH_PART = "image_utils/save_image.php";
    static constexpr const char* RESTFUL_PATH_PART = "web/app.php";

    ServerImpl(const BackendProperties& properties, const ConnectionMonitor& monitor)
        : properties_(properties), monitor_(monitor) {}

    std::string host() const;
    // False (and logged) when `host` is not a plain host name; "" clears it.
    bool setHost(const std::string& host);
    void setSoftwareVersion(std::optional<common::data::SoftwareVersion> version) { version_ = std::move(version); }

    std::string baseUrl() const override;
    std::string remotingUrl() const override { return baseUrl() + REMOTING_PATH_PART; }
    std::string RESTfulUrl() const override { return baseUrl() + RESTFUL_PATH_PART; }
    std::string mediaUploadUrl() const override { return baseUrl() + MEDIA_UPLOAD_PATH_PART; }
    std::string connectionMonitorUrl() const;

    static bool isPlainHostName(const std::string& host);

private:
    std::string scheme() const;

    const BackendProperties& properties_;
    const ConnectionMonitor& monitor_;
    std::string host_;
    std::optional<common::data::SoftwareVersion> version_;
};

}  // namespace mobile::service::remote

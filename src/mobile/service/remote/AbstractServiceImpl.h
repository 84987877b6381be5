#pragma once

#include <optional>
#include <string>

#include "mobile/service/remote/BackendProperties.h"
#include "mobile/service/remote/Connection.h"
#include "platform/core/Lifetime.h"

namespace mobile::service::remote {

// Where a service call's platform name and version go.
struct PlatformInfo {
    bool append = true;
    int appendedAt = -1;                  // -1: at the end
    std::optional<std::string> platform;  // else the platform name for the server
};

// The base of every service that calls the AMF gateway: it names the
// destination and completes each call's arguments with the platform name and
// the application version before handing the call to the connection.
class AbstractServiceImpl {
public:
    static constexpr const char* SERVICE_NAME_DEFAULT = "com.corvane.quenlow.MobileService";

    AbstractServiceImpl(Connection& connection, const BackendProperties& properties,
                        std::string serviceName = SERVICE_NAME_DEFAULT)
        : connection_(connection), properties_(properties), serviceName_(std::move(serviceName)) {}
    virtual ~AbstractServiceImpl() = default;

protected:
    // Adds the platform name and the version to `params` in place (when
    // `info.append`), at the end or together at `info.appendedAt`, then calls
    // the method. A timeout below 1 is the connection's default. A service
    // that announces answers on the bus passes `announcer` (see
    // ServiceRequestCallback); one whose arguments hold an outgoing transfer
    // object passes `shareable` false (see Connection::callAMFMethod); one
    // that reworks large results passes a `prepare` step (ResultPreparation).
    RequestTokenPtr callMethod(const std::string& methodName, platform::Value params, ResponseHandler resultHandler,
                               ResponseHandler errorHandler, int timeout = -1, PlatformInfo info = PlatformInfo(),
                               const void* announcer = nullptr, bool shareable = true,
                               ResultPreparationPtr prepare = nullptr);
    // The same, sent at once outside the connection's four places and gates
    // (Connection::callAMFMethodNow): for the session restorer's logins.
    RequestTokenPtr callMethodNow(const std::string& methodName, platform::Value params, ResponseHandler resultHandler,
                                  ResponseHandler errorHandler, int timeout = -1, PlatformInfo info = PlatformInfo());

    // An id of the properties as the backend reads it: a number when the text
    // is one, else the text.
    static platform::Value idValue(const std::string& id);
    platform::Value userGroup() const { return idValue(properties_.userGroupId()); }
    platform::Value headOffice() const { return idValue(properties_.headOfficeGroupId()); }
    // `handler` as one that answers only while this service lives (a call the
    // connection answers after the service went reaches nobody); none stays none.
    ResponseHandler whileServing(ResponseHandler handler) const {
        return handler ? ResponseHandler(life_.bound(std::move(handler))) : handler;
    }

    Connection& connection_;
    const BackendProperties& properties_;

private:
    void appendPlatformInfo(platform::Value& params, const PlatformInfo& info) const;

    std::string serviceName_;
    platform::Lifetime life_;
};

}  // namespace mobile::service::remote

#pragma once

#include <memory>

#include "mobile/service/remote/ServiceRequest.h"
#include "platform/net/amf/AmfRemoting.h"

namespace mobile::service::remote {

// A call of one method of the AMF remoting gateway; the route is the remoting
// name (destination + "." + method), the parameters the arguments. Each
// execution opens its own exchange, so a re-run after a session restore
// sends the arguments as they then stand and a late answer of an earlier
// run is never heard. Gateway faults become faults by faultFromAmfFault;
// transport failures CONNECTION_ERROR ("AMF IO error", "AMF error: " and the
// kind or status).
class ServiceRequestAMF : public ServiceRequest {
public:
    ServiceRequestAMF(platform::HttpClient& http, const platform::ClassAliasRegistry& aliases,
                      std::string remotingName, platform::Value arguments, int timeout,
                      ServiceRequestDelegate* delegate, ServiceRequestCallback callback);

    void executeWithUrl(const std::string& url) override;

protected:
    void dropTransport() override { call_.reset(); }

private:
    void onOutcome(const platform::AmfCallOutcome& outcome);

    platform::HttpClient& http_;
    const platform::ClassAliasRegistry& aliases_;
    std::unique_ptr<platform::AmfRemotingCall> call_;
};

}  // namespace mobile::service::remote

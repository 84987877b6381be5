#pragma once

#include "mobile/service/remote/ResponseFault.h"
#include "platform/core/Value.h"

namespace mobile::service::remote {

class ServiceRequest;

// The back channel from a request to the connection that queued it.
class ServiceRequestDelegate {
public:
    virtual ~ServiceRequestDelegate() = default;
    // Starts (or restarts) the request's transport against the right address.
    virtual void requestExecute(ServiceRequest& request) = 0;
    // True lets the result through to the caller.
    virtual bool requestComplete(ServiceRequest& request, const platform::Value& result) = 0;
    // False withholds the failure: the request then stays executing.
    virtual bool requestFailed(ServiceRequest& request, const ResponseFaultPtr& fault) = 0;
    virtual void requestCancel(ServiceRequest& request) = 0;
};

}  // namespace mobile::service::remote

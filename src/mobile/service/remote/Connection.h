#pragma once

#include <string>

#include "mobile/service/remote/RequestToken.h"
#include "mobile/service/remote/ServiceRequestCallback.h"
#include "platform/core/Value.h"

namespace mobile::service::remote {

// Every backend call goes through the one connection (see ConnectionImpl).
class Connection {
public:
    static constexpr int TIMEOUT_DEFAULT = 60000;
    static constexpr int TIMEOUT_LONG = 200000;
    static constexpr int TIMEOUT_SHORT = 30000;

    virtual ~Connection() = default;
    int timeoutLong() const { return TIMEOUT_LONG; }
    int timeoutDefault() const { return TIMEOUT_DEFAULT; }

    // A timeout below 1 is the default one. A call that is not `shareable`
    // is never merged with an equal pending one: its arguments hold a
    // transfer object, which equals only itself (two orders built alike are
    // two orders). A `prepare` step is run on the result off the frame (see
    // ResultPreparation); the result handler finds its value with
    // Response::preparedBy, or nothing when another caller came first.
    virtual RequestTokenPtr callAMFMethod(const std::string& serviceName, const std::string& methodName,
                                          platform::Value arguments, ResponseHandler resultHandler,
                                          ResponseHandler errorHandler, int timeout = -1,
                                          const void* announcer = nullptr, bool shareable = true,
                                          ResultPreparationPtr prepare = nullptr) = 0;
    virtual RequestTokenPtr callRESTfulService(const std::string& endpointRoute, ResponseHandler resultHandler,
                                               ResponseHandler errorHandler, platform::Value params = nullptr,
                                               const std::string& requestMethod = "GET",
                                               const void* announcer = nullptr,
                                               ResultPreparationPtr prepare = nullptr) = 0;
    // Sends an AMF call at once, outside the four places and their gates: the
    // session restorer's login, which must run while the calls it will re-run
    // hold every place. Not merged with equal calls.
    virtual RequestTokenPtr callAMFMethodNow(const std::string& serviceName, const std::string& methodName,
                                             platform::Value arguments, ResponseHandler resultHandler,
                                             ResponseHandler errorHandler, int timeout = -1) = 0;
    virtual void close() = 0;
};

}  // namespace mobile::service::remote

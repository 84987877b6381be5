#pragma once

#include <functional>

#include "mobile/service/remote/Response.h"

namespace mobile::service::remote {

using ResponseHandler = std::function<void(const Response&)>;

// The two handlers of one caller; either may be empty. A service that
// announces answers on the bus names itself as `announcer`, so that calls of
// that service merged into one request announce it once.
struct ServiceRequestCallback {
    ResponseHandler resultHandler;
    ResponseHandler errorHandler;
    const void* announcer = nullptr;
    // Made of the result off the frame when this caller is the request's
    // first (Response::preparedBy); the handler then reads it from there.
    ResultPreparationPtr prepare = nullptr;

    void onResponse(const Response& response, bool success) const {
        const auto& handler = success ? resultHandler : errorHandler;
        if (handler) handler(response);
    }
};

}  // namespace mobile::service::remote

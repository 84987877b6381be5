#pragma once

#include <memory>

namespace mobile::service::remote {

// The handle every backend call returns (the request itself). cancel() drops
// a call that is still waiting; a running call runs to its end.
class RequestToken {
public:
    virtual ~RequestToken() = default;
    virtual void cancel() = 0;
};

using RequestTokenPtr = std::shared_ptr<RequestToken>;

}  // namespace mobile::service::remote

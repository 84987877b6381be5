#include "mobile/service/remote/Response.h"

#include <stdexcept>

namespace mobile::service::remote {

Response::Response(std::string requestEndpoint, RequestTokenPtr requestToken, platform::Value requestArguments,
                   platform::Value result, ResponseFaultPtr fault)
    : endpoint_(std::move(requestEndpoint)),
      token_(std::move(requestToken)),
      arguments_(std::move(requestArguments)),
      result_(std::move(result)),
      fault_(std::move(fault)) {
    if (fault_ && !result_.isNullish())
        throw std::logic_error("A response result cannot be available when there is fault; pass a null result.");
}

}  // namespace mobile::service::remote

/*
 * Holds a call's outcome together with an optional prepared value, which only the holder of the
 * same preparation can get back.
 */
#include "mobile/service/remote/Response.h"

#include <stdexcept>

#include "platform/core/BackgroundWork.h"

namespace mobile::service::remote {

Response::Response(std::string requestEndpoint, RequestTokenPtr requestToken, platform::Value requestArguments,
                   platform::Value result, ResponseFaultPtr fault)
    : endpoint_(std::move(requestEndpoint)),
      token_(std::move(requestToken)),
      arguments_(std::move(requestArguments)),
      result_(std::move(result)),
      fault_(std::move(fault)) {
    // Tests the members, since the parameters have been moved from by now.
    if (fault_ && !result_.isNullish())
        throw std::logic_error("A response result cannot be available when there is fault; pass a null result.");
}

Response::~Response() {
    platform::releaseInBackground(std::move(result_));
    platform::releaseInBackground(std::move(prepared_));
}

// Works on a copy, so this response and others sharing its data stay unchanged.
Response Response::withPrepared(ResultPreparationPtr preparation, platform::Value prepared) const {
    Response out(*this);
    out.preparation_ = std::move(preparation);
    out.prepared_ = std::move(prepared);
    return out;
}

const platform::Value* Response::preparedBy(const ResultPreparationPtr& preparation) const {
    // Compares pointers, not contents. The null test matters: a response without a preparation
    // would otherwise match a null argument.
    return preparation && preparation == preparation_ ? &prepared_ : nullptr;
}

}  // namespace mobile::service::remote

#pragma once

#include <string>

namespace social::core::api {

// Why a social request failed: the request's class name, a description and
// the last HTTP status (0 when none came).
class SocialAPIError {
public:
    SocialAPIError(std::string requestName, std::string description, int statusCode)
        : requestName_(std::move(requestName)), description_(std::move(description)), statusCode_(statusCode) {}

    const std::string& requestName() const { return requestName_; }
    const std::string& description() const { return description_; }
    int statusCode() const { return statusCode_; }
    // "SocialAPIError(request=..., statusCode=..., description=...)"
    std::string toString() const {
        return "SocialAPIError(request=" + requestName_ + ", statusCode=" + std::to_string(statusCode_) +
               ", description=" + description_ + ")";
    }

private:
    std::string requestName_;
    std::string description_;
    int statusCode_;
};

}  // namespace social::core::api

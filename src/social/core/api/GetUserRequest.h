#pragma once

#include <memory>

#include "social/core/api/SocialAPIRequest.h"
#include "social/core/vo/User.h"

namespace social::core::api {

// Reads the signed-in user; `user` stays none until a reply gives one.
class GetUserRequest : public SocialAPIRequest {
public:
    using SocialAPIRequest::SocialAPIRequest;
    std::shared_ptr<vo::User> user;
};

}  // namespace social::core::api

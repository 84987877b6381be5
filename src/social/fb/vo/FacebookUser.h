#pragma once

#include <vector>

#include "social/core/vo/User.h"
#include "social/fb/vo/Permission.h"

namespace social::fb::vo {

// A Facebook user with the permissions granted to the application.
struct FacebookUser : core::vo::User {
    std::vector<Permission> permissions;
};

}  // namespace social::fb::vo

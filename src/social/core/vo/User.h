#pragma once

#include <string>

namespace social::core::vo {

// The person signed in to a social service, as the service names them.
// Fields a reply does not give stay empty.
struct User {
    virtual ~User() = default;
    std::string id;
    std::string email;
    std::string username;
    std::string displayName;
};

}  // namespace social::core::vo

#pragma once

#include <optional>
#include <string>

namespace social::auth {

// A login that ends with an access token or without one.
class IAuth {
public:
    virtual ~IAuth() = default;
    virtual const std::optional<std::string>& accessToken() const = 0;
    virtual bool pendingAuth() const = 0;
    virtual void authenticate() = 0;
    virtual void cancelAuth() = 0;
};

}  // namespace social::auth

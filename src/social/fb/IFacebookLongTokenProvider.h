#pragma once

#include <functional>
#include <string>

namespace social::fb {

// Exchanges a login token for a long-lived one; calls back once with the
// token to use (the given one when the exchange fails).
class IFacebookLongTokenProvider {
public:
    virtual ~IFacebookLongTokenProvider() = default;
    virtual void exchangeToken(const std::string& token, std::function<void(const std::string&)> onToken) = 0;
};

}  // namespace social::fb

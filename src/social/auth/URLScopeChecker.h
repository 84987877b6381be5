#pragma once

#include <string>
#include <vector>

namespace social::auth {

// Keeps the login web view on a provider's sign-in pages. A location that
// holds the provider's domain is allowed when it holds one of the scope
// paths; one that does not hold the domain is allowed exactly when external
// redirects are (so the caller's redirect address is reached). Plain,
// case-sensitive substring tests on the whole location.
class URLScopeChecker final {
public:
    URLScopeChecker(std::string domain, std::vector<std::string> scopePaths, bool allowExternalRedirects);
    bool check(const std::string& url) const;

private:
    std::string domain_;
    std::vector<std::string> scopePaths_;
    bool allowExternal_;
};

}  // namespace social::auth

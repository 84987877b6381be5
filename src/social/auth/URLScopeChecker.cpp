#include "social/auth/URLScopeChecker.h"

namespace social::auth {

URLScopeChecker::URLScopeChecker(std::string domain, std::vector<std::string> scopePaths, bool allowExternalRedirects)
    : domain_(std::move(domain)), scopePaths_(std::move(scopePaths)), allowExternal_(allowExternalRedirects) {}

bool URLScopeChecker::check(const std::string& url) const {
    // An unset domain would be "found" in every address; no page is then in scope.
    if (domain_.empty() || url.find(domain_) == std::string::npos) return allowExternal_ && !domain_.empty();
    for (const std::string& path : scopePaths_)
        if (!path.empty() && url.find(path) != std::string::npos) return true;
    return false;
}

}  // namespace social::auth

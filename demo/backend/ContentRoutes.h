#pragma once

#include <string>

#include "demo/backend/RestRouter.h"
#include "demo/backend/RetailerConfig.h"

namespace demo::backend {

// How the demo retailer answers for its privacy policy.
enum class PrivacyForm { Text, Url, Error };

// "/{platformName}/{userGroupId}/privacy": the privacy policy as HTML text
// ("TEXT"), as the address of the page PRIVACY_PAGE_PATH on this host
// ("URL"), or an error (500 "PRIVACY_UNAVAILABLE"). `origin` is read at
// each call (set once the server is bound).
void addContentRoutes(RestRouter& router, const RetailerConfig& config, PrivacyForm form, const std::string& origin);

inline constexpr const char* PRIVACY_PAGE_PATH = "/quenlowPHP/privacy.html";
// The page itself, a small HTML document.
std::string privacyPage(const RetailerConfig& config);

}  // namespace demo::backend

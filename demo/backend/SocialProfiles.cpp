/*
 * Maps fixed demo tokens to fixed people. A long-lived token is the short one behind a prefix, so
 * nothing is stored and socialProfileOf strips the prefix before it compares.
 */
#include "demo/backend/SocialProfiles.h"

#include <string>

namespace demo::backend {

namespace {
const std::string kLongLived = "long-lived-";
}  // namespace

std::string longLivedFacebookToken(const std::string& token) { return kLongLived + token; }

std::string shortFacebookToken(const std::string& token) {
    // Looks for the prefix at position 0 only, and takes off one prefix at most.
    return token.rfind(kLongLived, 0) == 0 ? token.substr(kLongLived.size()) : token;
}

std::optional<SocialProfile> socialProfileOf(const std::string& provider, const std::string& longOrShort) {
    if (provider != "FACEBOOK") return std::nullopt;
    const std::string token = shortFacebookToken(longOrShort);
    if (token == "demo-facebook-sam") return SocialProfile{"fb-20001", "sam.fields@demo.invalid", "Sam", "Fields"};
    if (token == "demo-facebook-robin") return SocialProfile{"fb-20002", "", "Robin", "Lake"};
    if (token == "demo-facebook-alex") return SocialProfile{"fb-20003", "", "Alex", "Reed"};
    return std::nullopt;
}

}  // namespace demo::backend

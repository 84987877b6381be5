#include "demo/backend/SocialProfiles.h"

namespace demo::backend {

std::optional<SocialProfile> socialProfileOf(const std::string& provider, const std::string& token) {
    if (provider != "FACEBOOK") return std::nullopt;
    if (token == "demo-facebook-sam") return SocialProfile{"fb-20001", "sam.fields@demo.invalid", "Sam", "Fields"};
    if (token == "demo-facebook-robin") return SocialProfile{"fb-20002", "", "Robin", "Lake"};
    if (token == "demo-facebook-alex") return SocialProfile{"fb-20003", "", "Alex", "Reed"};
    return std::nullopt;
}

}  // namespace demo::backend

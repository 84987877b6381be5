#pragma once

#include <optional>
#include <string>

namespace demo::backend {

// A person as a social site knows them after a sign-in.
struct SocialProfile {
    std::string id;
    std::string email;  // empty when the person did not share it
    std::string firstName;
    std::string lastName;
};

// The demo's stand-in for the social sites that "loginByExternal" checks
// tokens with: a few fixed Facebook people, each with its access token.
//   "demo-facebook-sam"    Sam Fields, sam.fields@demo.invalid
//   "demo-facebook-robin"  Robin Lake and
//   "demo-facebook-alex"   Alex Reed, who share no e-mail address
// and the long-lived token the backend exchanges each of them for
// ("convertFacebookAccessTokenToLongLiveToken", longLivedFacebookToken),
// which the application signs in with. Any other token, or another
// provider, is no one.
std::optional<SocialProfile> socialProfileOf(const std::string& provider, const std::string& token);

// The long-lived Facebook token the backend hands out for a sign-in's token,
// and back: the token it was made from (a token that is not a long-lived one
// as it stands).
std::string longLivedFacebookToken(const std::string& token);
std::string shortFacebookToken(const std::string& token);

}  // namespace demo::backend

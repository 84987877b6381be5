#pragma once

#include <functional>
#include <string>

namespace mobile::service::remote {

// What single sign-on needs of a social service (the photo sources register
// theirs by source id; the Facebook one under the name "facebook"): its
// source id, the access token it holds and a revival of its session from the
// stored token, which calls `done` once with whether it worked; and whether
// it is active (not switched off).
class SocialService {
public:
    virtual ~SocialService() = default;
    virtual std::string sourceId() const = 0;
    virtual bool isActive() const { return true; }
    virtual std::string accessToken() const = 0;
    virtual void revive(std::function<void(bool)> done) = 0;
};

// The social accounts as the account and settings modules see them:
// requestAuth makes `service` authenticated (its login web view shown when
// needed) and calls `done` once with success; hasActiveAccounts tells
// whether some account is not "inactive" (the settings list them then).
class SocialAccounts {
public:
    virtual ~SocialAccounts() = default;
    virtual void requestAuth(SocialService& service, std::function<void(bool)> done) = 0;
    virtual bool hasActiveAccounts() const { return false; }
};

// The name the Facebook service is injected under.
inline constexpr const char* FACEBOOK_SERVICE = "facebook";

}  // namespace mobile::service::remote

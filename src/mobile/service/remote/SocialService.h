#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"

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

// One social account as the settings list it: the source, the locale key of
// its title, its icon asset, the signed-in user's name and its state (one of
// the STATE_ names). connect() signs in, only while "inited"; disconnect()
// signs out, only while "authenticated"; either moves the state on at once
// ("authenticating", "disconnecting") and the service's answer moves it
// again. Dispatches "change" from itself on every change of state.
class SocialAccountDef : public platform::EventDispatcher {
public:
    static constexpr const char* STATE_INACTIVE = "inactive";
    static constexpr const char* STATE_CONNECTED = "authenticated";
    static constexpr const char* STATE_DISCONNECTED = "inited";
    static constexpr const char* STATE_CONNECTING = "authenticating";
    static constexpr const char* STATE_DISCONNECTING = "disconnecting";
    static constexpr const char* STATE_UNAVAILABLE = "unavailable";

    virtual const std::string& sourceId() const = 0;
    virtual const std::string& locale() const = 0;
    virtual const std::string& icon() const = 0;
    virtual const std::string& username() const = 0;
    virtual std::string state() const = 0;
    bool isActive() const { return state() != STATE_INACTIVE; }
    virtual void connect() = 0;
    virtual void disconnect() = 0;
};

using SocialAccountDefPtr = std::shared_ptr<SocialAccountDef>;

// The social accounts as the account and settings modules see them:
// requestAuth makes `service` authenticated (its login web view shown when
// needed) and calls `done` once with success; hasActiveAccounts tells
// whether some account is not "inactive" (the settings list them then);
// accountDefs are the accounts in their order of registration; reviveAll,
// when an account is active, checks the connection and then, whatever it
// found, asks each active account's source to revive its sign-in.
class SocialAccounts {
public:
    virtual ~SocialAccounts() = default;
    virtual void requestAuth(SocialService& service, std::function<void(bool)> done) = 0;
    virtual bool hasActiveAccounts() const { return false; }
    virtual std::vector<SocialAccountDefPtr> accountDefs() const { return {}; }
    virtual void reviveAll() {}
};

// The name the Facebook service is injected under.
inline constexpr const char* FACEBOOK_SERVICE = "facebook";

}  // namespace mobile::service::remote

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mobile/service/remote/SocialService.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Lifetime.h"
#include "social/util/StateObject.h"

namespace platform {
class Injector;
}
namespace mobile::service::remote {
class ConnectionMonitor;
}
namespace mobile::module::albumSource {
class SourceManager;
}

namespace mobile::module::social {

class SocialService;

// One social account of the settings screen: the source, the locale key of
// its title, its icon asset, the signed-in user's name and a switchable
// state that mirrors its service, with "disconnecting" while a disconnect
// runs. Dispatches "change" from itself when the state changes.
class SocialAccountDef : public service::remote::SocialAccountDef {
public:
    using Handler = std::function<void(SocialAccountDef&)>;

    SocialAccountDef(std::string sourceId, std::string locale, std::string icon, Handler onConnect,
                     Handler onDisconnect);

    const std::string& sourceId() const override { return sourceId_; }
    const std::string& locale() const override { return locale_; }
    const std::string& icon() const override { return icon_; }
    const std::string& username() const override { return username_; }
    std::string state() const override { return state_.state().value_or(STATE_DISCONNECTED); }

    // Signs in (only while "inited"); the service's next state replaces "authenticating".
    void connect() override;
    // Signs out (only while "authenticated"); the service's next state replaces "disconnecting".
    void disconnect() override;
    // The user name first, then the state (the social module's own call).
    void setState(const std::string& state, const std::string& username);

private:
    std::string sourceId_;
    std::string locale_;
    std::string icon_;
    std::string username_;
    Handler onConnect_;
    Handler onDisconnect_;
    ::social::util::StateObject state_;
};

using SocialAccountDefPtr = std::shared_ptr<SocialAccountDef>;

// The social accounts of the settings screen, in registration order, each
// following its service. Also the single sign-on's way to sign in with a
// service (requestAuth through the source manager's authorisation).
class SocialAccounts : public service::remote::SocialAccounts {
public:
    using Completion = std::function<void(bool)>;

    explicit SocialAccounts(platform::Injector& injector);

    std::vector<service::remote::SocialAccountDefPtr> accountDefs() const override;
    bool hasActiveAccounts() const override;
    void registerAccount(const std::shared_ptr<SocialService>& service, const std::string& label,
                         const std::string& icon);
    // Throws std::logic_error for a service without an account.
    void requestAuth(const std::string& sourceId, Completion onComplete = {});
    // Single sign-on's: a service without an account (yet) answers false.
    void requestAuth(service::remote::SocialService& service, std::function<void(bool)> done) override;
    // Revives every active account's source once the connection has been checked.
    void reviveAll() override;

private:
    SocialAccountDefPtr find(const std::string& sourceId) const;

    platform::Injector* injector_;
    std::shared_ptr<platform::EventDispatcher> bus_;
    std::vector<SocialAccountDefPtr> accounts_;
    std::vector<platform::Subscription> followed_;
    platform::Lifetime life_;  // the connection check's answer reaches only live accounts
};

}  // namespace mobile::module::social

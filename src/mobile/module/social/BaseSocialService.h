#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/module/social/SocialService.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Signal.h"
#include "social/core/SocialAPIClient.h"
#include "social/util/StateObject.h"

namespace platform {
class Injector;
}
namespace mobile::model {
class Account;
class Stock;
}  // namespace mobile::model
namespace mobile::model::domain {
class Customer;
}
namespace mobile::service::remote {
class ConnectionMonitor;
}

namespace mobile::module::social {

struct SocialHosts;

// The part every social photo service shares: its client made from the
// retailer's social settings (and remade when they change), one observable
// state derived from the client and the connection, sign-in from the token
// stored in the customer record with a fallback to the interactive login,
// logout, token validation and the stored login kept up to date.
//
//   inactive (no client) -> inited <-> authenticating -> authenticated
//   unavailable while the connection monitor has no connection
//
// The state dispatches "change" from the service. Every callback is
// answered exactly once; callback lists are detached before they run, so a
// callback may start a new attempt. Subclasses make the client
// (createAPIClient), forget it (disposeAPIClient), list albums and hear
// state changes (onStateChanged).
class BaseSocialService : public SocialService {
public:
    using AlbumsCompletion = SocialService::AlbumsCompletion;

    BaseSocialService(platform::Injector& injector, std::string sourceId);
    ~BaseSocialService() override;

    std::string sourceId() const override { return sourceId_; }
    bool isActive() const override { return state() != SocialServiceStates::STATE_INACTIVE; }
    bool allowSourceConnectivity() const override { return connectivity_ && isActive(); }
    std::string state() const override { return state_.state().value_or(SocialServiceStates::DEFAULT_STATE); }
    std::string accessToken() const override;
    std::string userId() const override { return user_ ? user_->id : std::string(); }
    std::string username() const override { return user_ ? user_->username : std::string(); }

    void init(::social::web::IWebView* webView) override;
    void revive(Completion onComplete = {}) override;
    void login(Completion onComplete = {}) override;
    void cancelAuth() override;
    void logout(Completion onComplete = {}) override;
    void loadAlbums(AlbumsCompletion onComplete) override;
    void validateToken(Completion onComplete = {}) override;

    // The client now (none while inactive); tests.
    ::social::core::SocialAPIClient* client() const { return client_.get(); }

protected:
    // Makes a new client of the source's kind (none when its hosts are not
    // configured) and keeps a typed reference of it.
    virtual std::unique_ptr<::social::core::SocialAPIClient> createAPIClient() = 0;
    // Forgets the typed reference of the client being released.
    virtual void disposeAPIClient() {}
    virtual void onStateChanged(const std::string& previousState) { (void)previousState; }

    // Brings the customer record's token and user id up to date with the
    // client's (each when asked); saves the record once if either changed.
    void valiteStoredSession(bool checkToken, bool checkUser);

    platform::Injector& injector() const { return *injector_; }
    std::shared_ptr<service::remote::ConnectionMonitor> monitor() const { return monitor_; }
    const std::string& logTag() const { return logTag_; }
    void setLogTag(std::string tag) { logTag_ = std::move(tag); }

private:
    void configure();
    void releaseClient();
    void putClientInPlace(std::unique_ptr<::social::core::SocialAPIClient> client);
    void removeClient();
    void deriveState();
    void onConnectionReport(bool connected);
    void setState(const std::string& state);
    void authenticate(bool allowFallback, Completion onComplete);
    void joinLogins(Completion onComplete);
    // Starts a revival from the stored token, or else (when allowed) the
    // interactive login; false when neither can start.
    bool startAuthentication(bool allowFallback);
    void answerLogins(bool success);
    void answerLogouts();
    std::shared_ptr<model::domain::Customer> customer() const;
    std::string storedToken() const;
    void storeToken(const std::string& token);

    platform::Injector* injector_;
    std::string sourceId_;
    std::string logTag_;
    bool connectivity_ = false;
    ::social::util::StateObject state_;
    std::shared_ptr<::social::core::vo::User> user_;
    std::optional<std::vector<Completion>> pendingLogins_;
    std::optional<std::vector<Completion>> pendingLogouts_;
    ::social::web::IWebView* webView_ = nullptr;
    std::unique_ptr<::social::core::SocialAPIClient> client_;
    bool reviving_ = false;
    bool fallback_ = false;
    std::shared_ptr<model::Stock> stock_;
    std::shared_ptr<model::Account> account_;
    std::shared_ptr<service::remote::ConnectionMonitor> monitor_;
    std::shared_ptr<platform::EventDispatcher> bus_;
    platform::Subscription settingsUpdated_;
    platform::Subscription connectionChanged_;
    platform::ScopedConnection clientChanged_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace mobile::module::social

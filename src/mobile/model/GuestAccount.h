#pragma once

#include <memory>
#include <optional>
#include <string>

#include "mobile/model/ConnectionStatus.h"
#include "mobile/service/remote/IAccount.h"
#include "mobile/model/transient/Address.h"
#include "platform/core/FrameLoop.h"
#include "platform/framework/Actor.h"

namespace mobile::model {

// The guest customer the application works under while nobody is logged in,
// and the schedule of the guest's session set-up:
// - scheduleSetup() marks a set-up as waiting (a second call while one waits
//   changes nothing); with a connection "guestSessionRequired" follows 30 s
//   later, without one at the first "connectionStatusChanged" that finds a
//   connection.
// - setIsLoggingIn(true) and clear() cancel a waiting set-up silently.
// - Setting the address dispatches "guestAddressUpdated"; the session id
//   announces nothing.
class GuestAccount : public platform::Actor, public service::remote::IAccount {
public:
    static constexpr double SETUP_DELAY_MS = 30000;

    explicit GuestAccount(platform::Injector& injector);
    ~GuestAccount() override;

    const domain::CustomerPtr& guest() const { return guest_; }
    void setGuest(domain::CustomerPtr guest) { guest_ = std::move(guest); }
    domain::CustomerPtr customer() const override { return guest_; }
    const std::shared_ptr<transient::Address>& address() const { return address_; }
    void setAddress(std::shared_ptr<transient::Address> address);
    const std::optional<std::string>& sessionId() const override { return sessionId_; }
    void setSessionId(std::optional<std::string> id) override { sessionId_ = std::move(id); }
    bool isLoggingIn() const { return isLoggingIn_; }
    void setIsLoggingIn(bool value);
    domain::AlbumPtr mobileAlbum() const override { return mobileAlbum_; }
    void setMobileAlbum(domain::AlbumPtr album) { mobileAlbum_ = std::move(album); }
    const std::string& externalAuthToken() const { return externalAuthToken_; }
    void setExternalAuthToken(std::string token) { externalAuthToken_ = std::move(token); }
    bool isSetupScheduled() const { return isSetupScheduled_; }

    void scheduleSetup();
    void clear();

private:
    void requestSetup(bool announce);

    std::shared_ptr<ConnectionStatus> connection_;
    domain::CustomerPtr guest_;
    std::shared_ptr<transient::Address> address_;
    std::optional<std::string> sessionId_;
    bool isLoggingIn_ = false;
    domain::AlbumPtr mobileAlbum_;
    std::string externalAuthToken_;
    bool isSetupScheduled_ = false;
    std::optional<platform::TimerId> delayedCall_;
    platform::Subscription connectionListener_;
    platform::Lifetime lifetime_;
};

}  // namespace mobile::model

#pragma once

#include <optional>
#include <string>

#include "mobile/service/remote/ResponseError.h"

namespace mobile::service::remote {

// What the session restorer needs of the customer session: the account and
// guest account models, the account and single sign-on services, the
// Facebook source, the album sources and the navigation. The account
// service's answers come back on the bus as "accountSessionRestorationResponse"
// and "guestSessionRestorationResponse" (events::ServiceResponseEvent).
class SessionAccounts {
public:
    virtual ~SessionAccounts() = default;
    virtual bool customerIsGuest() const = 0;
    virtual std::string guestSessionId() const = 0;
    virtual void setGuestSessionId(const std::string& id) = 0;
    virtual std::string guestEmail() const = 0;
    virtual std::string accountSessionId() const = 0;
    virtual void setAccountSessionId(const std::string& id) = 0;
    virtual std::string customerEmail() const = 0;
    // The stored password, decrypted; none when no password is remembered.
    virtual std::optional<std::string> storedPassword() const = 0;
    virtual void restoreGuestSession(const std::string& email) = 0;
    virtual void restoreSession(const std::string& email, const std::string& password) = 0;
    // Revives the Facebook source; when it succeeds, single sign-on restores
    // the session (answered as "accountSessionRestorationResponse").
    virtual bool reviveFacebookAndRestore() = 0;
    virtual void setAutoLoginError(ResponseErrorPtr error) = 0;
    virtual void unloadOnlineAlbumSource() = 0;
    virtual void scheduleGuestSetup() = 0;
    // Opens the login flow; it ends in SessionRestorer::processFinished or
    // processCancelled.
    virtual void presentLoginFlow() = 0;
};

}  // namespace mobile::service::remote

#pragma once

#include <optional>
#include <string>

#include "mobile/model/domain/Album.h"
#include "mobile/model/domain/Customer.h"
#include "platform/core/EventDispatcher.h"

namespace mobile::model {

// A customer session with the backend, registered or guest, as the session
// restorer sees it.
class IAccount {
public:
    virtual ~IAccount() = default;
    virtual domain::CustomerPtr customer() const = 0;
    virtual domain::AlbumPtr mobileAlbum() const = 0;
    virtual const std::optional<std::string>& sessionId() const = 0;
    virtual void setSessionId(std::optional<std::string> id) = 0;
    bool isLoggedIn() const { return sessionId().has_value(); }
};

// What the guest model needs of the connection monitor: whether the backend
// is reachable now, and "connectionStatusChanged" on the monitor itself when
// that changes.
class ConnectionStatus : public platform::EventDispatcher {
public:
    static constexpr const char* CONNECTION_STATUS_CHANGED = "connectionStatusChanged";
    virtual bool hasConnection() const = 0;
};

}  // namespace mobile::model

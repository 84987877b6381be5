#pragma once

#include <optional>
#include <string>

#include "mobile/model/domain/Album.h"
#include "mobile/model/domain/Customer.h"

namespace mobile::service::remote {

// A customer session with the backend, registered or guest, as the backend
// services (the session they send) and the session restorer see it;
// implemented by the account models.
class IAccount {
public:
    virtual ~IAccount() = default;
    virtual model::domain::CustomerPtr customer() const = 0;
    virtual model::domain::AlbumPtr mobileAlbum() const = 0;
    virtual const std::optional<std::string>& sessionId() const = 0;
    virtual void setSessionId(std::optional<std::string> id) = 0;
    bool isLoggedIn() const { return sessionId().has_value(); }
};

}  // namespace mobile::service::remote

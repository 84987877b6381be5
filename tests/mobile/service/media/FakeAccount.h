#pragma once

#include <memory>
#include <optional>
#include <string>

#include "mobile/model/domain/Album.h"
#include "mobile/model/domain/Customer.h"
#include "mobile/service/remote/IAccount.h"

namespace media_test {

// A session model: a customer with a mobile album (remote id 30), logged in
// while `session` is set.
struct FakeAccount : mobile::service::remote::IAccount {
    mobile::model::domain::CustomerPtr who = std::make_shared<mobile::model::domain::Customer>();
    mobile::model::domain::AlbumPtr mobile = std::make_shared<mobile::model::domain::Album>(30, "30");
    std::optional<std::string> session;
    mobile::model::domain::CustomerPtr customer() const override { return who; }
    mobile::model::domain::AlbumPtr mobileAlbum() const override { return mobile; }
    const std::optional<std::string>& sessionId() const override { return session; }
    void setSessionId(std::optional<std::string> id) override { session = std::move(id); }
};

}  // namespace media_test

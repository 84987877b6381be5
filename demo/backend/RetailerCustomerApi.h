#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "demo/backend/AmfGateway.h"
#include "demo/backend/CustomerAccounts.h"
#include "demo/backend/RetailerConfig.h"

namespace httplib {
class SSLServer;
}

namespace demo::backend {

// The Talgrove retailer's customer REST API as the edition reaches it, on
// the backend's own host and port (a run's retailer_api_domain names them):
//   GET    /v1/customers/auth/            "tg-logon-id", "tg-logon-password": {"tokenId"} 200;
//                                        401 {"errors":[{"errorKey", "errorParameters"}]}
//   GET    /v1/customers/auth/guest/      {"tokenId"} 200
//   DELETE /v1/customers/auth/            "tg-auth-token": 204 (the token is forgotten)
//   DELETE /v1/customers/password/{id}    202 (a reminder mail file for a known customer)
//   POST   /v1/customers/register/personal  the JSON registration: {"tokenId"} 201;
//                                        409 for a known logon id, 400 {"errors": [texts]}
// Customers are the backend's own accounts (salted hashes, owner-only
// file). Three wrong passwords in a row lock a logon id out for 30 s
// ("_ERR_LOGIN_NOT_ALLOWED_NOW" with the seconds left). Tokens are random
// and known to the backend's "getCustomerByExternalTokenMobile", which
// answers a customer's token as its login does. With `flaky` ("503" or
// "drop") every other request fails, so that each first attempt of the
// application's one-at-a-time client fails and its retry succeeds.
// Safe from any server thread.
class RetailerCustomerApi {
public:
    static constexpr int LOCK_OUT_SECONDS = 30;
    static constexpr int WRONG_PASSWORDS_BEFORE_LOCK_OUT = 3;

    RetailerCustomerApi(std::shared_ptr<CustomerAccounts> accounts, std::filesystem::path mailFolder,
                        std::string flaky);

    void addRoutes(httplib::SSLServer& server);
    void addBackendCalls(AmfGateway& gateway, const RetailerConfig& config);

    struct Reply {
        int status = 200;
        std::string body;
        bool drop = false;  // close the connection without an answer
    };
    Reply auth(const std::string& logonId, const std::string& password);
    Reply authGuest();
    Reply logout(const std::string& token);
    Reply passwordReset(const std::string& logonId);
    Reply registerPersonal(const std::string& body);
    // The login answer of a customer's token; none for a token it did not issue.
    std::optional<platform::Value> sessionOfToken(const std::string& token);
    // Whether a token it issued and has not forgotten is a guest's; none
    // for any other token.
    std::optional<bool> liveTokenIsGuest(const std::string& token);
    // Why `token` may not place an order of `customer` (an account id): a
    // token it never gave out, or another customer's; none when it may. A
    // customer's token is that customer's; a guest token becomes the first
    // customer's that orders with it.
    std::optional<std::string> refusalOfToken(const std::string& token, long long customer);

private:
    struct Attempts {
        int wrong = 0;
        std::chrono::steady_clock::time_point lockedUntil{};
    };
    std::string issueToken(std::optional<platform::Value> session);
    std::optional<Reply> flakyReply();

    std::shared_ptr<CustomerAccounts> accounts_;
    std::filesystem::path mailFolder_;
    std::string flaky_;
    std::mutex mutex_;
    long long requests_ = 0;
    std::map<std::string, Attempts> attempts_;
    // Token → the customer's login answer (none for a guest token).
    std::map<std::string, std::optional<platform::Value>> tokens_;
    // Guest token → the account that ordered with it first.
    std::map<std::string, long long> guestOrderers_;
};

}  // namespace demo::backend

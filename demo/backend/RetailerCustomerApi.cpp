/*
 * Serves a retailer's customer accounts over HTTPS and lets the backend gateway trade the issued
 * tokens for sessions. The HTTP handlers leave account work to the shared CustomerAccounts and
 * store each new token in tokens_, with a session for a customer and none for a guest. Later
 * lookups read the same map, so a token counts until logout removes it. mutex_ guards tokens,
 * login attempts, guest bindings and the request counter, and is not held during account calls.
 */
#include "demo/backend/RetailerCustomerApi.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "demo/backend/RemoteFault.h"
#include "demo/backend/StockRows.h"
#include "platform/crypto/SecureRandom.h"

namespace demo::backend {

using nlohmann::json;
using platform::Value;

namespace {

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// bytes of non-ASCII text may be.
std::string lowerCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string errors(const json& entries) { return json{{"errors", entries}}.dump(); }

// The details the retailer refuses, as its error texts.
json refusedDetails(const json& r) {
    json out = json::array();
    // A missing key and a value of another type both read as "", so either is refused by the
    // checks below.
    auto text = [&r](const char* key) { return r.contains(key) && r[key].is_string() ? r[key].get<std::string>() : ""; };
    // Limits count bytes, so an accented letter in UTF-8 uses two or more. All errors are
    // collected instead of stopping at the first.
    const std::pair<const char*, std::size_t> limits[] = {{"firstName", 40}, {"lastName", 40}, {"address1", 60},
                                                          {"city", 40},      {"state", 3},     {"postCode", 10}};
    if (text("logonId").find('@') == std::string::npos) out.push_back("The logon ID must be an e-mail address");
    if (text("logonPassword").size() < 6) out.push_back("The password is too short");
    for (const auto& [key, limit] : limits) {
        const std::string value = text(key);
        if (value.empty()) out.push_back(std::string("The field ") + key + " is missing");
        else if (value.size() > limit) out.push_back(std::string("The field ") + key + " is too long");
    }
    return out;
}

}  // namespace

RetailerCustomerApi::RetailerCustomerApi(std::shared_ptr<CustomerAccounts> accounts, std::filesystem::path mailFolder,
                                         std::string flaky)
    : accounts_(std::move(accounts)), mailFolder_(std::move(mailFolder)), flaky_(std::move(flaky)) {}

// With a flaky mode set, requests 0, 2, 4 and so on fail and those between go through, so a lone
// client succeeds on its first retry. "drop" asks for a cut connection, any other mode for a 503.
std::optional<RetailerCustomerApi::Reply> RetailerCustomerApi::flakyReply() {
    if (flaky_.empty()) return std::nullopt;
    std::lock_guard lock(mutex_);
    if (requests_++ % 2 != 0) return std::nullopt;
    Reply r;
    if (flaky_ == "drop") r.drop = true;
    else r.status = 503, r.body = errors(json::array({"The service is busy"}));
    return r;
}

// Takes mutex_ itself, so callers must have released it. An absent session marks the token as a
// guest's.
std::string RetailerCustomerApi::issueToken(std::optional<Value> session) {
    std::string token = "tg-" + platform::generateUuid();
    std::lock_guard lock(mutex_);
    tokens_[token] = std::move(session);
    return token;
}

// The lock-out is tested before the password, so even the right one is refused while it lasts.
// Lower-casing the id makes all spellings share one attempt counter.
RetailerCustomerApi::Reply RetailerCustomerApi::auth(const std::string& logonId, const std::string& password) {
    const std::string id = lowerCase(logonId);
    const auto now = std::chrono::steady_clock::now();
    {
        std::lock_guard lock(mutex_);
        auto& a = attempts_[id];
        if (a.lockedUntil > now) {
            // Rounds up, so 2.1 seconds left is reported as 3, and a lock-out still running never
            // as 0.
            auto left = std::chrono::ceil<std::chrono::seconds>(a.lockedUntil - now).count();
            return {401, errors(json::array({{{"errorKey", "_ERR_LOGIN_NOT_ALLOWED_NOW"},
                                              {"errorParameters", json::array({std::to_string(left)})}}}))};
        }
    }
    try {
        Value session = accounts_->login(Value(id), Value(password));
        {
            std::lock_guard lock(mutex_);
            // A successful login forgets earlier wrong tries. The lock's scope ends before
            // issueToken takes the same mutex.
            attempts_.erase(id);
        }
        return {200, json{{"tokenId", issueToken(session)}}.dump()};
    } catch (const RemoteFault&) {
        std::lock_guard lock(mutex_);
        auto& a = attempts_[id];
        // Any RemoteFault from login counts as a wrong try. Reaching the limit clears the count,
        // so after the lock-out the full number of tries is available again.
        if (++a.wrong >= WRONG_PASSWORDS_BEFORE_LOCK_OUT) {
            a.wrong = 0;
            a.lockedUntil = now + std::chrono::seconds(LOCK_OUT_SECONDS);
            return {401, errors(json::array({{{"errorKey", "_ERR_LOGIN_NOT_ALLOWED_NOW"},
                                              {"errorParameters", json::array({std::to_string(LOCK_OUT_SECONDS)})}}}))};
        }
        return {401, errors(json::array({{{"errorKey", "_ERR_INVALID_LOGON"}, {"errorParameters", json::array()}}}))};
    }
}

RetailerCustomerApi::Reply RetailerCustomerApi::authGuest() {
    return {200, json{{"tokenId", issueToken(std::nullopt)}}.dump()};
}

RetailerCustomerApi::Reply RetailerCustomerApi::logout(const std::string& token) {
    std::lock_guard lock(mutex_);
    // erase() returns how many entries it removed, so a second logout with the same token gets
    // 401.
    if (tokens_.erase(token) == 0) return {401, errors(json::array({"Unknown token"}))};
    return {204, ""};
}

RetailerCustomerApi::Reply RetailerCustomerApi::passwordReset(const std::string& logonId) {
    // Answered alike for any logon id, so that nobody learns who is a customer.
    accounts_->remindPassword(Value(lowerCase(logonId)), mailFolder_);
    return {202, ""};
}

RetailerCustomerApi::Reply RetailerCustomerApi::registerPersonal(const std::string& body) {
    json r = json::parse(body, nullptr, false);
    if (!r.is_object()) return {400, errors(json::array({"The registration is not a JSON object"}))};
    json refused = refusedDetails(r);
    if (!refused.empty()) return {400, errors(refused)};
    // refusedDetails has established that all these keys hold texts, so the reads cannot throw; a
    // new field here needs a check there.
    Value registration = Value::object({{"EMAIL", r["logonId"].get<std::string>()},
                                        {"PASS_WORD", r["logonPassword"].get<std::string>()},
                                        {"FIRST_NAME", r["firstName"].get<std::string>()},
                                        {"LAST_NAME", r["lastName"].get<std::string>()},
                                        {"ADDRESS", r["address1"].get<std::string>()},
                                        {"CITY", r["city"].get<std::string>()},
                                        {"STATE", r["state"].get<std::string>()},
                                        {"POST_CODE", r["postCode"].get<std::string>()},
                                        {"ACCEPT_MARKETING", 0}});
    // The phone is optional, and one that is not a text is left out without an error.
    if (r.contains("phone1") && r["phone1"].is_string()) registration.set("PHONE", r["phone1"].get<std::string>());
    try {
        Value session = accounts_->registerCustomer(registration);
        return {201, json{{"tokenId", issueToken(session)}}.dump()};
    } catch (const RemoteFault& fault) {
        if (fault.code() == "DUPLICATE_USER") return {409, errors(json::array({"The logon ID is already registered"}))};
        // what() is the fault's code alone, as RemoteFault hands only that to its base class.
        return {400, errors(json::array({fault.what()}))};
    }
}

// Unknown tokens and guest tokens both give nothing; liveTokenIsGuest is the one that tells them
// apart.
std::optional<Value> RetailerCustomerApi::sessionOfToken(const std::string& token) {
    std::lock_guard lock(mutex_);
    auto it = tokens_.find(token);
    if (it == tokens_.end() || !it->second) return std::nullopt;
    return it->second;
}

std::optional<bool> RetailerCustomerApi::liveTokenIsGuest(const std::string& token) {
    std::lock_guard lock(mutex_);
    auto it = tokens_.find(token);
    if (it == tokens_.end()) return std::nullopt;
    return !it->second.has_value();
}

std::optional<std::string> RetailerCustomerApi::refusalOfToken(const std::string& token, long long customer) {
    std::lock_guard lock(mutex_);
    auto it = tokens_.find(token);
    if (it == tokens_.end()) return std::string("The retailer's token is not known");
    long long owner = -1;
    if (it->second) {
        owner = (*it->second)["customer"]["id"].toInt64();
    } else {
        // Binds a guest token to the first customer it is used for, since try_emplace leaves an
        // existing entry alone: after a call with customer 7, one with customer 8 still gets owner
        // 7 and is refused.
        owner = guestOrderers_.try_emplace(token, customer).first->second;
    }
    if (owner != customer) return std::string("The retailer's token is another customer's");
    return std::nullopt;
}

// The handlers capture this, so the object must outlive the server's use of them.
void RetailerCustomerApi::addRoutes(httplib::SSLServer& server) {
    auto serve = [this](std::function<Reply(const httplib::Request&)> answer) {
        return [this, answer = std::move(answer)](const httplib::Request& req, httplib::Response& res) {
            Reply reply = flakyReply().value_or(Reply{-1, "", false});
            // Status -1 means that no failure was planned. A planned 503 skips answer, so such a
            // request changes no account or token.
            if (reply.status == -1) reply = answer(req);
            if (reply.drop) {
                // The connection ends before the answer's body.
                res.set_chunked_content_provider("application/json", [](size_t, httplib::DataSink&) { return false; });
                return;
            }
            res.status = reply.status;
            if (!reply.body.empty()) res.set_content(reply.body, "application/json");
        };
    };
    server.Get("/v1/customers/auth/", serve([this](const httplib::Request& req) {
                   return auth(req.get_header_value("tg-logon-id"), req.get_header_value("tg-logon-password"));
               }));
    server.Get("/v1/customers/auth/guest/", serve([this](const httplib::Request&) { return authGuest(); }));
    server.Delete("/v1/customers/auth/", serve([this](const httplib::Request& req) {
                      return logout(req.get_header_value("tg-auth-token"));
                  }));
    server.Delete(R"(/v1/customers/password/(.+))", serve([this](const httplib::Request& req) {
                      // The false leaves a plus sign as it is, which e-mail addresses may contain,
                      // instead of turning it into a space.
                      return passwordReset(httplib::detail::decode_url(req.matches[1].str(), false));
                  }));
    server.Post("/v1/customers/register/personal",
                serve([this](const httplib::Request& req) { return registerPersonal(req.body); }));
}

// config is copied into the handler, so later changes to it do not reach this call.
void RetailerCustomerApi::addBackendCalls(AmfGateway& gateway, const RetailerConfig& config) {
    gateway.add("getCustomerByExternalTokenMobile", remoteMethod(6, [this, config](const Value::Array& own) {
                    checkUserGroup(own[4], config);
                    // A guest token fails here like an unknown one, since it has no session to
                    // return.
                    auto session = own[0].isText() ? sessionOfToken(own[0].asText()) : std::nullopt;
                    if (!session) throw RemoteFault("INVALID_USER", "The retailer's token is not known");
                    return *session;
                }));
}

}  // namespace demo::backend

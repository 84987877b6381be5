#include "demo/backend/AccountCalls.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>

#include "demo/backend/RemoteFault.h"
#include "demo/backend/StockRows.h"
#include "platform/crypto/Encoding.h"
#include "platform/crypto/SecureRandom.h"

namespace demo::backend {

namespace fs = std::filesystem;
using platform::Value;

namespace {

constexpr const char* kCustomerAlias = "au.corvane.global.db.Customer";

std::string passwordHash(const std::string& password, const std::string& saltHex) {
    unsigned char out[32];
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(saltHex.data()), static_cast<int>(saltHex.size()),
                          20000, EVP_sha256(), sizeof out, out) != 1) {
        throw std::runtime_error("password hashing failed");
    }
    return platform::hexEncode(std::span<const uint8_t>(out, sizeof out));
}

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string field(const Value& record, const char* key) {
    Value v = record[key];
    return v.isNullish() ? std::string() : v.toString();
}

class Accounts {
public:
    explicit Accounts(fs::path file) : file_(std::move(file)) {
        std::ifstream in(file_);
        if (in) accounts_ = nlohmann::json::parse(in, nullptr, false);
        if (!accounts_.is_array()) accounts_ = nlohmann::json::array();
    }

    Value registerCustomer(const Value& registration) {
        if (!registration.isObject()) throw RemoteFault(kRuntimeErrorCode, "The registration is not an object");
        std::string email = lowerCase(field(registration, "EMAIL"));
        std::string password = field(registration, "PASS_WORD");
        if (email.empty() || password.empty()) throw RemoteFault("NO_PASSWORD_SENT", "E-mail and password are needed");
        std::lock_guard lock(mutex_);
        if (find(email)) throw RemoteFault("DUPLICATE_USER");
        std::string salt = platform::hexEncode(platform::secureRandomBytes(16));
        nlohmann::json account{{"id", 9001 + static_cast<long long>(accounts_.size())},
                               {"email", email},
                               {"salt", salt},
                               {"hash", passwordHash(password, salt)},
                               {"firstName", field(registration, "FIRST_NAME")},
                               {"lastName", field(registration, "LAST_NAME")},
                               {"title", field(registration, "TITLE")},
                               {"phone", field(registration, "PHONE")},
                               {"mobile", field(registration, "MOBILE")},
                               {"subscriptionStatus", registration["ACCEPT_MARKETING"].toInt()}};
        accounts_.push_back(account);
        save();
        return open(account);
    }

    Value login(const Value& email, const Value& password) {
        if (!email.isText() || !password.isText()) throw RemoteFault("INVALID_USER");
        std::lock_guard lock(mutex_);
        const nlohmann::json* account = find(lowerCase(email.asText()));
        if (!account) throw RemoteFault("INVALID_USER");
        std::string hash = passwordHash(password.asText(), (*account)["salt"]);
        const std::string& stored = (*account)["hash"].get_ref<const std::string&>();
        if (hash.size() != stored.size() || CRYPTO_memcmp(hash.data(), stored.data(), hash.size()) != 0) {
            throw RemoteFault("INVALID_USER");
        }
        return open(*account);
    }

    long long customerOfSession(const Value& session) {
        std::lock_guard lock(mutex_);
        auto it = session.isText() ? sessions_.find(session.asText()) : sessions_.end();
        return it == sessions_.end() ? -1 : it->second;
    }

private:
    const nlohmann::json* find(const std::string& email) const {
        for (const nlohmann::json& a : accounts_) {
            if (a["email"] == email) return &a;
        }
        return nullptr;
    }

    Value open(const nlohmann::json& account) {
        std::string session = platform::generateUuid();
        long long id = account["id"];
        sessions_[session] = id;
        Value customer = Value::typedObject(kCustomerAlias, {{"id", id},
                                                             {"session_id", session},
                                                             {"email", account["email"].get<std::string>()},
                                                             {"firstName", account["firstName"].get<std::string>()},
                                                             {"lastName", account["lastName"].get<std::string>()},
                                                             {"title", account["title"].get<std::string>()},
                                                             {"phone", account["phone"].get<std::string>()},
                                                             {"mobile", account["mobile"].get<std::string>()},
                                                             {"reward_number", ""},
                                                             {"subscriptionStatus", account["subscriptionStatus"]
                                                                                        .get<long long>()}});
        Value album = Value::object({{"album_id", id * 10}, {"album_name", "Mobile"}});
        return Value::object({{"customer", customer}, {"albums", Value::array({album})}});
    }

    void save() const {
        fs::path tmp = file_;
        tmp += ".tmp";
        {
            std::ofstream out(tmp, std::ios::trunc);
            fs::permissions(tmp, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
            out << accounts_.dump(2) << "\n";
            if (!out) throw std::runtime_error("cannot write " + file_.string());
        }
        fs::rename(tmp, file_);
    }

    fs::path file_;
    std::mutex mutex_;
    nlohmann::json accounts_;
    std::map<std::string, long long> sessions_;
};

}  // namespace

void addAccountCalls(AmfGateway& gateway, const RetailerConfig& config, const fs::path& folder) {
    fs::create_directories(folder);
    auto accounts = std::make_shared<Accounts>(folder / "accounts.json");
    gateway.add("addCustomerRecord", remoteMethod(3, [accounts, config](const Value::Array& own) {
                    checkUserGroup(own[0], config);
                    return accounts->registerCustomer(own[2]);
                }));
    gateway.add("login", remoteMethod(5, [accounts, config](const Value::Array& own) {
                    checkUserGroup(own[3], config);
                    return accounts->login(own[0], own[1]);
                }));
    gateway.add("validateCustomerSession", remoteMethod(2, [accounts, config](const Value::Array& own) {
                    checkUserGroup(own[1], config);
                    return Value(accounts->customerOfSession(own[0]));
                }));
}

}  // namespace demo::backend

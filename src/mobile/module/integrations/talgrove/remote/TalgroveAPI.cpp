#include "mobile/module/integrations/talgrove/remote/TalgroveAPI.h"

#include <nlohmann/json.hpp>

#include "common/util/logging/Log.h"

namespace mobile::module::integrations::talgrove::remote {

using common::util::logging::Log;

namespace {

nlohmann::json orNull(const std::optional<std::string>& value) {
    return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

}  // namespace

TalgroveAPI::TalgroveAPI(platform::HttpClient& http) : queue_(http) {
    listening_ = queue_.passedOn().connect([this](const APIRequestEvent& event) { heard(event); });
}

platform::HttpRequest TalgroveAPI::request(const std::string& method, const std::string& path) const {
    platform::HttpRequest out(method, endpoint_.empty() ? std::string() : endpoint_ + path);
    out.idleTimeoutMs = IDLE_TIMEOUT_MS;
    return out;
}

void TalgroveAPI::send(platform::HttpRequest request, const std::string& id, Callback callback, int maxAttempts) {
    queue_.add(std::move(request), id, std::move(callback), maxAttempts);
}

void TalgroveAPI::auth(const std::string& logonId, const std::string& password, Callback callback) {
    auto r = request("GET", "/v1/customers/auth/");
    r.headers.emplace_back("tg-logon-id", logonId);
    r.headers.emplace_back("tg-logon-password", password);
    send(std::move(r), "auth", std::move(callback), 2);
}

void TalgroveAPI::authGuest(Callback callback) {
    send(request("GET", "/v1/customers/auth/guest/"), "authGuest", std::move(callback));
}

void TalgroveAPI::logout(const std::string& token, Callback callback) {
    auto r = request("DELETE", "/v1/customers/auth/");
    r.headers.emplace_back("tg-auth-token", token);
    send(std::move(r), "logout", std::move(callback));
}

void TalgroveAPI::passwordReset(const std::string& logonId, Callback callback) {
    send(request("DELETE", "/v1/customers/password/" + encodeURIComponent(logonId)), "passwordReset",
         std::move(callback));
}

void TalgroveAPI::register_(const std::optional<std::string>&, const std::optional<std::string>& username,
                            const std::optional<std::string>& password, const std::optional<std::string>& firstName,
                            const std::optional<std::string>& lastName, const std::optional<std::string>& phone,
                            const std::optional<std::string>& address, const std::optional<std::string>& city,
                            const std::optional<std::string>& state, const std::optional<std::string>& postcode,
                            Callback callback) {
    nlohmann::json body = {{"logonId", orNull(username)}, {"logonPassword", orNull(password)},
                           {"firstName", orNull(firstName)}, {"lastName", orNull(lastName)},
                           {"phone1", orNull(phone)},     {"address1", orNull(address)},
                           {"address2", ""},              {"city", orNull(city)},
                           {"state", orNull(state)},      {"postCode", orNull(postcode)}};
    auto r = request("POST", "/v1/customers/register/personal");
    r.headers.emplace_back("Content-Type", "application/json");
    r.body = body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    send(std::move(r), "register", std::move(callback));
}

void TalgroveAPI::heard(const APIRequestEvent& event) {
    if (event.type == APIRequestEvent::STATUS) {
        Log::d("status: " + event.data, TAG);
        return;
    }
    const auto& callback = event.request->callback();
    if (!callback) return;
    try {
        callback(event.request->data(), event.request->status());
    } catch (...) {
        // A caller's fault must not stop the requests behind it.
    }
}

std::string TalgroveAPI::encodeURIComponent(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        const bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          std::string_view("-_.!~*'()").find(static_cast<char>(c)) != std::string_view::npos;
        if (kept) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace mobile::module::integrations::talgrove::remote

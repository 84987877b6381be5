/*
 * Carries out customer and guest sign-in against the retailer, then hands the retailer's token to
 * the backend, which opens the session. Each request goes through prepareClient(), and its reply
 * comes back in a callback that checks the service still exists, reads the HTTP status and looks
 * for a token. An accepted login or registration stores the token on the account and goes on to
 * openBackendSession(); other outcomes end in an event sent by answer() or fail(). Token refreshes
 * report through their own callback instead of an event.
 */
#include "mobile/module/integrations/talgrove/account/services/TGAccountServiceImpl.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "mobile/model/Account.h"
#include "mobile/model/GuestAccount.h"
#include "mobile/service/events/AccountServiceResponseEvent.h"
#include "mobile/service/local/ApplicationProperties.h"

namespace mobile::module::integrations::talgrove {

using service::events::AccountServiceResponseEvent;
using service::remote::Response;
using service::remote::ResponseError;
using service::remote::ResponseFault;
using platform::Value;

namespace {

// Each operation passes its own accepted statuses: 202 counts for guest tokens and refreshes but
// not for a login or a registration.
bool isOneOf(int status, std::initializer_list<int> accepted) {
    for (int s : accepted)
        if (status == s) return true;
    return false;
}

// The "tokenId" of a reply body, or none when the body is no JSON object
// with a text token.
std::optional<std::string> tokenOf(const std::string& body) {
    // With exceptions switched off, malformed text gives a discarded value, which is_object() then
    // rejects, so a bad body yields none instead of throwing inside a network callback.
    auto json = nlohmann::json::parse(body, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    auto it = json.find("tokenId");
    if (it == json.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// Turns a registration value into text: text as it is, a number as its JSON text, so a post code
// held as the number 3000 is sent as "3000". Other kinds, null included, give none.
std::optional<std::string> textOf(const Value& value) {
    if (value.isText()) return value.asText();
    if (value.isNumber()) return Value(value).toJsonText();
    return std::nullopt;
}

// The entries of a reply's "errors" list joined with ",", or none when the
// body cannot be read.
std::optional<std::string> joinedErrors(const std::string& body) {
    auto json = nlohmann::json::parse(body, nullptr, false);
    // None means unreadable only. Readable JSON without an "errors" list gives an empty string,
    // which registered() still reports as a refusal with its own error.
    if (json.is_discarded()) return std::nullopt;
    std::string joined;
    if (json.is_object() && json.contains("errors") && json["errors"].is_array()) {
        bool first = true;
        for (const auto& entry : json["errors"]) {
            if (!first) joined += ",";
            first = false;
            // Entries that are not text are written as JSON: ["a",{"b":1}] becomes a,{"b":1}.
            joined += entry.is_string() ? entry.get<std::string>() : entry.dump();
        }
    }
    return joined;
}

}  // namespace

TGAccountServiceImpl::TGAccountServiceImpl(Dependencies deps, Edition edition)
    : AccountServiceImpl(deps), bus_(deps.bus), backend_(deps.properties), edition_(std::move(edition)) {}

TGAccountServiceImpl::~TGAccountServiceImpl() = default;

// Call this before every retailer request. The client is made once and then kept, while its
// endpoint is set again each time, so a changed domain takes effect on the next request.
remote::TalgroveAPI& TGAccountServiceImpl::prepareClient() {
    if (!api_) api_ = edition_.makeClient();
    std::optional<std::string> domain = edition_.properties ? edition_.properties->retailerAPIDomain() : std::nullopt;
    // A missing and an empty domain are treated alike. Clearing the endpoint also stops the client
    // from going on with an address set for an earlier request.
    if (domain && !domain->empty())
        api_->setEndpoint("https://" + *domain);
    else
        api_->setEndpoint(std::nullopt);
    return *api_;
}

void TGAccountServiceImpl::answer(const char* responseEventType, Value result) {
    bus_.dispatch<AccountServiceResponseEvent>(
        responseEventType, std::make_shared<const Response>("retailer", nullptr, Value::array(), std::move(result), nullptr));
}

// Sends the same event type that a success would use; listeners tell the two apart by the fault in
// the response. The result value is left empty.
void TGAccountServiceImpl::fail(const char* responseEventType, service::remote::ResponseErrorPtr error,
                                std::string description, Value data) {
    auto fault = std::make_shared<const ResponseFault>(std::move(error), std::move(description), std::move(data));
    bus_.dispatch<AccountServiceResponseEvent>(
        responseEventType, std::make_shared<const Response>("retailer", nullptr, Value::array(), Value(), fault));
}

// --- login -------------------------------------------------------------------------

void TGAccountServiceImpl::login(const std::string& loginId, const std::string& password, const Value&) {
    authenticate(loginId, password, AccountServiceResponseEvent::ACCOUNT_LOGIN_RESPONSE);
}

void TGAccountServiceImpl::autoLogin(const std::string& loginId, const std::string& password, const Value&) {
    authenticate(loginId, password, AccountServiceResponseEvent::ACCOUNT_AUTO_LOGIN_RESPONSE);
}

// Shared by login() and autoLogin(), which differ only in the event type that carries the outcome.
// The type travels with the callback through to the backend call.
void TGAccountServiceImpl::authenticate(const std::string& loginId, const std::string& password, const char* type) {
    auto& api = prepareClient();
    // Kept until the reply, because the retailer's answer is read only for its token and
    // authenticated() needs the id for the customer model.
    loginId_ = loginId;
    // The callback holds only a weak reference to alive_, which dies with the service. A reply
    // arriving later finds the lock empty and returns before touching any member.
    std::weak_ptr<char> alive = alive_;
    api.auth(loginId, password, [this, alive, type](const std::string& body, int status) {
        if (alive.lock()) authenticated(body, status, type);
    });
}

void TGAccountServiceImpl::authenticated(const std::string& body, int status, const char* type) {
    if (isOneOf(status, {200, 201})) {
        auto token = tokenOf(body);
        // An accepted status without a readable token is a failure, and the token already stored
        // stays in place.
        if (!token) return fail(type, ResponseError::UNKNOWN_ERROR());
        edition_.account.externalAuthToken = *token;
        if (auto customer = edition_.account.customer()) customer->loginId = loginId_;
        return openBackendSession(*token, type, false);
    }
    // A 401 means wrong credentials, reported as INVALID_USER with the retailer's details as data.
    // For {"errors":[{"code":"x"}]} the data is {"code":"x"}; with an empty or absent list it is
    // the whole body. An empty body gives no data, and an unparsable one turns into UNKNOWN_ERROR.
    if (status == 401) {
        if (body.empty()) return fail(type, ResponseError::INVALID_USER());
        auto json = nlohmann::json::parse(body, nullptr, false);
        if (json.is_discarded()) return fail(type, ResponseError::UNKNOWN_ERROR());
        nlohmann::json entry = json;
        if (json.is_object() && json.contains("errors") && json["errors"].is_array() && !json["errors"].empty())
            entry = json["errors"][0];
        return fail(type, ResponseError::INVALID_USER(), "", Value::fromJson(entry));
    }
    fail(type, ResponseError::UNKNOWN_ERROR());
}

// Asks the backend for the session that belongs to the retailer's token; the reply is reported
// under the given event type.
void TGAccountServiceImpl::openBackendSession(const std::string& token, const char* type, bool guestEvenWhenLoggedIn) {
    Value guestId = nullptr;
    auto guest = edition_.guests.guest();
    // The guest id goes along only for a guest with a non-zero remote id. A login sends it only
    // while nobody is logged in; a registration passes true and sends it regardless.
    if (guest && guest->getRemoteId() != 0 && (guestEvenWhenLoggedIn || !edition_.account.isLoggedIn()))
        guestId = Value(guest->getRemoteId());
    Value headOffice = edition_.properties ? Value(edition_.properties->headOfficeUserGroupId())
                                           : idValue(backend_.headOfficeGroupId());
    std::optional<std::string> suppliers = edition_.properties ? edition_.properties->supplierIds() : std::nullopt;
    // The arguments are positional, so an absent guest or supplier list is sent as null to keep
    // the later ones in place.
    call("getCustomerByExternalTokenMobile",
         Value::array({token, backend_.userGroupId(), "MOBILE", guestId, headOffice,
                       suppliers ? Value(*suppliers) : Value(nullptr)}),
         type);
}

// --- guests ------------------------------------------------------------------------

void TGAccountServiceImpl::registerGuest(Value guest) {
    // Checked before anything is sent, so a wrong argument throws to the caller instead of
    // surfacing as a failed response.
    if (!guest.isObject()) throw std::logic_error("A guest registration must be an object");
    auto& api = prepareClient();
    std::weak_ptr<char> alive = alive_;
    // The callback owns the guest data until the reply; it is mutable so that the data can be
    // moved on to the backend call.
    api.authGuest([this, alive, guest = std::move(guest)](const std::string& body, int status) mutable {
        if (!alive.lock()) return;
        auto token = isOneOf(status, {200, 201, 202}) ? tokenOf(body) : std::nullopt;
        if (!token) return fail(AccountServiceResponseEvent::GUEST_REGISTRATION_RESPONSE, ResponseError::UNKNOWN_ERROR());
        // The token is stored before the inherited registration runs, so it is already on the
        // guest model when that starts. Without a token the backend is not asked at all.
        edition_.guests.setExternalAuthToken(*token);
        AccountServiceImpl::registerGuest(std::move(guest));
    });
}

// Nothing is sent here and the arguments are ignored; the response event goes out at once with an
// empty result. The guest's id reaches the backend with the registration, through
// openBackendSession().
void TGAccountServiceImpl::convertGuestToCustomer(const std::string&, const std::string&, const std::string&, int) {
    answer(AccountServiceResponseEvent::GUEST_CONVERSION_RESPONSE, Value());
}

// --- registration ------------------------------------------------------------------

void TGAccountServiceImpl::register_(const Value& customer) {
    auto& api = prepareClient();
    std::weak_ptr<char> alive = alive_;
    // Captures the customer by reference, which holds because it is called only while the
    // request's arguments are built. A customer that is no object gives none for each field.
    auto field = [&customer](const char* key) { return customer.isObject() ? textOf(customer[key]) : std::nullopt; };
    api.register_(field("TITLE"), field("EMAIL"), field("PASS_WORD"), field("FIRST_NAME"), field("LAST_NAME"),
                  field("PHONE"), field("ADDRESS"), field("CITY"), field("STATE"), field("POST_CODE"),
                  [this, alive](const std::string& body, int status) {
                      if (alive.lock()) registered(body, status);
                  });
}

void TGAccountServiceImpl::registered(const std::string& body, int status) {
    const char* type = AccountServiceResponseEvent::ACCOUNT_REGISTRATION_RESPONSE;
    if (isOneOf(status, {200, 201})) {
        auto token = tokenOf(body);
        if (!token) return fail(type, ResponseError::UNKNOWN_ERROR());
        edition_.account.externalAuthToken = *token;
        return openBackendSession(*token, type, true);
    }
    // Both statuses carry the retailer's messages: 409 becomes DUPLICATE_USER, while 400 with
    // ["a","b"] becomes an error "400" described as "a,b".
    if (status == 400 || status == 409) {
        auto description = joinedErrors(body);
        if (!description) return fail(type, ResponseError::UNKNOWN_ERROR());
        auto error = status == 409 ? ResponseError::DUPLICATE_USER() : std::make_shared<ResponseError>("400", *description);
        return fail(type, error, *description);
    }
    fail(type, ResponseError::UNKNOWN_ERROR());
}

// --- password reset ----------------------------------------------------------------

void TGAccountServiceImpl::requestForgottenPasswordEmail(const std::string& logonId) {
    auto& api = prepareClient();
    std::weak_ptr<char> alive = alive_;
    api.passwordReset(logonId, [this, alive](const std::string&, int status) {
        if (!alive.lock()) return;
        const char* type = AccountServiceResponseEvent::FORGOTTEN_PASSWORD_REQUEST_RESPONSE;
        // Only 202 counts as accepted here; even a 200 is reported as a failure.
        if (status == 202) return answer(type, Value::object());
        fail(type, ResponseError::UNKNOWN_ERROR());
    });
}

// --- token refresh -----------------------------------------------------------------

void TGAccountServiceImpl::refreshToken(const std::string& emailAddress, const std::string& password,
                                        RefreshCallback callback) {
    auto& api = prepareClient();
    std::weak_ptr<char> alive = alive_;
    api.auth(emailAddress, password, [this, alive, callback = std::move(callback)](const std::string& body, int status) {
        if (alive.lock()) storeRefreshedToken(body, status, callback);
    });
}

void TGAccountServiceImpl::refreshGuestToken(RefreshCallback callback) {
    auto& api = prepareClient();
    std::weak_ptr<char> alive = alive_;
    api.authGuest([this, alive, callback = std::move(callback)](const std::string& body, int status) {
        if (alive.lock()) storeRefreshedToken(body, status, callback);
    });
}

// Finishes both kinds of refresh. The model that receives the token is chosen by the login state
// at the time of the reply, not by which refresh was asked for.
void TGAccountServiceImpl::storeRefreshedToken(const std::string& body, int status, const RefreshCallback& callback) {
    auto token = isOneOf(status, {200, 201, 202}) ? tokenOf(body) : std::nullopt;
    if (!token) {
        if (callback) callback(std::string(REFRESH_ERROR));
        return;
    }
    if (edition_.account.isLoggedIn())
        edition_.account.externalAuthToken = *token;
    else
        edition_.guests.setExternalAuthToken(*token);
    // Called after the token is stored, so the callback can already read the new one from the
    // model. An empty callback is allowed.
    if (callback) callback(std::nullopt);
}

}  // namespace mobile::module::integrations::talgrove

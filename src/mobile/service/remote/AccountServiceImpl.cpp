#include "mobile/service/remote/AccountServiceImpl.h"

#include <pugixml.hpp>

#include "mobile/service/events/AccountServiceResponseEvent.h"
#include "mobile/service/remote/RESTfulEndpoint.h"
#include "mobile/service/remote/SessionArgument.h"

namespace mobile::service::remote {

using events::AccountServiceResponseEvent;
using platform::Value;

namespace {

const RESTfulEndpoint& albumsEndpoint() {
    static const RESTfulEndpoint endpoint("/{customerId}/album");
    return endpoint;
}

const RESTfulEndpoint& uploadStatusEndpoint() {
    static const RESTfulEndpoint endpoint("/album/images/upload/status");
    return endpoint;
}

Value idList(const std::vector<long long>& ids) {
    Value list = Value::array();
    for (long long id : ids) list.asArray().push_back(id);
    return list;
}

}  // namespace

AccountServiceImpl::AccountServiceImpl(Dependencies deps)
    : AbstractServiceImpl(deps.connection, deps.properties),
      bus_(deps.bus),
      account_(deps.account),
      analytics_(deps.analytics),
      guestPassword_(std::move(deps.guestPassword)) {}

ResponseHandler AccountServiceImpl::answerHandler(const char* responseEventType, std::optional<std::string> form,
                                                  ReplyCheck check) {
    return [this, responseEventType, form = std::move(form), check = std::move(check)](const Response& response) {
        auto checked = std::make_shared<const Response>(check ? check(response) : response);
        if (form) analytics_.formResponse(*form, checked->fault());
        bus_.dispatch<AccountServiceResponseEvent>(responseEventType, checked);
    };
}

RequestTokenPtr AccountServiceImpl::call(const std::string& methodName, Value params, const char* responseEventType,
                                         std::optional<std::string> form, ReplyCheck check) {
    if (form) analytics_.formSubmitted(*form);
    auto handler = answerHandler(responseEventType, std::move(form), std::move(check));
    return callMethod(methodName, std::move(params), handler, handler, -1, PlatformInfo(), responseEventType);
}

void AccountServiceImpl::callNow(const std::string& methodName, Value params, const char* responseEventType) {
    auto handler = answerHandler(responseEventType, std::nullopt, {});
    callMethodNow(methodName, std::move(params), handler, handler);
}

void AccountServiceImpl::callRest(const std::string& route, const char* responseEventType, Value params,
                                  const std::string& method) {
    auto handler = whileServing(answerHandler(responseEventType, std::nullopt, {}));
    connection_.callRESTfulService(route, handler, handler, std::move(params), method, responseEventType);
}

void AccountServiceImpl::login(const std::string& emailAddress, const std::string& password, const Value& customer) {
    call("login", Value::array({emailAddress, password, language(), headOffice(), customer}),
         AccountServiceResponseEvent::ACCOUNT_LOGIN_RESPONSE, "login");
}

void AccountServiceImpl::autoLogin(const std::string& emailAddress, const std::string& password,
                                   const Value& customer) {
    call("login", Value::array({emailAddress, password, language(), headOffice(), customer}),
         AccountServiceResponseEvent::ACCOUNT_AUTO_LOGIN_RESPONSE);
}

void AccountServiceImpl::restoreSession(const std::string& emailAddress, const std::string& password) {
    callNow("login", Value::array({emailAddress, password, language(), headOffice(), nullptr}),
            AccountServiceResponseEvent::ACCOUNT_SESSION_RESTORATION_RESPONSE);
}

void AccountServiceImpl::loginGuest(const std::string& emailAddress) {
    call("login", Value::array({emailAddress, guestPassword_, language(), headOffice(), nullptr}),
         AccountServiceResponseEvent::GUEST_LOGIN_RESPONSE);
}

void AccountServiceImpl::restoreGuestSession(const std::string& emailAddress) {
    callNow("login", Value::array({emailAddress, guestPassword_, language(), headOffice(), nullptr}),
            AccountServiceResponseEvent::GUEST_SESSION_RESTORATION_RESPONSE);
}

void AccountServiceImpl::register_(const Value& customer) {
    call("addCustomerRecord", Value::array({headOffice(), language(), customer}),
         AccountServiceResponseEvent::ACCOUNT_REGISTRATION_RESPONSE, "registration");
}

void AccountServiceImpl::registerGuest(Value guest) {
    if (!guest.isObject()) throw std::logic_error("A guest registration must be an object");
    guest.set("PASS_WORD", guestPassword_);
    guest.set("ACCEPT_MARKETING", 0);
    call("addCustomerRecord", Value::array({headOffice(), language(), guest}),
         AccountServiceResponseEvent::GUEST_REGISTRATION_RESPONSE);
}

void AccountServiceImpl::convertGuestToCustomer(const std::string& email, const std::string& password,
                                                const std::string& guestEmail, int guestId) {
    call("convertGuestToCustomer",
         Value::array({email, password, language(), guestEmail, guestId, headOffice(), nullptr}),
         AccountServiceResponseEvent::GUEST_CONVERSION_RESPONSE);
}

void AccountServiceImpl::validateSession() {
    call("validateCustomerSession", Value::array({sessionArgument(account_), userGroup()}),
         AccountServiceResponseEvent::ACCOUNT_SESSION_VALIDATION_RESPONSE);
}

void AccountServiceImpl::updateCustomer(const Value& customer) {
    call("updateCustomerRecord", Value::array({sessionArgument(account_), userGroup(), language(), customer}),
         AccountServiceResponseEvent::CUSTOMER_DETAILS_UPDATE_RESPONSE, "update details");
}

void AccountServiceImpl::updatePassword(const std::string& newPassword, const std::string& oldPassword) {
    call("setNewPassword", Value::array({sessionArgument(account_), newPassword, oldPassword, language()}),
         AccountServiceResponseEvent::PASSWORD_UPDATE_RESPONSE, "change password");
}

void AccountServiceImpl::requestForgottenPasswordEmail(const std::string& emailAddress) {
    call("requestPassword", Value::array({emailAddress, language(), userGroup()}),
         AccountServiceResponseEvent::FORGOTTEN_PASSWORD_REQUEST_RESPONSE, "reset password", checkPasswordReminder);
}

void AccountServiceImpl::createAddress(const Value& address) {
    call("addAddressInAddressBook", Value::array({sessionArgument(account_), address, userGroup()}),
         AccountServiceResponseEvent::CREATE_ADDRESS_RESPONSE, "add address");
}

void AccountServiceImpl::updateAddress(const Value& address) {
    call("setAddressInAddressBook", Value::array({sessionArgument(account_), address, userGroup()}),
         AccountServiceResponseEvent::ADDRESS_UPDATE_RESPONSE, "update address");
}

void AccountServiceImpl::loadAddresses() {
    call("getAddressesFromAddressBook", Value::array({sessionArgument(account_), userGroup()}),
         AccountServiceResponseEvent::GET_ADDRESSES_RESPONSE);
}

void AccountServiceImpl::loadOrders() {
    call("getOrders", Value::array({sessionArgument(account_), userGroup()}),
         AccountServiceResponseEvent::GET_ORDERS_RESPONSE);
}

void AccountServiceImpl::createAlbum(const std::string& name) {
    call("addAlbum", Value::array({sessionArgument(account_), name}), AccountServiceResponseEvent::CREATE_ALBUM_RESPONSE,
         "add album");
}

void AccountServiceImpl::loadAlbums() {
    auto customer = account_.customer();
    callRest(albumsEndpoint().route({customer ? customer->getRemoteId() : 0}),
             AccountServiceResponseEvent::GET_ALBUMS_RESPONSE, nullptr, "GET");
}

void AccountServiceImpl::refreshAlbums() {
    auto customer = account_.customer();
    callRest(albumsEndpoint().route({customer ? customer->getRemoteId() : 0}),
             AccountServiceResponseEvent::REFRESH_ALBUMS_RESPONSE, nullptr, "GET");
}

void AccountServiceImpl::addEvent(const std::string& eventCode) {
    call("addCustomerEvent", Value::array({sessionArgument(account_), eventCode, headOffice()}),
         AccountServiceResponseEvent::ADD_EVENT_RESPONSE, "add event");
}

void AccountServiceImpl::checkImagesAvailability(const std::vector<long long>& ids) {
    call("areAlbumImagesExists", Value::array({idList(ids), userGroup()}),
         AccountServiceResponseEvent::CHECK_IMAGES_AVAILABILITY_RESPONSE);
}

void AccountServiceImpl::checkImagesUploadStatus(const std::vector<long long>& ids) {
    callRest(uploadStatusEndpoint().route(), AccountServiceResponseEvent::CHECK_IMAGES_UPLOAD_STATUS_RESPONSE,
             idList(ids), "POST");
}

void AccountServiceImpl::convertFacebookToken(const std::string& token, ResponseHandler onComplete,
                                              ResponseHandler onFailure) {
    callMethod("convertFacebookAccessTokenToLongLiveToken", Value::array({userGroup(), token}), std::move(onComplete),
               std::move(onFailure));
}

Response AccountServiceImpl::checkPasswordReminder(const Response& response) {
    if (response.fault()) return response;
    const Value& result = response.result();
    if (result.isText()) {
        pugi::xml_document document;
        if (document.load_string(result.asText().c_str())) {
            pugi::xml_node root = document.document_element();
            if (root && std::string(root.attribute("success").value()) == "true") return response;
        }
    }
    return Response(response.requestEndpoint(), response.requestToken(), response.requestArguments(), nullptr,
                    std::make_shared<ResponseFault>(ResponseError::EMAIL_NOT_FOUND_FOR_PASSWORD_REMINDER()));
}

}  // namespace mobile::service::remote

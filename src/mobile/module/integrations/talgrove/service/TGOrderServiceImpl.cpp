#include "mobile/module/integrations/talgrove/service/TGOrderServiceImpl.h"

#include "common/util/crypt/Obfuscator.h"
#include "mobile/model/Account.h"
#include "mobile/model/GuestAccount.h"
#include "mobile/module/integrations/talgrove/account/services/TGAccountServiceImpl.h"
#include "mobile/service/events/OrderServiceEvents.h"
#include "mobile/service/remote/Response.h"
#include "mobile/service/remote/ResponseFault.h"
#include "mobile/service/remote/ResponseError.h"

namespace mobile::module::integrations::talgrove {

using service::events::OrderServiceResponseEvent;
using service::remote::Response;
using service::remote::ResponseError;
using service::remote::ResponseFault;
using platform::Value;

namespace {
constexpr const char* METHOD = "setOrderTGIntegration";
}

TGOrderServiceImpl::TGOrderServiceImpl(platform::EventDispatcher& bus, service::remote::Connection& connection,
                                       const service::remote::BackendProperties& properties, Edition edition)
    : OrderServiceImpl(bus, connection, properties, edition.account), edition_(std::move(edition)) {}

void TGOrderServiceImpl::setOrder(const Value& order) {
    auto* tg = dynamic_cast<TGAccountServiceImpl*>(edition_.accountService.get());
    if (!tg) return authTokenUpdatedHandler(order, std::nullopt);
    std::weak_ptr<char> alive = alive_;
    auto renewed = [this, alive, order](std::optional<std::string> error) {
        if (alive.lock()) authTokenUpdatedHandler(order, error);
    };
    if (!edition_.account.isLoggedIn()) return tg->refreshGuestToken(std::move(renewed));
    const auto customer = edition_.account.customer();
    const auto password =
        customer ? common::util::crypt::Obfuscator::decrypt(customer->cryptedPassword) : std::nullopt;
    // A password that cannot be read back is not tried at the retailer: a
    // wrong one counts towards the customer's lock-out.
    if (!password) return fail(TGAccountServiceImpl::REFRESH_ERROR);
    tg->refreshToken(customer->emailAddress, *password, std::move(renewed));
}

void TGOrderServiceImpl::authTokenUpdatedHandler(const Value& order, const std::optional<std::string>& error) {
    if (error) return fail(*error);
    const bool customer = edition_.account.isLoggedIn();
    const auto& session = customer ? edition_.account.sessionId() : edition_.guests.sessionId();
    const std::string& token =
        customer ? edition_.account.externalAuthToken : edition_.guests.externalAuthToken();
    const char* type = OrderServiceResponseEvent::SET_ORDER_RESPONSE;
    auto handler = getResponseHandler(type);
    callMethod(METHOD, Value::array({session ? Value(*session) : Value(nullptr), order, token}), handler, handler,
               connection_.timeoutLong(), service::remote::PlatformInfo(), type, false);
}

void TGOrderServiceImpl::fail(const std::string& description) {
    auto fault = std::make_shared<const ResponseFault>(ResponseError::UNKNOWN_ERROR(), description, Value());
    bus_.dispatch<OrderServiceResponseEvent>(
        OrderServiceResponseEvent::SET_ORDER_RESPONSE,
        std::make_shared<const Response>(METHOD, nullptr, Value::array(), Value(), std::move(fault)));
}

}  // namespace mobile::module::integrations::talgrove

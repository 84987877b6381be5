/*
 * Fetches the customer's address book and order history in two halves joined by events. A source's
 * call to requestAccountData becomes a request event, whose command starts the service call; the
 * response event later runs a second command that writes the result into Account. These commands
 * keep nothing between the halves, so the response alone decides what is written.
 */
#include "mobile/module/account/AccountDataCommands.h"

#include "mobile/model/Account.h"
#include "mobile/model/Stock.h"
#include "mobile/module/account/AccountServiceRequestEvent.h"
#include "mobile/service/events/AccountServiceResponseEvent.h"
#include "mobile/service/remote/AccountService.h"
#include "mobile/service/stock/converters/AccountObjectConverters.h"
#include "platform/framework/Injector.h"

namespace mobile::module::account {

using service::events::AccountServiceResponseEvent;
using service::events::ServiceResponseEvent;

void mapAccountDataCommands(platform::CommandMap& commands) {
    commands.mapEvent<GetAddressesCommand, AccountServiceRequestEvent>(
        AccountServiceRequestEvent::GET_ADDRESSES_REQUESTED);
    commands.mapEvent<GetOrdersCommand, AccountServiceRequestEvent>(AccountServiceRequestEvent::GET_ORDERS_REQUESTED);
    commands.mapEvent<PopulateAddressesCommand, AccountServiceResponseEvent>(
        AccountServiceResponseEvent::GET_ADDRESSES_RESPONSE);
    commands.mapEvent<SetAccountModelOrdersCommand, AccountServiceResponseEvent>(
        AccountServiceResponseEvent::GET_ORDERS_RESPONSE);
}

// The commands are mapped before the source services, so a request sent through those services
// already finds its command.
void mapAccountData(platform::Injector& injector, platform::CommandMap& commands) {
    mapAccountDataCommands(commands);
    injector.mapSingletonOf<model::dataSources::IAccountSourceServices, AccountSourceServices>();
}

void GetAddressesCommand::execute() { injector().get<service::remote::AccountService>()->loadAddresses(); }

void GetOrdersCommand::execute() { injector().get<service::remote::AccountService>()->loadOrders(); }

// Replaces the whole list rather than merging: an entry that converts to nothing is dropped, so
// three entries with one unusable leave two, and a result that is no array sets an empty list.
void PopulateAddressesCommand::execute() {
    const auto& answer = eventAs<AccountServiceResponseEvent>();
    if (answer.isErrorResponse()) return;
    // An address book is a handful of entries: converted at once, so the
    // list reaches Account within the answer.
    service::stock::converters::ObjectToAddress toAddress(*injector().get<model::Stock>());
    model::Account::Addresses addresses;
    const platform::Value& result = answer.result();
    if (result.isArray())
        for (const auto& entry : result.asArray())
            if (auto address = toAddress.convert(entry)) addresses.push_back(std::move(address));
    injector().get<model::Account>()->setAddresses(
        std::make_shared<const model::Account::Addresses>(std::move(addresses)));
}

void SetAccountModelOrdersCommand::execute() {
    const auto& answer = eventAs<AccountServiceResponseEvent>();
    if (answer.isErrorResponse()) return;
    const platform::Value& result = answer.result();
    // An empty array still counts as an answer and is stored as a list without orders; only a
    // result of another type gives nullopt.
    injector().get<model::Account>()->setOrders(result.isArray() ? std::optional(result) : std::nullopt);
}

AccountSourceServices::AccountSourceServices(platform::Injector& injector)
    : bus_(injector.get<platform::EventDispatcher>()) {}

void AccountSourceServices::requestAccountData(const std::string& requestType) {
    bus_->dispatchEvent(std::make_shared<AccountServiceRequestEvent>(requestType));
}

// The cast goes to the base class, so it is not limited to account responses; as a pointer cast it
// yields null for another event instead of throwing.
bool AccountSourceServices::isErrorResponse(const platform::Event& response) const {
    const auto* answer = dynamic_cast<const ServiceResponseEvent*>(&response);
    return !answer || answer->isErrorResponse();
}

}  // namespace mobile::module::account

#pragma once

#include <memory>
#include <string>

#include "mobile/model/dataSources/AccountSources.h"
#include "platform/framework/Command.h"
#include "platform/framework/CommandMap.h"

namespace mobile::module::account {

// The account module's side of the account data sources, mapped by
// mapAccountData (the module list calls it while the context maps):
//   mapAccountDataCommands(commandMap);
//   injector.mapSingletonOf<IAccountSourceServices, AccountSourceServices>();
// - "getAddressesRequested" and "getOrdersRequested" call the bound
//   service::remote::AccountService (loadAddresses, loadOrders).
// - "getAddressesResponse" sets Account's addresses to the answer's entries
//   (normalised against the stock's countries and states); "getOrdersResponse"
//   sets its orders to the answer when that is a list, else to none. An error
//   answer changes nothing: the sources answer what Account still holds.
// Every mapping is persistent. The services come from the injector when a
// command runs.
void mapAccountDataCommands(platform::CommandMap& commands);
void mapAccountData(platform::Injector& injector, platform::CommandMap& commands);

class GetAddressesCommand : public platform::Command {
public:
    void execute() override;
};

class GetOrdersCommand : public platform::Command {
public:
    void execute() override;
};

class PopulateAddressesCommand : public platform::Command {
public:
    void execute() override;
};

class SetAccountModelOrdersCommand : public platform::Command {
public:
    void execute() override;
};

// The account sources' requests as AccountServiceRequestEvents on the bus;
// an answer is an error when its response carries a fault (an answer that
// is no service response carries nothing to answer with, so it counts as one).
class AccountSourceServices : public model::dataSources::IAccountSourceServices {
public:
    explicit AccountSourceServices(platform::Injector& injector);
    void requestAccountData(const std::string& requestType) override;
    bool isErrorResponse(const platform::Event& response) const override;

private:
    std::shared_ptr<platform::EventDispatcher> bus_;
};

}  // namespace mobile::module::account

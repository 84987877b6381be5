#pragma once

#include <memory>
#include <string>

#include "mobile/model/Account.h"
#include "mobile/model/dataSources/RemoteDataSource.h"
#include "mobile/model/events/RetailerSelectEvent.h"

namespace mobile::model::dataSources {

// What the account sources need of the account module, in one place: the
// request (AccountServiceRequestEvent with the type) and whether an answer
// (AccountServiceResponseEvent) is an error. Bound at mapping; tests fake it.
class IAccountSourceServices {
public:
    virtual ~IAccountSourceServices() = default;
    virtual void requestAccountData(const std::string& requestType) = 0;
    virtual bool isErrorResponse(const platform::Event& response) const = 0;
};

// A list the account module fetches into Account: after synchronize() it is
// fetched when Account holds none or it is over five minutes old. The load
// ends at the update event (with what Account then holds) or at an error
// response (with what Account still holds); no list gives the error locale.
class AccountDataSource : public RemoteDataSource {
public:
    static constexpr double LIFETIME_MS = 300000;

    struct Texts {
        std::string requestType, responseType, updateType, loadingLocale, errorLocale;
    };
    AccountDataSource(platform::Injector& injector, Texts texts);

    std::optional<std::string> loadingLocale() const final { return texts_.loadingLocale; }

protected:
    virtual ui::DataList getDataFromAccountCache() { return {}; }
    Account& account() { return *account_; }

    bool isDataSynchronized() final;
    void onLoadRequested(bool fromRemote) final;

private:
    void completeFromAccount();

    Texts texts_;
    std::shared_ptr<Account> account_;
    std::shared_ptr<IAccountSourceServices> services_;
    double lastUpdate_ = 0;
    platform::Subscription update_, response_;
};

class AddressesSource : public AccountDataSource {
public:
    explicit AddressesSource(platform::Injector& injector);

protected:
    void init() override;
    ui::DataList getDataFromAccountCache() override;

private:
    platform::Injector& injector_;
};

class OrdersSource : public AccountDataSource {
public:
    explicit OrdersSource(platform::Injector& injector);

protected:
    ui::DataList getDataFromAccountCache() override;
};

// The retailers of a generic build, fetched after every synchronize(); an
// error answer keeps and answers the list held from before, an answer
// without a list clears it.
class RetailersSource : public RemoteDataSource {
public:
    using Retailers = model::events::RetailerSelectEvent::Retailers;
    explicit RetailersSource(platform::Injector& injector) : RemoteDataSource(injector) {}

    std::optional<std::string> loadingLocale() const override { return "genericLoadingRetailers"; }

protected:
    bool isDataSynchronized() override { return false; }
    void onLoadRequested(bool fromRemote) override;

private:
    void answered(platform::Event& event);
    void complete();

    std::shared_ptr<const Retailers> retailers_;
    platform::Subscription downloaded_, failed_;
};

}  // namespace mobile::model::dataSources

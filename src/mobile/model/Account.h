#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/service/remote/IAccount.h"
#include "mobile/model/Stock.h"
#include "mobile/model/transient/Address.h"
#include "mobile/service/remote/ResponseError.h"
#include "platform/core/Value.h"
#include "platform/framework/Actor.h"

namespace mobile::model {

// The customer using the application and what the account screens show.
// - setSessionId dispatches "loginStatusUpdated" only when the logged-in
//   state flips; setAddresses "accountAddressesPopulated" (also for none);
//   setOrders "ordersPopulated"; addAddress "accountAddressAdded".
// - Another customer (both present, other local ids) drops the preferences.
// - getCustomerPreference makes a missing preference with its default (not
//   stored) and keeps it.
// - clear() logs the customer out for good: an automatic-login password is
//   emptied and stored; mobileAlbum and externalAuthToken stay.
class Account : public platform::Actor, public service::remote::IAccount {
public:
    using Addresses = std::vector<std::shared_ptr<transient::Address>>;

    explicit Account(platform::Injector& injector) : Actor(injector), stock_(injector.get<Stock>()) {}

    domain::CustomerPtr customer() const override { return customer_; }
    void setCustomer(domain::CustomerPtr customer);
    const std::optional<std::string>& sessionId() const override { return sessionId_; }
    void setSessionId(std::optional<std::string> id) override;
    domain::AlbumPtr mobileAlbum() const override { return mobileAlbum_; }
    void setMobileAlbum(domain::AlbumPtr album) { mobileAlbum_ = std::move(album); }
    const domain::AlbumPtr& tempAlbum() const { return tempAlbum_; }
    void setTempAlbum(domain::AlbumPtr album) { tempAlbum_ = std::move(album); }

    const std::shared_ptr<const Addresses>& addresses() const { return addresses_; }
    void setAddresses(std::shared_ptr<const Addresses> addresses);
    std::shared_ptr<transient::Address> getAddressById(int32_t addressRemoteId) const;
    void addAddress(std::shared_ptr<transient::Address> address);
    // Every other billing address stops being one.
    void updateBillingAddress(int32_t addressRemoteId);

    const std::optional<platform::Value>& orders() const { return orders_; }
    void setOrders(std::optional<platform::Value> orders);

    bool isAutoLoggingIn = false;
    service::remote::ResponseErrorPtr autoLoginError;
    std::string externalAuthToken;

    bool isAutoLoginPossible(const domain::CustomerPtr& customer) const;
    bool isAutoLoginPossible() const { return isAutoLoginPossible(customer_); }
    bool isCustomerRequiredFieldsEmpty() const;

    void addCustomerPreference(std::shared_ptr<domain::CustomerPreference> preference);
    std::shared_ptr<domain::CustomerPreference> getCustomerPreference(const std::string& name);

    void clear();

private:
    std::shared_ptr<Stock> stock_;
    domain::CustomerPtr customer_;
    std::optional<std::string> sessionId_;
    std::shared_ptr<const Addresses> addresses_;
    std::optional<platform::Value> orders_;
    domain::AlbumPtr mobileAlbum_;
    domain::AlbumPtr tempAlbum_;
    std::vector<std::shared_ptr<domain::CustomerPreference>> preferences_;
};

}  // namespace mobile::model

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/model/transient/Address.h"
#include "platform/core/Event.h"

namespace mobile::model::events {

// A change of the customer session; `updatedData` is the list the change is
// about (the new address, the new address list) or none.
class AccountEvent : public platform::Event {
public:
    using Addresses = std::vector<std::shared_ptr<transient::Address>>;

    static constexpr const char* CUSTOMER_CREATED = "customerCreated";
    static constexpr const char* EXISTING_CUSTOMER_POPULATED = "existingCustomerPopulated";
    static constexpr const char* ACCOUNT_ADDRESS_ADDED = "accountAddressAdded";
    static constexpr const char* ACCOUNT_ADDRESSES_POPULATED = "accountAddressesPopulated";
    static constexpr const char* ACCOUNT_ADDRESS_UPDATED = "accountAddressUpdated";
    static constexpr const char* LOGIN_STATUS_UPDATED = "loginStatusUpdated";
    static constexpr const char* ORDERS_POPULATED = "ordersPopulated";

    explicit AccountEvent(std::string type, std::shared_ptr<const Addresses> updatedData = nullptr)
        : platform::Event(std::move(type)), updatedData(std::move(updatedData)) {}

    const std::shared_ptr<const Addresses> updatedData;

    std::shared_ptr<platform::Event> clone() const override { return std::make_shared<AccountEvent>(*this); }
};

// The guest session's announcements.
class GuestEvent : public platform::Event {
public:
    static constexpr const char* GUEST_ADDRESS_UPDATED = "guestAddressUpdated";
    static constexpr const char* GUEST_SESSION_REQUIRED = "guestSessionRequired";

    using platform::Event::Event;
    std::shared_ptr<platform::Event> clone() const override { return std::make_shared<GuestEvent>(*this); }
};

// An event that carries the callback its command calls once, with a success
// flag, when its work ends (when one is given).
class AsyncEvent {
public:
    using Completion = std::function<void(bool success)>;
    virtual ~AsyncEvent() = default;
    virtual const Completion& onComplete() const = 0;
};

// A request of the account's actions with a completion callback (which may
// be absent): "loadOnlineAlbums" loads the customer's albums into the online
// source (logging in automatically first where that is possible) and ends
// with true once they are saved there, false otherwise; "sessionValidate"
// ends with true when the customer is still logged in.
class AccountActionAsyncEvent : public platform::Event, public AsyncEvent {
public:
    static constexpr const char* LOAD_ONLINE_ALBUMS = "loadOnlineAlbums";
    static constexpr const char* SESSION_VALIDATE = "sessionValidate";

    explicit AccountActionAsyncEvent(std::string type, Completion onComplete = {})
        : Event(std::move(type)), onComplete_(std::move(onComplete)) {}
    const Completion& onComplete() const override { return onComplete_; }
    void complete(bool success) const {
        if (onComplete_) onComplete_(success);
    }
    std::shared_ptr<platform::Event> clone() const override { return std::make_shared<AccountActionAsyncEvent>(*this); }

private:
    Completion onComplete_;
};

}  // namespace mobile::model::events

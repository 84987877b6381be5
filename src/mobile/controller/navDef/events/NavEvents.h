#pragma once

// Events the flows and the side menu dispatch to subsystems above
// navigation (store selection, account), declared here so that the
// dispatcher does not build on the subsystem that answers.

#include <memory>
#include <string>

#include "platform/core/Event.h"
#include "platform/orm/Record.h"

namespace mobile::controller::navDef::events {

// The in-store mode's store change, carrying the chosen Store (the same
// object from the request into the properties): "storeChangeRequested"
// checks the cart against it, "storeChangeCheckComplete" records it and
// switches the mode or reloads the stock, "storeChangeCancelled" leaves the
// current store as it was. The flows and the store network check ask.
class BYODDataEvent : public platform::Event {
public:
    static constexpr const char* STORE_CHANGE_REQUESTED = "storeChangeRequested";
    static constexpr const char* STORE_CHANGE_CHECK_COMPLETE = "storeChangeCheckComplete";
    static constexpr const char* STORE_CHANGE_CANCELLED = "storeChangeCancelled";
    BYODDataEvent(std::string type, std::shared_ptr<platform::orm::Record> store)
        : Event(std::move(type)), store(std::move(store)) {}
    platform::EventPtr clone() const override { return std::make_shared<BYODDataEvent>(*this); }
    const std::shared_ptr<platform::orm::Record> store;
};

// The account module's actions: "logoutRequest" logs the customer out (the
// logout ends by making HomeProcess current), "autoLoginRequest" logs in
// with the remembered password, "accountUploadsRequest" queues the photos
// chosen for an online album (then makes UploadsStatusProcess current),
// "clearUserPromotion" resets the customer's entered promotions; the others
// are the account module's own steps.
class AccountActionEvent : public platform::Event {
public:
    static constexpr const char* LOGOUT_REQUEST = "logoutRequest";
    static constexpr const char* AUTO_LOGIN_REQUEST = "autoLoginRequest";
    static constexpr const char* LOAD_PREFERENCES_REQUEST = "loadPreferencesRequest";
    static constexpr const char* EMPTY_CUSTOMER_CREATION_REQUIRED = "emptyCustomerCreationRequired";
    static constexpr const char* CLEAR_USER_PROMOTION = "clearUserPromotion";
    static constexpr const char* ACCOUNT_UPLOADS_REQUEST = "accountUploadsRequest";
    explicit AccountActionEvent(std::string type) : Event(std::move(type)) {}
    platform::EventPtr clone() const override { return std::make_shared<AccountActionEvent>(*this); }
};

}  // namespace mobile::controller::navDef::events

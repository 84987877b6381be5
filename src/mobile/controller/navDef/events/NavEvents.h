#pragma once

// Events the flows and the side menu dispatch to subsystems above
// navigation (store selection, account), declared here so that the
// dispatcher does not build on the subsystem that answers.

#include <memory>
#include <string>

#include "platform/core/Event.h"
#include "platform/orm/Record.h"

namespace mobile::controller::navDef::events {

// "storeChangeRequested": check the cart against the chosen store, then
// switch the store or the mode.
class BYODDataEvent : public platform::Event {
public:
    static constexpr const char* STORE_CHANGE_REQUESTED = "storeChangeRequested";
    BYODDataEvent(std::string type, std::shared_ptr<platform::orm::Record> store)
        : Event(std::move(type)), store(std::move(store)) {}
    platform::EventPtr clone() const override { return std::make_shared<BYODDataEvent>(*this); }
    const std::shared_ptr<platform::orm::Record> store;
};

// "logoutRequest": log the customer out (the logout ends by making
// HomeProcess current).
class AccountActionEvent : public platform::Event {
public:
    static constexpr const char* LOGOUT_REQUEST = "logoutRequest";
    explicit AccountActionEvent(std::string type) : Event(std::move(type)) {}
    platform::EventPtr clone() const override { return std::make_shared<AccountActionEvent>(*this); }
};

}  // namespace mobile::controller::navDef::events

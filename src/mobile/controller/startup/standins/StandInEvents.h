#pragma once

// Events of subsystems that are not in this build yet, with only the types
// the start-up chain dispatches or waits for. Each is replaced by its
// subsystem's own class when that lands.

#include <string>

#include "mobile/controller/software/events/SoftwareEvent.h"
#include "mobile/controller/stock/build/BuildDataEvent.h"
#include "platform/core/Event.h"

namespace mobile::controller::startup::standins {

using software::events::SoftwareEvent;

// Subsystem 22 (app shell): the application's lifecycle notices.
class AppEvent : public platform::Event {
public:
    static constexpr const char* APP_ACTIVATE = "appActivate";
    static constexpr const char* APP_DEACTIVATE = "appDeactivate";
    static constexpr const char* APP_INVOKED = "appInvoked";
    static constexpr const char* APP_RESET = "appReset";
    explicit AppEvent(std::string type) : Event(std::move(type)) {}
    platform::EventPtr clone() const override { return std::make_shared<AppEvent>(*this); }
};

// The end of a data-build run, with its errors.
using BuildDataEvent = stock::build::BuildDataEvent;

// Subsystem 10 (session models): the stock model is complete.
class StockEvent : public platform::Event {
public:
    static constexpr const char* STOCK_COMPLETE = "stockComplete";
    static constexpr const char* STOCK_GENERAL_SETTINGS_UPDATED = "stockGeneralSettingsUpdated";
    explicit StockEvent(std::string type) : Event(std::move(type)) {}
    platform::EventPtr clone() const override { return std::make_shared<StockEvent>(*this); }
};

// Subsystem 21 (retailer selection): the chosen retailer has been stored.
class RetailerSelectEvent : public platform::Event {
public:
    static constexpr const char* SELECTED_RETAILER_SAVED = "selectedRetailerSaved";
    explicit RetailerSelectEvent(std::string type) : Event(std::move(type)) {}
    platform::EventPtr clone() const override { return std::make_shared<RetailerSelectEvent>(*this); }
};

}  // namespace mobile::controller::startup::standins

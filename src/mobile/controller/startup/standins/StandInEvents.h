#pragma once

// Events of subsystems that are not in this build yet, with only the types
// the start-up chain dispatches or waits for. Each is replaced by its
// subsystem's own class when that lands.

#include <string>

#include "mobile/controller/software/events/SoftwareEvent.h"
#include "mobile/controller/stock/build/BuildDataEvent.h"
#include "mobile/model/events/StockEvent.h"
#include "mobile/service/events/StyleServiceEvent.h"
#include "platform/core/Event.h"

namespace mobile::controller::startup::standins {

using software::events::SoftwareEvent;

// The end of a data-build run, with its errors.
using BuildDataEvent = stock::build::BuildDataEvent;

// The retailer's style sheet has arrived (the style download's own event).
using StyleServiceEvent = service::events::StyleServiceEvent;

// Subsystem 16 (photo sources): the device albums are wanted.
class DeviceAlbumEvent : public platform::Event {
public:
    static constexpr const char* DEVICE_ALBUMS_REQUIRED = "deviceAlbumsRequired";
    static constexpr const char* ALL_PHOTOS_ALBUMS_REQUIRED = "allPhotosAlbumsRequired";
    explicit DeviceAlbumEvent(std::string type) : Event(std::move(type)) {}
    platform::EventPtr clone() const override { return std::make_shared<DeviceAlbumEvent>(*this); }
};

// The stock model's own events (subsystem 10).
using StockEvent = model::events::StockEvent;

// Subsystem 21 (app-mode selection): the retailer's settings allow no mode,
// or another mode than the current one is to be taken.
class AppModeEvent : public platform::Event {
public:
    static constexpr const char* APP_MODE_SETTINGS_INVALIDATED = "appModeSettingsInvalidated";
    static constexpr const char* APP_MODE_CHANGE_REQUESTED = "appModeChangeRequested";
    explicit AppModeEvent(std::string type, std::string mode = {}, bool isUserInitiated = false)
        : Event(std::move(type)), mode(std::move(mode)), isUserInitiated(isUserInitiated) {}
    platform::EventPtr clone() const override { return std::make_shared<AppModeEvent>(*this); }
    std::string mode;
    bool isUserInitiated;
};

// Subsystem 21 (retailer selection): the chosen retailer has been stored.
class RetailerSelectEvent : public platform::Event {
public:
    static constexpr const char* SELECTED_RETAILER_SAVED = "selectedRetailerSaved";
    explicit RetailerSelectEvent(std::string type) : Event(std::move(type)) {}
    platform::EventPtr clone() const override { return std::make_shared<RetailerSelectEvent>(*this); }
};

}  // namespace mobile::controller::startup::standins

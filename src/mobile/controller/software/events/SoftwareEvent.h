/*
 * Two kinds of message about the application's own version, told apart by their type strings. A
 * sender of SoftwareEvent has to pick one of its constants, since there is no default, while the
 * upgrade request falls back to its single constant. ValidateSoftwareForStartupCommand, for one,
 * sends the validation request of a build that still needs a retailer.
 */
#pragma once

#include <string>

#include "platform/core/Event.h"

namespace mobile::controller::software::events {

// The outcomes of software validation; the event carries only its type.
class SoftwareEvent : public platform::Event {
public:
    static constexpr const char* SOFTWARE_VALIDATION_REQUESTED = "softwareValidationRequested";
    static constexpr const char* SOFTWARE_VERSION_VALIDATED = "softwareVersionValidated";
    static constexpr const char* SOFTWARE_VERSION_FOR_GENERIC_VALIDATED = "softwareVersionForGenericValidated";
    static constexpr const char* SOFTWARE_UPDATE_AVAILABLE = "softwareUpdateAvailable";
    static constexpr const char* SOFTWARE_UPDATE_REQUIRED = "softwareUpdateRequired";
    static constexpr const char* SERVER_CORE_VERSION_UPDATED = "serverCoreVersionUpdated";
    explicit SoftwareEvent(std::string type) : Event(std::move(type)) {}
    // Copies as the concrete class. A class derived from this one needs its own clone(), or its
    // copies come out as plain SoftwareEvents.
    platform::EventPtr clone() const override { return std::make_shared<SoftwareEvent>(*this); }
};

// The user asked to upgrade ("softwareUpdateRequested").
class SoftwareUpgradeRequestEvent : public platform::Event {
public:
    static constexpr const char* SOFTWARE_UPDATE_REQUESTED = "softwareUpdateRequested";
    explicit SoftwareUpgradeRequestEvent(std::string type = SOFTWARE_UPDATE_REQUESTED) : Event(std::move(type)) {}
    platform::EventPtr clone() const override { return std::make_shared<SoftwareUpgradeRequestEvent>(*this); }
};

}  // namespace mobile::controller::software::events

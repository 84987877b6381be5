/*
 * Carries a connectivity change with a negated flag: connectionNotAvailable is true when the
 * connection is missing, so being online reads as false.
 */
#pragma once

#include <string>

#include "platform/core/Event.h"

namespace mobile::service::events {

// The connectivity monitor's internet flag changed.
class ConnectionEvent : public platform::Event {
public:
    static constexpr const char* CONNECTION_STATUS_CHANGED = "connectionStatusChanged";

    ConnectionEvent(std::string type, bool connectionNotAvailable, std::string description = "")
        : Event(std::move(type)), connectionNotAvailable(connectionNotAvailable), description(std::move(description)) {}

    bool connectionNotAvailable;
    // Optional detail; empty when the sender gives none.
    std::string description;
};

}  // namespace mobile::service::events

#pragma once

#include "platform/core/EventDispatcher.h"

namespace mobile::model {

// What the guest model needs of the connection monitor: whether the backend
// is reachable now, and "connectionStatusChanged" on the monitor itself when
// that changes.
class ConnectionStatus : public platform::EventDispatcher {
public:
    static constexpr const char* CONNECTION_STATUS_CHANGED = "connectionStatusChanged";
    virtual bool hasConnection() const = 0;
};

}  // namespace mobile::model

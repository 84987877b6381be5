#pragma once

// What follows a resolution of the software information: the server's host
// and core version kept in the property store, and a changed core version
// marking every stored data version out of date.

#include "platform/framework/Command.h"

namespace mobile::controller::software {

// "softwareInfoResolved", every time. Not in a kiosk-mode data-build run,
// for invalid software or while a retailer is needed. Stores ("Server",
// "host") and ("Server", "serverVersion"); a new or changed core version
// dispatches "serverCoreVersionUpdated". Then starts the connection monitor
// on the server's probe.
class SaveServerInfoToMutablePropertyStoreCommand : public platform::Command {
public:
    static constexpr const char* TAG = "SaveServerInfoToMutablePropertyStoreCommand";
    static constexpr const char* ENTITY = "Server";
    void execute() override;
};

// "serverCoreVersionUpdated", once per context: unless the database was
// created empty in this run, the app-mode settings and every data version
// (stored and held) are marked out of date (-2).
class ResetDataVersionsCommand : public platform::Command {
public:
    static constexpr const char* TAG = "ResetDataVersionsCommand";
    void execute() override;
};

}  // namespace mobile::controller::software

#pragma once

#include "platform/framework/Command.h"

namespace mobile::controller::startup {

// "mappingComplete": compares the application version with the one that ran
// last ("BRISOLA_VERSION_CACHE", key "version"). On a first run, an upgrade
// or a downgrade it deletes the retailer's native assets (drawn again later
// in the chain) and stores the version. The local database is kept: its
// installation check and migrator decide about it, so saved designs,
// customer and albums survive an update.
class CheckVersionUpgradeCommand : public platform::Command {
public:
    static constexpr const char* VERSION_CACHE_NAME = "BRISOLA_VERSION_CACHE";
    static constexpr const char* TAG = "CheckVersionUpgrade";
    void execute() override;
};

}  // namespace mobile::controller::startup

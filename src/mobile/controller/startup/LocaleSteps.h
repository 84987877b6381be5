#pragma once

// The start-up step that reads the default texts, mapped once to
// "appPropertiesComplete" by BrisolaMobileContext.

#include "platform/core/Lifetime.h"
#include "platform/framework/Command.h"

namespace mobile::controller::startup {

// Reads locale/default.json of the application folder in the background,
// gives its text to LocalizationManager::init and dispatches
// "defaultLocaleLoaded"; the command is held until the read reports back. A
// file that is missing or unreadable is logged as an error and start-up goes
// on with an empty default dictionary, so it never waits for texts that
// cannot come. A context torn down during the read hears nothing.
class LoadLocaleCommand : public platform::Command {
public:
    static constexpr const char* TAG = "LoadLocaleCommand";
    void execute() override;

private:
    platform::Lifetime life_;
};

}  // namespace mobile::controller::startup

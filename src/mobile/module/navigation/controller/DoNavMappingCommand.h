#pragma once

#include <cstdint>

#include "platform/framework/Command.h"

namespace util::system {
class Platform;
}

namespace mobile::module::navigation::controller {

// The navigation module's mapping (third of the core modules): the back
// key by platform (Android 16777238, a desktop 37, iOS none), the default
// NavProcessMapper, the one NavManager as a value, which also takes the
// dialogues' back key, answers the start-up steps (StartupNavigation) and
// the stock reload (its NavManager), and the internal presentation flow.
// The flows of the start-up and mode roads are mapped here too, under
// their class names.
class DoNavMappingCommand : public platform::Command {
public:
    static std::uint32_t backKeyFor(const ::util::system::Platform& platform);
    void execute() override;
};

}  // namespace mobile::module::navigation::controller

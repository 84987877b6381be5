#pragma once

#include "platform/framework/Command.h"

namespace mobile::controller::startup {

// "mapping": binds every shared data source as a singleton of itself, so
// that all screens injecting one share its loaded data and loading state.
// Nothing is made here; each source is made on first request.
class MapDataSourcesCommand : public platform::Command {
public:
    void execute() override;
};

}  // namespace mobile::controller::startup

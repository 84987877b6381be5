#pragma once

#include "platform/framework/Command.h"

namespace mobile::module::settings {

// The settings module, a core module: maps the user's own settings
// (service::local::AppSettings, over the property store) as a singleton. The settings
// screens register their rows here when they come.
class DoSettingsMappingCommand : public platform::Command {
public:
    void execute() override;
};

}  // namespace mobile::module::settings

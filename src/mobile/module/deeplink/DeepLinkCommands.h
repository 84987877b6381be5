#pragma once

#include "platform/framework/Command.h"

namespace mobile::module::deeplink {

// A core module: maps the deep-link session (DeepLinkServiceImpl, as the
// flows' DeepLinkService) as a singleton, and "appInvoked" (AppEvent) to
// DeepLinkInvokeCommand, persistent.
class DoDeepLinkMappingCommand : public platform::Command {
public:
    void execute() override;
};

// Every "appInvoked" once the module is mapped: logs "execute()" (DEBUG, tag
// "DeepLinkActivateCommand") and opens the session again. It reads nothing
// of the invocation: no link or argument goes anywhere.
class DeepLinkInvokeCommand : public platform::Command {
public:
    static constexpr const char* TAG = "DeepLinkActivateCommand";
    void execute() override;
};

}  // namespace mobile::module::deeplink

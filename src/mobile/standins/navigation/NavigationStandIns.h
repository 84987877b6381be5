#pragma once

// The least of the navigation and screen flows (subsystem 12) that the
// lower subsystems use, until it lands: the alerts are only logged, the
// designer's questions and messages go to the toolkit's alerts
// (CommunicationProxy.h), and the UI module's mapping (the one ViewInflater over the graphic library, the
// style reload on every "styleUpdateRequested"). The navigation's own
// mapping commands replace these bindings and this folder goes.

#include <functional>
#include <string>
#include <vector>

#include "mobile/controller/notifications/CommunicationProxy.h"

namespace platform {
class CommandMap;
class Injector;
}  // namespace platform

namespace mobile::standins::navigation {

// Without screens an alert is only logged and never answered.
class LoggedAlerts : public controller::notifications::CommunicationProxy {
public:
    void show(const std::string& title, const std::string& message, const std::string& closeKey,
              std::function<void()> onClose) override;
    void ask(const std::string& titleKey, const std::string& messageKey, const std::vector<std::string>& optionKeys,
             std::function<void(const std::string&)> onAnswer) override;
    void clearWait() override {}
    void toast(const std::string& messageKey, double seconds) override;
};

// Binds controller::notifications::CommunicationProxy to LoggedAlerts, this
// folder's CommunicationProxy to ToolkitCommunicationProxy, the ViewInflater (over UILibrary
// and the toolkit's components) and maps UpdateUIStylesCommand on every
// "styleUpdateRequested".
void mapStandIns(platform::Injector& injector, platform::CommandMap& commands);

}  // namespace mobile::standins::navigation

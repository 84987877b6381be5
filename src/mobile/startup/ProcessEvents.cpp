/*
 * Wraps each process happening in a new ProcessEvent and sends it through one of two process-wide
 * dispatchers. Uncaught errors have their own, so a listener on application() does not receive
 * them.
 */
#include "mobile/startup/ProcessEvents.h"

#include <memory>

namespace mobile::startup {

platform::EventDispatcher& ProcessEvents::application() {
    // Made on the first call and kept, so listeners and senders share one instance.
    static auto dispatcher = std::make_shared<platform::EventDispatcher>();
    return *dispatcher;
}

platform::EventDispatcher& ProcessEvents::uncaughtErrors() {
    static auto dispatcher = std::make_shared<platform::EventDispatcher>();
    return *dispatcher;
}

void ProcessEvents::invoke(const std::string& reason, const std::vector<std::string>& arguments) {
    application().dispatchEvent(std::make_shared<ProcessEvent>(ProcessEvent::INVOKE, reason, arguments));
}

void ProcessEvents::activate() { application().dispatchEvent(std::make_shared<ProcessEvent>(ProcessEvent::ACTIVATE)); }

void ProcessEvents::deactivate() {
    application().dispatchEvent(std::make_shared<ProcessEvent>(ProcessEvent::DEACTIVATE));
}

void ProcessEvents::uncaughtError(const std::string& text) {
    // The empty reason and arguments only fill the places before errorText.
    uncaughtErrors().dispatchEvent(std::make_shared<ProcessEvent>(ProcessEvent::UNCAUGHT_ERROR, "", std::vector<std::string>{}, text));
}

}  // namespace mobile::startup

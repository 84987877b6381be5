#pragma once

#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/EventDispatcher.h"

namespace mobile::startup {

// The runtime's process events, fed by the program's entry (main): the
// invocation with its reason and launch arguments, activation and
// deactivation of the application, and errors nothing else caught. Events
// are dispatched on the frame-loop thread, between frames.
class ProcessEvent : public platform::Event {
public:
    static constexpr const char* INVOKE = "invoke";
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* UNCAUGHT_ERROR = "uncaughtError";

    explicit ProcessEvent(std::string type, std::string reason = {}, std::vector<std::string> arguments = {},
                          std::string errorText = {})
        : Event(std::move(type)), reason(std::move(reason)), arguments(std::move(arguments)),
          errorText(std::move(errorText)) {}
    platform::EventPtr clone() const override { return std::make_shared<ProcessEvent>(*this); }

    std::string reason;
    std::vector<std::string> arguments;
    std::string errorText;
};

class ProcessEvents {
public:
    // The application's dispatcher of process events (for the whole process).
    static platform::EventDispatcher& application();
    // The source of the global uncaught-error events ("the loader's").
    static platform::EventDispatcher& uncaughtErrors();

    static void invoke(const std::string& reason, const std::vector<std::string>& arguments);
    static void activate();
    static void deactivate();
    static void uncaughtError(const std::string& text);
};

}  // namespace mobile::startup

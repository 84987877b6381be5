#pragma once

#include <string>
#include <string_view>

#include "platform/core/Event.h"
#include "platform/core/EventDispatcher.h"
#include "platform/framework/Command.h"

namespace mobile::module::events {

// The event albums' requests and outcomes: "addEventRequested" with the
// code typed (trimmed), then "addEventComplete" or "addEventFailed".
class EventsModuleEvent : public platform::Event {
public:
    static constexpr const char* ADD_EVENT_REQUESTED = "addEventRequested";
    static constexpr const char* ADD_EVENT_COMPLETE = "addEventComplete";
    static constexpr const char* ADD_EVENT_FAILED = "addEventFailed";

    explicit EventsModuleEvent(std::string type, std::string code = {}) : Event(std::move(type)), code(std::move(code)) {}
    std::string code;
    platform::EventPtr clone() const override { return std::make_shared<EventsModuleEvent>(*this); }
};

// The event-code editor's add button: the field's text without leading and
// trailing spaces, tabs, carriage returns and line feeds goes out as
// "addEventRequested" (the field keeps the text as typed); nothing for a
// text of blanks only. The code is sent as it is: the backend judges it.
bool requestEvent(platform::EventDispatcher& bus, std::string_view typed);

// "addEventRequested": the wait panel, then the code goes to the backend.
class AddEventCommand : public platform::Command {
public:
    void execute() override;
};

// "addEventResponse": an error says whether the code was added before; the
// event's albums go in front of the online source's albums (which makes it
// "loaded"); an event without albums says so.
class AddEventAlbumsCommand : public platform::Command {
public:
    void execute() override;
};

// The event albums' core module.
class DoEventsMappingCommand : public platform::Command {
public:
    void execute() override;
};

}  // namespace mobile::module::events

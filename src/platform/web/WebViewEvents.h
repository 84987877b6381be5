#pragma once

#include <string>

#include "platform/core/Event.h"

namespace platform {

// A web view goes, or went, to another address. "locationChanging" comes
// before the navigation and is cancelable (preventDefault keeps the view where
// it is); "locationChange" comes after it.
class LocationChangeEvent : public Event {
public:
    static constexpr const char* LOCATION_CHANGING = "locationChanging";
    static constexpr const char* LOCATION_CHANGE = "locationChange";

    LocationChangeEvent(std::string type, std::string location)
        : Event(type, false, type == LOCATION_CHANGING), location_(std::move(location)) {}
    const std::string& location() const { return location_; }
    std::shared_ptr<Event> clone() const override { return std::make_shared<LocationChangeEvent>(*this); }

private:
    std::string location_;
};

// A page failed to load ("error"), with the platform's code and text.
class ErrorEvent : public Event {
public:
    static constexpr const char* ERROR = "error";

    ErrorEvent(std::string type, std::string text, int errorID)
        : Event(std::move(type)), text_(std::move(text)), errorID_(errorID) {}
    const std::string& text() const { return text_; }
    int errorID() const { return errorID_; }
    std::shared_ptr<Event> clone() const override { return std::make_shared<ErrorEvent>(*this); }

private:
    std::string text_;
    int errorID_;
};

}  // namespace platform

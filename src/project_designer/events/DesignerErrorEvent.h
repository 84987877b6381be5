#pragma once

#include <memory>
#include <string>

#include "platform/core/Event.h"

namespace project_designer::events {

// A holder or module failed; `errorType` names the kind. Listeners react to
// the type "error" as such; the kind is for the log. Containers forward it
// (a copy keeps the kind).
class DesignerErrorEvent : public platform::Event {
public:
    static constexpr const char* ERROR = "error";

    static constexpr const char* ERROR_TYPE_ERROR_LOADING_VIEWS = "ERROR_LOADING_VIEWS";
    static constexpr const char* ERROR_TYPE_INVALID_DATA = "ERROR_INVALID_DATA";
    static constexpr const char* ERROR_TYPE_INVALID_AVAILABLE_SPACE_DATA = "ERROR_INVALID_AVAILABLE_SPACE_DATA";
    static constexpr const char* ERROR_TYPE_ERROR_LOADING_HOLDER = "ERROR_LOADING_HOLDER";
    static constexpr const char* ERROR_TYPE_ERROR_LOADING_TEXT = "ERROR_LOADING_TEXT";

    DesignerErrorEvent(std::string type, std::string error) : Event(std::move(type)), errorType_(std::move(error)) {}

    const std::string& errorType() const { return errorType_; }

    std::shared_ptr<platform::Event> clone() const override { return std::make_shared<DesignerErrorEvent>(*this); }
    std::string toString() const override { return "[DesignerErrorEvent type=\"" + type() + "\" errorType=\"" + errorType_ + "\"]"; }

private:
    std::string errorType_;
};

}  // namespace project_designer::events

#pragma once

#include <memory>
#include <string>

#include "platform/core/Event.h"

namespace project_designer::events {

// A holder or module has drawn ("draw_complete"); an edit control is shown
// ("creation_complete"). Containers forward it.
class UtilEvent : public platform::Event {
public:
    static constexpr const char* CREATION_COMPLETE = "creation_complete";
    static constexpr const char* DRAW_COMPLETE = "draw_complete";

    explicit UtilEvent(std::string type) : Event(std::move(type)) {}

    std::shared_ptr<platform::Event> clone() const override { return std::make_shared<UtilEvent>(*this); }
};

}  // namespace project_designer::events

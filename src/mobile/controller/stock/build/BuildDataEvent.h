#pragma once

#include <memory>
#include <string>

#include "platform/core/Event.h"

namespace mobile::controller::stock::build {

// Ends the data-build run ("buildDataLoadComplete"), with the run's error
// text or an empty one after a clean run.
class BuildDataEvent : public platform::Event {
public:
    static constexpr const char* LOAD_COMPLETE = "buildDataLoadComplete";
    static constexpr const char* BUILD_DATA_LOAD_COMPLETE = LOAD_COMPLETE;
    explicit BuildDataEvent(std::string type = LOAD_COMPLETE, std::string errors = {})
        : Event(std::move(type)), errors(std::move(errors)) {}
    platform::EventPtr clone() const override { return std::make_shared<BuildDataEvent>(*this); }
    std::string errors;
};

}  // namespace mobile::controller::stock::build

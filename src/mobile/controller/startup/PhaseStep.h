#pragma once

#include "mobile/controller/startup/events/StartupEvent.h"
#include "platform/framework/Command.h"

namespace mobile::controller::startup {

// A start-up step that reports at once by dispatching its next phase (or
// nothing, for a step whose work does not continue the chain).
class PhaseStep : public platform::Command {
public:
    explicit PhaseStep(const char* next = nullptr) : next_(next) {}
    void execute() override {
        if (next_) dispatch<events::StartupEvent>(next_);
    }

private:
    const char* next_;
};

}  // namespace mobile::controller::startup

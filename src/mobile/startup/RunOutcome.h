#pragma once

#include <optional>
#include <string>

namespace mobile::startup {

// How a data-build run ended, for the program's exit status: set once by
// the step that ends the run, read by main after the frame loop stopped.
class RunOutcome {
public:
    static void finished(std::string errors) { state() = std::move(errors); }
    static bool hasFinished() { return state().has_value(); }
    // The error text of the run; empty after a clean run.
    static std::string errors() { return state().value_or(""); }
    static void resetForTesting() { state().reset(); }

private:
    static std::optional<std::string>& state() {
        static std::optional<std::string> s;
        return s;
    }
};

}  // namespace mobile::startup

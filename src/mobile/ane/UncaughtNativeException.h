#pragma once

#include <optional>
#include <string>

namespace mobile::ane {

// A native exception relayed by the hub context ("UNHANDLED_EXCEPTION").
struct UncaughtNativeException {
    std::optional<std::string> exception;
    std::optional<std::string> details;
    std::optional<std::string> method;

    // "exception: E\ndetails: D\nmethod: M"; a missing field prints as "null".
    std::string toString() const {
        auto f = [](const std::optional<std::string>& s) { return s ? *s : std::string("null"); };
        return "exception: " + f(exception) + "\ndetails: " + f(details) + "\nmethod: " + f(method);
    }
};

}  // namespace mobile::ane

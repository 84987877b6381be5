#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"

namespace mobile::util {

// One state out of a fixed set of named states. Each change is announced with
// a plain "change" event on the proxy dispatcher when one was given, else on
// the object itself.
class StateObject : public platform::EventDispatcher {
public:
    // The initial state goes through setState (validated and announced).
    // The proxy dispatcher is not owned and must outlive this object.
    explicit StateObject(std::vector<std::string> states, std::optional<std::string> initial = std::nullopt,
                         platform::EventDispatcher* proxyDispatcher = nullptr);

    const std::optional<std::string>& state() const { return state_; }
    // Throws std::invalid_argument("Invalid state: " + value) for a name outside
    // the allowed states; none is always accepted. The same value changes nothing.
    void setState(std::optional<std::string> value);

    const std::vector<std::string>& states() const { return states_; }

private:
    std::optional<std::string> state_;
    const std::vector<std::string> states_;
    platform::EventDispatcher* proxyDispatcher_;
};

}  // namespace mobile::util

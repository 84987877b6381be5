#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Signal.h"

namespace social::util {

// One named state out of a fixed list. Setting the state it already has does
// nothing; a name outside the list throws std::invalid_argument ("Invalid
// state: " and the name); none is allowed. Every change fires stateChanged,
// after the new state is in place.
class StateObject {
public:
    explicit StateObject(std::vector<std::string> states, std::optional<std::string> initial = std::nullopt);

    const std::optional<std::string>& state() const { return state_; }
    void setState(const std::optional<std::string>& state);
    const std::vector<std::string>& states() const { return states_; }

    platform::Signal<> stateChanged;

private:
    std::vector<std::string> states_;
    std::optional<std::string> state_;
};

}  // namespace social::util

#include "social/util/StateObject.h"

#include <algorithm>
#include <stdexcept>

namespace social::util {

StateObject::StateObject(std::vector<std::string> states, std::optional<std::string> initial)
    : states_(std::move(states)) {
    setState(initial);
}

void StateObject::setState(const std::optional<std::string>& state) {
    if (state == state_) return;
    if (state && std::find(states_.begin(), states_.end(), *state) == states_.end())
        throw std::invalid_argument("Invalid state: " + *state);
    state_ = state;
    stateChanged.emit();
}

}  // namespace social::util

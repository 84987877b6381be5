/*
 * Accepts a state if it is empty or listed, stores it, then announces the change.
 */
#include "mobile/util/StateObject.h"

#include <algorithm>
#include <stdexcept>

namespace mobile::util {

StateObject::StateObject(std::vector<std::string> states, std::optional<std::string> initial,
                         platform::EventDispatcher* proxyDispatcher)
    : states_(std::move(states)), proxyDispatcher_(proxyDispatcher) {
    // With no initial state this returns at once, as state_ is already empty, and no event goes
    // out.
    setState(std::move(initial));
}

void StateObject::setState(std::optional<std::string> value) {
    if (value == state_) return;
    if (value && std::find(states_.begin(), states_.end(), *value) == states_.end())
        throw std::invalid_argument("Invalid state: " + *value);
    // Stored before dispatch, so listeners reading state() see the new value.
    state_ = std::move(value);
    platform::EventDispatcher& target = proxyDispatcher_ ? *proxyDispatcher_ : *this;
    target.dispatch(platform::Event::CHANGE);
}

}  // namespace mobile::util

#pragma once

#include <string>

namespace mobile::controller::startup {

// What the start-up, reset and notice steps need of the navigation
// manager, bound by the navigation module (flows named by their class
// names). The steps look it up optionally: without navigation composed they
// only go on.
class StartupNavigation {
public:
    virtual ~StartupNavigation() = default;
    // A new root flow; `force` skips asking the active flow whether it may be left.
    virtual void setCurrentProcess(const std::string& processClass, bool animate = true, bool force = false) = 0;
    // Whether the current root flow is of that class.
    virtual bool isCurrentProcess(const std::string& processClass) const = 0;
    // Whether the flow that may navigate now is of that class.
    virtual bool isActiveProcess(const std::string& processClass) const = 0;
    // A software reset: every screen and flow goes.
    virtual void dispose() = 0;
};

}  // namespace mobile::controller::startup

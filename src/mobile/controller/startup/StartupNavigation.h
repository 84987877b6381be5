#pragma once

#include <functional>
#include <string>

#include "mobile/controller/stock/sync/ReloadCollaborators.h"

namespace mobile::controller::startup {

// What the start-up, reset and notice steps need of the navigation
// manager, bound by the navigation module (flows named by their class
// names): what the stock reload asks of it, and more. The steps look it up
// optionally: without navigation composed they only go on.
class StartupNavigation : public stock::sync::NavManager {
public:
    // Whether the current root flow is of that class.
    virtual bool isCurrentProcess(const std::string& processClass) const = 0;
    // Presents a flow over the current one; exactly one of the callbacks
    // runs when it ends (finished, or cancelled without its result).
    virtual void presentProcess(const std::string& processClass, std::function<void()> onFinished,
                                std::function<void()> onCancelled) = 0;
    // A software reset: every screen and flow goes.
    virtual void dispose() = 0;
};

}  // namespace mobile::controller::startup

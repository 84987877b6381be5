#pragma once

#include <string>

#include "platform/core/Signal.h"

namespace social::web {

// The login web view as the social clients see it. locationChanged fires
// twice per navigation: while it is announced (preventLocationChange()
// cancels it then) and after it took place. loadComplete tells whether a
// page load succeeded.
class IWebView {
public:
    virtual ~IWebView() = default;
    virtual std::string location() const = 0;
    // Loads an address, making the native view first when there is none.
    virtual void load(const std::string& url) = 0;
    // Closes the page and disposes the native view.
    virtual void unload() = 0;
    // Cancels the navigation being announced; nothing at any other time.
    virtual void preventLocationChange() = 0;

    platform::Signal<bool> loadComplete;
    platform::Signal<const std::string&> locationChanged;
};

}  // namespace social::web

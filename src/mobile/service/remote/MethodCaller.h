#pragma once

#include <memory>

#include "platform/core/Value.h"

namespace mobile::service::remote {

// A backend call that the session restorer can run again with a new session
// identifier, or give up.
class MethodCaller {
public:
    virtual ~MethodCaller() = default;
    // The live argument list (an array Value): the restorer edits it in place.
    virtual platform::Value parameters() const = 0;
    // Whether the call may wait for the login flow when the silent login fails.
    virtual bool reloginOnFail() const = 0;
    virtual void callMethod() = 0;
    virtual void callFailMethod() = 0;
};

using MethodCallerPtr = std::shared_ptr<MethodCaller>;

}  // namespace mobile::service::remote

#pragma once

#include "mobile/service/remote/IAccount.h"
#include "platform/core/Value.h"

namespace mobile::service::remote {

// The session as a call's argument: the account's session id, or null when
// nobody is logged in. It always travels as one whole top-level argument, so
// that the session restorer can find an expired one by value.
inline platform::Value sessionArgument(const IAccount& account) {
    const auto& id = account.sessionId();
    return id ? platform::Value(*id) : platform::Value(nullptr);
}

}  // namespace mobile::service::remote

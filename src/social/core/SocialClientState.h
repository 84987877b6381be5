#pragma once

namespace social::core {

// The states of a social client.
struct SocialClientState {
    static constexpr const char* STATE_UNAUTHENTICATED = "stateUnauthenticated";
    static constexpr const char* STATE_AUTHENTICATING = "stateAuthenticating";
    static constexpr const char* STATE_AUTHENTICATED = "stateAuthenticated";
};

}  // namespace social::core

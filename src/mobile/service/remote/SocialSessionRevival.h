#pragma once

namespace mobile::service::remote {

// The single sign-on side of a session restoration, bound by the single
// sign-on module: when the current customer logs in by a social network,
// revives that service and logs in again with its token, answering
// "accountSessionRestorationResponse" (a fault when the token no longer
// revives). False, with nothing sent, when the customer is no candidate.
class SocialSessionRevival {
public:
    virtual ~SocialSessionRevival() = default;
    virtual bool reviveAndRestore() = 0;
};

}  // namespace mobile::service::remote

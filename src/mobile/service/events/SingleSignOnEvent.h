#pragma once

#include <memory>
#include <string>

#include "platform/core/Event.h"

namespace mobile::service::events {

// "attemptSsoAutoLogin": log the remembered Facebook customer in again from
// the stored token. "ssoAutoLoginFailed": that token could not be revived.
class SingleSignOnEvent : public platform::Event {
public:
    static constexpr const char* ATTEMPT_SSO_AUTO_LOGIN = "attemptSsoAutoLogin";
    static constexpr const char* SSO_AUTO_LOGIN_FAILED = "ssoAutoLoginFailed";

    explicit SingleSignOnEvent(std::string type) : Event(std::move(type)) {}
    platform::EventPtr clone() const override { return std::make_shared<SingleSignOnEvent>(*this); }
};

}  // namespace mobile::service::events

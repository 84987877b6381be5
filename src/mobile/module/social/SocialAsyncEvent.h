#pragma once

#include <string>

#include "mobile/model/events/AccountEvent.h"
#include "platform/core/Event.h"

namespace mobile::module::social {

// The social module's requests: "deauthenticateSocial" deletes a source's
// stored files and signs its service out (erasing its stored token).
class SocialAsyncEvent : public platform::Event, public model::events::AsyncEvent {
public:
    static constexpr const char* DEAUTHENTICATE_SOCIAL = "deauthenticateSocial";

    explicit SocialAsyncEvent(std::string type, std::string sourceId = {}, Completion onComplete = {})
        : Event(std::move(type)), sourceId(std::move(sourceId)), onComplete_(std::move(onComplete)) {}

    std::string sourceId;
    const Completion& onComplete() const override { return onComplete_; }
    platform::EventPtr clone() const override { return std::make_shared<SocialAsyncEvent>(*this); }

private:
    Completion onComplete_;
};

}  // namespace mobile::module::social

#pragma once

#include <functional>
#include <memory>
#include <string>

#include "mobile/model/events/AccountEvent.h"
#include "platform/core/Event.h"

namespace mobile::model::events {

// A request to the social photo services that ends with a callback:
// "deauthenticateAll" logs every active social service out (a logged-in one
// empties the customer's access token for it and stores the record) and
// deletes the social sources' downloaded albums; the callback comes once all
// are done, at once without a connection.
class SocialAsyncEvent : public platform::Event, public AsyncEvent {
public:
    static constexpr const char* DEAUTHENTICATE_ALL = "deauthenticateAll";

    explicit SocialAsyncEvent(std::string type, Completion onComplete = {})
        : Event(std::move(type)), onComplete_(std::move(onComplete)) {}
    const Completion& onComplete() const override { return onComplete_; }
    void complete(bool success) const {
        if (onComplete_) onComplete_(success);
    }
    platform::EventPtr clone() const override { return std::make_shared<SocialAsyncEvent>(*this); }

private:
    Completion onComplete_;
};

}  // namespace mobile::model::events

#pragma once

#include <functional>
#include <memory>
#include <string>

#include "mobile/model/events/AccountEvent.h"
#include "platform/core/Event.h"

namespace mobile::model::events {

// A request to the social photo services that ends with a callback (which
// may be absent):
// - "deauthenticateAll" logs every active social service out (a logged-in
//   one empties the customer's access token for it and stores the record)
//   and deletes the social sources' downloaded photos; the callback gets
//   true once all are done, at once without a connection;
// - "deauthenticateSocial" deletes the downloaded photos of the source
//   `socialId` and logs its service out; the callback gets the logout's flag;
// - "checkCartAuth" makes sure the cart's photos from social networks can
//   still be reached (asking the user to log in again or to remove items);
//   the callback gets true when checkout may go on.
class SocialAsyncEvent : public platform::Event, public AsyncEvent {
public:
    static constexpr const char* DEAUTHENTICATE_ALL = "deauthenticateAll";
    static constexpr const char* DEAUTHENTICATE_SOCIAL = "deauthenticateSocial";
    static constexpr const char* CHECK_CART_AUTH = "checkCartAuth";

    explicit SocialAsyncEvent(std::string type, Completion onComplete = {})
        : Event(std::move(type)), onComplete_(std::move(onComplete)) {}
    SocialAsyncEvent(std::string type, std::string socialId, Completion onComplete = {})
        : Event(std::move(type)), socialId(std::move(socialId)), onComplete_(std::move(onComplete)) {}

    std::string socialId;
    const Completion& onComplete() const override { return onComplete_; }
    void complete(bool success) const {
        if (onComplete_) onComplete_(success);
    }
    platform::EventPtr clone() const override { return std::make_shared<SocialAsyncEvent>(*this); }

private:
    Completion onComplete_;
};

}  // namespace mobile::model::events

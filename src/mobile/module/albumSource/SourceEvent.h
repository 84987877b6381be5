#pragma once

#include <string>

#include "mobile/model/events/AccountEvent.h"
#include "platform/core/Event.h"

namespace mobile::module::albumSource {

// A request about one photo source, carried out by the source commands; the
// callback (optional) hears whether it succeeded.
class SourceEvent : public platform::Event, public model::events::AsyncEvent {
public:
    static constexpr const char* REQUEST_REVIVE = "requestRevive";
    static constexpr const char* REQUEST_AUTHENTICATION = "requestAuth";
    static constexpr const char* CANCEL_AUTHENTICATION = "cancelAuth";
    static constexpr const char* ALBUMS_REFRESH = "refreshAlbums";

    explicit SourceEvent(std::string type, std::string sourceId = {}, Completion onComplete = {})
        : Event(std::move(type)), sourceId(std::move(sourceId)), onComplete_(std::move(onComplete)) {}

    std::string sourceId;
    const Completion& onComplete() const override { return onComplete_; }
    platform::EventPtr clone() const override { return std::make_shared<SourceEvent>(*this); }

private:
    Completion onComplete_;
};

}  // namespace mobile::module::albumSource

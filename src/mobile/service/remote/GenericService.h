#pragma once

// The part of the generic service (the backend calls that need no retailer)
// that the style download uses: the skins call and its events. The service
// itself is built with the other generic calls; this header is where the two
// meet until then.

#include <memory>
#include <optional>
#include <string>

#include "mobile/service/remote/Response.h"
#include "platform/core/Event.h"

namespace mobile::service::events {

// One outcome of a generic call, carrying the whole Response.
class GenericServiceEvent : public platform::Event {
public:
    static constexpr const char* GET_SKINS_RESPONSE = "getSkinsResponse";
    static constexpr const char* GET_SKINS_FAILURE = "getSkinsFailure";

    GenericServiceEvent(std::string type, std::shared_ptr<const remote::Response> response,
                        std::optional<std::string> value = std::nullopt)
        : Event(std::move(type)), response(std::move(response)), value(std::move(value)) {}
    platform::EventPtr clone() const override { return std::make_shared<GenericServiceEvent>(*this); }

    const std::shared_ptr<const remote::Response> response;
    const std::optional<std::string> value;
};

}  // namespace mobile::service::events

namespace mobile::service::remote {

class GenericService {
public:
    virtual ~GenericService() = default;
    // AMF getSkins(userGroup): "getSkinsResponse" with a versioned record
    // (`data`: the SkinVO rows, `version.version`) or "getSkinsFailure".
    virtual void getSkins(int userGroup) = 0;
};

}  // namespace mobile::service::remote

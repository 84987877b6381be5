/*
 * Carries the generic service's answers, pairing each operation's success type with a failure
 * type. Listeners therefore need both to hear every outcome, unlike those of ServiceResponseEvent
 * types, where one type covers the two.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "mobile/service/remote/Response.h"
#include "platform/core/Event.h"

namespace mobile::service::events {

// An answer of the generic service: the whole Response, success or failure,
// and for translations the language id sent (decimal text).
class GenericServiceEvent : public platform::Event {
public:
    static constexpr const char* GET_RETAILERS_RESPONSE = "getRetailersResponse";
    static constexpr const char* GET_RETAILERS_FAILURE = "getRetailersFailure";
    static constexpr const char* VALIDATE_RETAILER_RESPONSE = "validateRetailerResponse";
    static constexpr const char* VALIDATE_RETAILER_FAILURE = "validateRetailerFailure";
    // The "generic" prefix in the texts of the languages and localization types keeps them apart
    // from the UpdateServiceResponseEvent types with the same constant names.
    static constexpr const char* GET_LANGUAGES_RESPONSE = "genericGetLanguagesResponse";
    static constexpr const char* GET_LANGUAGES_FAILURE = "genericGetLanguagesFailure";
    static constexpr const char* GET_LOCALIZATION_RESPONSE = "genericGetLocalizationResponse";
    static constexpr const char* GET_LOCALIZATION_FAILURE = "genericGetLocalizationFailure";
    static constexpr const char* GET_SKINS_RESPONSE = "getSkinsResponse";
    static constexpr const char* GET_SKINS_FAILURE = "getSkinsFailure";

    GenericServiceEvent(std::string type, std::shared_ptr<const remote::Response> response,
                        std::optional<std::string> value = std::nullopt)
        : Event(std::move(type)), response(std::move(response)), value(std::move(value)) {}
    // The clone shares the Response and copies the value.
    platform::EventPtr clone() const override { return std::make_shared<GenericServiceEvent>(*this); }

    const std::shared_ptr<const remote::Response> response;
    // Unset when the sender passes none, which is distinct from an empty text.
    const std::optional<std::string> value;
};

}  // namespace mobile::service::events

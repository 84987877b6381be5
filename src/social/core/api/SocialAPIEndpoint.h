#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/net/HttpClient.h"

namespace social::core::api {

// One value of a route slot: a text, a whole number (its decimal text) or
// none (an empty slot).
class RouteValue {
public:
    RouteValue() = default;
    RouteValue(std::nullopt_t) {}  // NOLINT: implicit on purpose
    RouteValue(std::string text) : text_(std::move(text)) {}  // NOLINT
    RouteValue(const char* text) : text_(text ? std::string(text) : std::string()) {}  // NOLINT
    RouteValue(int64_t number) : text_(std::to_string(number)) {}  // NOLINT
    RouteValue(int number) : text_(std::to_string(number)) {}  // NOLINT
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// The address template of one call of a social service: a gateway (scheme,
// host and base path) and a route with slots in braces, filled by position.
//
//   SocialAPIEndpoint photos(gateway, "/{album_id}/photos?access_token={access_token}");
//   photos.resolve({"42", token});  // gateway + "/42/photos?access_token=" + token
//
// Slot values are percent-encoded as URI components (and blanks of the
// route's own text as "%20"), so a value holding "?", "&", "=", blanks or
// JSON reaches the service as it was given; ids and tokens of letters,
// digits, "." "-" and "_" appear unchanged. The constructor throws
// std::invalid_argument for an empty gateway or route or an unclosed "{";
// resolve throws it for a wrong number of values.
class SocialAPIEndpoint {
public:
    using Json = nlohmann::json;

    SocialAPIEndpoint(std::string gatewayURL, const std::string& paramRoute, std::string requestMethod = "GET",
                      bool postJSON = true);

    // Passed as data: a JSON body of null.
    static const Json NULL_DATA;

    std::string resolve(const std::vector<RouteValue>& urlParams) const;
    // An HTTP request for the address, with "Accept: application/json" after
    // the given headers. Data (a JSON object, or NULL_DATA) goes as query
    // variables for "GET", as a form body when post-as-JSON is off, else as
    // a JSON body with "Content-Type: application/json".
    platform::HttpRequest createRequest(const std::vector<RouteValue>& urlParams,
                                        const std::optional<Json>& data = std::nullopt,
                                        const platform::HttpFields& headers = {}) const;

    size_t paramCount() const { return paramCount_; }
    const std::string& method() const { return method_; }
    const std::string& gatewayURL() const { return gateway_; }

private:
    struct Token {
        bool slot = false;
        std::string literal;
    };
    std::string gateway_;
    std::vector<Token> tokens_;
    size_t paramCount_ = 0;
    std::string method_;
    bool postJSON_;
};

}  // namespace social::core::api

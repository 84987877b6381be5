#include "social/core/api/SocialAPIEndpoint.h"

#include <stdexcept>

#include "social/util/UriComponent.h"

namespace social::core::api {

const SocialAPIEndpoint::Json SocialAPIEndpoint::NULL_DATA = nullptr;

namespace {

std::string encodeBlanks(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == ' ')
            out += "%20";
        else
            out.push_back(c);
    }
    return out;
}

platform::HttpFields fieldsOf(const nlohmann::json& data) {
    platform::HttpFields fields;
    if (!data.is_object()) return fields;
    for (auto it = data.begin(); it != data.end(); ++it)
        fields.emplace_back(it.key(), it.value().is_string() ? it.value().get<std::string>() : it.value().dump());
    return fields;
}

}  // namespace

SocialAPIEndpoint::SocialAPIEndpoint(std::string gatewayURL, const std::string& paramRoute,
                                     std::string requestMethod, bool postJSON)
    : gateway_(std::move(gatewayURL)), method_(std::move(requestMethod)), postJSON_(postJSON) {
    if (gateway_.empty()) throw std::invalid_argument("The gatewayURL cannot be an empty string or null");
    if (paramRoute.empty()) throw std::invalid_argument("The paramRoute cannot be an empty string or null");
    size_t at = 0;
    while (at < paramRoute.size()) {
        size_t open = paramRoute.find('{', at);
        std::string literal = paramRoute.substr(at, open == std::string::npos ? std::string::npos : open - at);
        if (!literal.empty()) tokens_.push_back({false, encodeBlanks(literal)});
        if (open == std::string::npos) break;
        size_t close = paramRoute.find('}', open);
        if (close == std::string::npos) throw std::invalid_argument("Invalid paramRoute: expected closing } for parameter");
        tokens_.push_back({true, {}});
        ++paramCount_;
        at = close + 1;
    }
}

std::string SocialAPIEndpoint::resolve(const std::vector<RouteValue>& urlParams) const {
    if (urlParams.size() != paramCount_)
        throw std::invalid_argument("Incorrect number of params: expected " + std::to_string(paramCount_) + ", got " +
                                    std::to_string(urlParams.size()));
    std::string url = gateway_;
    size_t next = 0;
    for (const Token& token : tokens_)
        url += token.slot ? util::encodeURIComponent(urlParams[next++].text()) : token.literal;
    return url;
}

platform::HttpRequest SocialAPIEndpoint::createRequest(const std::vector<RouteValue>& urlParams,
                                                       const std::optional<Json>& data,
                                                       const platform::HttpFields& headers) const {
    platform::HttpRequest request(method_, resolve(urlParams));
    request.headers = headers;
    request.headers.emplace_back("Accept", "application/json");
    if (data) {
        if (method_ == "GET") {
            request.query = fieldsOf(*data);
        } else if (!postJSON_) {
            request.body = platform::encodeFields(fieldsOf(*data));
            request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
        } else {
            request.body = data->dump();
            request.headers.emplace_back("Content-Type", "application/json");
        }
    }
    return request;
}

}  // namespace social::core::api

/*
 * Splits a route template once into literal and placeholder pieces, which route() then joins with
 * the encoded values for each request.
 */
#include "mobile/service/remote/RESTfulEndpoint.h"

#include <stdexcept>

#include "platform/net/HttpClient.h"

namespace mobile::service::remote {

// "/{customerId}/album" becomes the literal "/", the placeholder "customerId" and the literal
// "/album". Adjacent placeholders get no empty literal between them, and a "}" outside a
// placeholder stays literal text.
RESTfulEndpoint::RESTfulEndpoint(std::string_view paramRoute) {
    if (paramRoute.empty()) throw std::logic_error("The paramRoute cannot be an empty string or null");
    std::size_t pos = 0;
    while (pos < paramRoute.size()) {
        std::size_t open = paramRoute.find('{', pos);
        if (open == std::string_view::npos) {
            pieces_.push_back({std::string(paramRoute.substr(pos)), false});
            break;
        }
        if (open > pos) pieces_.push_back({std::string(paramRoute.substr(pos, open - pos)), false});
        std::size_t close = paramRoute.find('}', open);
        if (close == std::string_view::npos)
            throw std::logic_error("Invalid paramRoute: expected closing } for parameter");
        pieces_.push_back({std::string(paramRoute.substr(open + 1, close - open - 1)), true});
        ++placeholders_;
        pos = close + 1;
    }
}

std::string RESTfulEndpoint::route(const std::vector<platform::Value>& values) const {
    // This check keeps values[next++] below in range, as next advances once per placeholder.
    if (values.size() != placeholders_)
        throw std::logic_error("Incorrect number of params: expected " + std::to_string(placeholders_) + ", got " +
                               std::to_string(values.size()));
    std::string out;
    std::size_t next = 0;
    // Only values are encoded; literals are copied as written, slashes included.
    for (const auto& piece : pieces_)
        out += piece.placeholder ? platform::urlEncode(values[next++].toString()) : piece.literal;
    return out;
}

}  // namespace mobile::service::remote

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"

namespace mobile::service::remote {

// A REST route template with named placeholders:
// RESTfulEndpoint("/{customerId}/album/{albumId}/images").route({7, "a b"})
// gives "/7/album/a%20b/images".
//
// The names between the braces only document the value; their order counts.
// Each value takes its placeholder's place as its text form (numbers in
// decimal), percent-encoded as one path segment, so a value can never add a
// segment, a query or a fragment to the route. Malformed templates and a
// wrong number of values throw std::logic_error (programming errors).
class RESTfulEndpoint {
public:
    explicit RESTfulEndpoint(std::string_view paramRoute);

    std::string route(const std::vector<platform::Value>& values = {}) const;
    std::size_t placeholderCount() const { return placeholders_; }

private:
    struct Piece {
        std::string literal;
        bool placeholder = false;
    };
    std::vector<Piece> pieces_;
    std::size_t placeholders_ = 0;
};

}  // namespace mobile::service::remote

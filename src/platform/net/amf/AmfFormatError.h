#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// Bytes that are not well-formed AMF: a bad marker, a length or reference
// index past what was read, nesting too deep. The message names the fault and
// its byte offset; it never quotes the payload.
class AmfFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace platform

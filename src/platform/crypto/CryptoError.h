#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// Thrown by the encodings and ciphers for input they cannot take (text that is
// not Base64, a wrong key length, bad padding) and when a primitive is not
// available. Callers that treat such input as an expected failure catch it.
class CryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace platform

#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/crypto/CryptoError.h"

namespace platform {

// Base64 with the standard alphabet and "=" padding.
std::string base64Encode(std::span<const uint8_t> bytes);
std::string base64Encode(std::string_view bytes);
// Accepts padded or unpadded text; white space is skipped. Anything else
// outside the alphabet, misplaced padding or a dangling sixth bit group
// throws CryptoError.
std::vector<uint8_t> base64Decode(std::string_view text);

// Lower-case hexadecimal, two digits per byte.
std::string hexEncode(std::span<const uint8_t> bytes);
std::string hexEncode(std::string_view bytes);
// Either case; an odd length or a non-digit throws CryptoError.
std::vector<uint8_t> hexDecode(std::string_view text);

// Byte helpers for texts (UTF-8 bytes as they are).
inline std::vector<uint8_t> toBytes(std::string_view text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}
inline std::string toText(std::span<const uint8_t> bytes) {
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace platform

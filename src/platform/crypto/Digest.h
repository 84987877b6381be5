#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Message digests over OpenSSL. The text overloads hash the bytes of the text
// as they are (UTF-8 for the application's texts).
std::vector<uint8_t> md5(std::span<const uint8_t> bytes);
std::vector<uint8_t> md5(std::string_view bytes);
std::vector<uint8_t> sha256(std::span<const uint8_t> bytes);
std::vector<uint8_t> sha256(std::string_view bytes);

// Lower-case hexadecimal digests.
std::string md5Hex(std::string_view bytes);
std::string sha256Hex(std::string_view bytes);

}  // namespace platform

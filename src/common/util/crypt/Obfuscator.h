#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace common::util::crypt {

// Reversible encipherment of short texts (stored passwords) into Base64
// text: a 16-bit big-endian UTF-8 length and the UTF-8 bytes, Blowfish in
// ECB mode with PKCS#5 padding. Deterministic: equal texts under one key give
// equal results, which the password check relies on.
//
// The default key (TEMPORARY_KEY, the Base64 text of the key bytes) is an
// installation setting with no built-in value; until it is set, operations
// without an explicit key fail. Never throws: failures log one line and give
// nothing. Keys and texts are never logged.
class Obfuscator {
public:
    Obfuscator() = delete;

    static constexpr const char* TAG = "Obfuscator";

    static std::optional<std::string> encrypt(std::string_view text, std::optional<std::string_view> key = std::nullopt);
    static std::optional<std::string> decrypt(std::string_view text, std::optional<std::string_view> key = std::nullopt);

    // Sets (or, with none, clears) the default key.
    static void setDefaultKey(std::optional<std::string> base64Key);
    static bool hasDefaultKey();
};

}  // namespace common::util::crypt

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace mobile::model::domain {

// The stored form of credentials (access tokens): AES-256 in counter mode
// under a key that this installation holds, with a fresh random nonce per
// value, written as "enc1:" + Base64(nonce + cipher text).
//
// The key is 32 random bytes in a file of the storage folder
// ("credentials.key", mode 0600), made on first use. A stored text without
// the prefix is a value written in plain text by an earlier version and
// reads back unchanged. Nothing here logs a credential: failures log one
// line without the value, protect() then gives "" (the credential is not
// kept rather than kept in the clear) and reveal() gives "".
class StoredCredential {
public:
    StoredCredential() = delete;

    static constexpr const char* PREFIX = "enc1:";
    static constexpr const char* KEY_FILE_NAME = "credentials.key";
    static constexpr const char* TAG = "StoredCredential";

    static std::string protect(std::string_view plain);
    static std::string reveal(std::string_view stored);

    // Where the key lives; by default the storage folder's key file. Tests
    // point it at a temporary folder. Forgets a key already read.
    static void setKeyFile(std::optional<std::filesystem::path> file);
};

}  // namespace mobile::model::domain

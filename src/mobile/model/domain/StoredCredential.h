#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace mobile::model::domain {

// The stored form of credentials (access tokens): AES-256 in counter mode
// under a key that this installation holds, with a fresh random nonce per
// value, written as "enc1:" + Base64(nonce + cipher text).
//
// The key is 32 random bytes, made on first use, in the desktop's secret
// store when the session offers one (setKeyKeeper), else in a file of the
// storage folder ("credentials.key"), readable by the user alone: the
// file 0600 and the folder 0700 (so made from the start), both the user's
// own; with the secret store the folder is kept so too. The start-up checks
// them (checkKey): wider modes are narrowed with a warning line, a file or
// folder of another user or one that cannot be narrowed is an error line
// and the key is not used, so credentials are then not kept (a customer logs
// in again) rather than kept where others can read them; a link, FIFO,
// folder or other thing in the key file's place is named in the error line
// for what it is. A folder that is a link of the user's (a storage folder on
// another disk) is followed and the folder it names checked. A stored text without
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

    // Reads or makes the key now, checking where it is kept; false (and an
    // error line) when there is no key to use.
    static bool checkKey();
    // When the key is made where none was found (a key file lost), what was
    // protected before it cannot be read: reveal() drops it (one warning line
    // for all) and this says so from then on.
    static bool droppedUnderALostKey();

    // Where the key lives; by default the storage folder's key file. Tests
    // point it at a temporary folder. Forgets a key already read.
    static void setKeyFile(std::optional<std::filesystem::path> file);

    // The desktop's secret store (the Secret Service), when the session
    // offers one: the key (Base64) is kept there instead of in the file. A
    // key file left from before moves into it (the file is removed once the
    // store holds the key); when the store cannot keep a key, the file does.
    struct KeyKeeper {
        std::function<std::optional<std::string>()> lookup;  // none: not kept there
        std::function<bool(const std::string&)> store;        // false: not kept
    };
    // None: the file. Forgets a key already read.
    static void setKeyKeeper(std::optional<KeyKeeper> keeper);
};

}  // namespace mobile::model::domain

/*
 * Holds one transfer key for the whole process and uses it to turn Base64 cipher text into plain
 * text. setTransferSettingsKey must have stored a key before decodePassword runs, or
 * decodePassword throws. aesKeyFromPassword stands apart: it works from its arguments and does not
 * touch the stored key.
 */
#include "mobile/util/PasswordUtil.h"

#include <vector>

#include "common/util/crypt/MissingSettingError.h"
#include "platform/crypto/Cipher.h"
#include "platform/crypto/Digest.h"
#include "platform/crypto/Encoding.h"

namespace mobile::util {

namespace {

std::optional<std::string>& transferKey() {
    static std::optional<std::string> key;
    return key;
}

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

}  // namespace

std::string PasswordUtil::decodePassword(std::string_view pass) {
    if (!transferKey()) throw common::util::crypt::MissingSettingError("The kiosk transfer-settings key is not configured");
    // The 32 characters are taken as bytes as they stand, not decoded from hexadecimal to 16
    // bytes, because AES-256 needs a 32-byte key.
    const std::vector<uint8_t> key = platform::toBytes(*transferKey());
    return platform::toText(platform::aes256EcbDecrypt(key, platform::base64Decode(pass)));
}

std::string PasswordUtil::aesKeyFromPassword(std::string_view password, std::string_view salt) {
    std::vector<uint8_t> material = platform::md5(password);
    // The salt follows the 16 raw MD5 bytes, not their hexadecimal text; another order or form
    // gives a different key.
    material.insert(material.end(), salt.begin(), salt.end());
    return platform::base64Encode(platform::sha256(material));
}

bool PasswordUtil::setTransferSettingsKey(std::optional<std::string_view> key) {
    if (!key) {
        transferKey().reset();
        return true;
    }
    if (key->size() != 32) return false;
    for (char c : *key)
        if (!isHexDigit(c)) return false;
    transferKey() = std::string(*key);
    return true;
}

bool PasswordUtil::hasTransferSettingsKey() { return transferKey().has_value(); }

}  // namespace mobile::util

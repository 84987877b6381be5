#include "common/util/crypt/Obfuscator.h"

#include <stdexcept>
#include <vector>

#include "common/util/crypt/MissingSettingError.h"
#include "common/util/logging/Log.h"
#include "platform/crypto/Cipher.h"
#include "platform/crypto/Encoding.h"

namespace common::util::crypt {

using logging::Log;

namespace {

std::optional<std::string>& defaultKey() {
    static std::optional<std::string> key;
    return key;
}

std::vector<uint8_t> keyBytes(std::optional<std::string_view> key) {
    if (key) return platform::base64Decode(*key);
    if (!defaultKey()) throw MissingSettingError("The obfuscator key is not configured");
    return platform::base64Decode(*defaultKey());
}

}  // namespace

std::optional<std::string> Obfuscator::encrypt(std::string_view text, std::optional<std::string_view> key) {
    try {
        if (text.size() > 0xFFFF) throw std::length_error("the text is longer than 65535 bytes");
        std::vector<uint8_t> buffer;
        buffer.reserve(text.size() + 2);
        buffer.push_back(static_cast<uint8_t>(text.size() >> 8));
        buffer.push_back(static_cast<uint8_t>(text.size() & 0xFF));
        buffer.insert(buffer.end(), text.begin(), text.end());
        return platform::base64Encode(platform::blowfishEcbEncrypt(keyBytes(key), buffer));
    } catch (const std::exception& e) {
        Log::e(std::string("Encryption error: ") + e.what(), TAG);
        return std::nullopt;
    }
}

std::optional<std::string> Obfuscator::decrypt(std::string_view text, std::optional<std::string_view> key) {
    try {
        const std::vector<uint8_t> plain = platform::blowfishEcbDecrypt(keyBytes(key), platform::base64Decode(text));
        if (plain.size() < 2) throw std::runtime_error("no length");
        const size_t length = (size_t(plain[0]) << 8) | plain[1];
        if (plain.size() < 2 + length) throw std::runtime_error("short data");
        return std::string(plain.begin() + 2, plain.begin() + 2 + static_cast<std::ptrdiff_t>(length));
    } catch (const MissingSettingError& e) {
        Log::e(std::string("Decryption error: ") + e.what(), TAG);
        return std::nullopt;
    } catch (const std::exception&) {
        Log::v("A decryption error occured.");
        return std::nullopt;
    }
}

void Obfuscator::setDefaultKey(std::optional<std::string> base64Key) { defaultKey() = std::move(base64Key); }

bool Obfuscator::hasDefaultKey() { return defaultKey().has_value(); }

}  // namespace common::util::crypt

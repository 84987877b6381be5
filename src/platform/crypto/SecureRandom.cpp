/*
 * Draws random bytes from OpenSSL and shapes 16 of them into UUID text.
 */
#include "platform/crypto/SecureRandom.h"

#include <openssl/rand.h>

#include "platform/crypto/CryptoError.h"

namespace platform {

std::vector<uint8_t> secureRandomBytes(size_t count) {
    std::vector<uint8_t> out(count);
    // A count of zero succeeds without asking the generator.
    if (count && RAND_bytes(out.data(), static_cast<int>(count)) != 1)
        throw CryptoError("The secure random source failed");
    return out;
}

std::string generateUuid() {
    auto b = secureRandomBytes(16);
    // Only the upper four bits are replaced: 0xAB becomes 0x4B.
    b[6] = uint8_t((b[6] & 0x0f) | 0x40);  // version 4
    b[8] = uint8_t((b[8] & 0x3f) | 0x80);  // RFC 4122 variant
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (int i = 0; i < 16; ++i) {
        // Hyphens before these bytes give groups of 8, 4, 4, 4 and 12 digits.
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += digits[b[i] >> 4];
        out += digits[b[i] & 15];
    }
    return out;
}

}  // namespace platform

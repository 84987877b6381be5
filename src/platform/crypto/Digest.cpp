/*
 * Computes MD5 and SHA-256 digests in one call to OpenSSL, with the hex forms passing the raw
 * digest on to hexEncode().
 */
#include "platform/crypto/Digest.h"

#include <openssl/evp.h>

#include "platform/crypto/CryptoError.h"
#include "platform/crypto/Encoding.h"

namespace platform {

namespace {

std::vector<uint8_t> digest(const EVP_MD* md, const void* data, size_t size) {
    // Sized for the longest digest OpenSSL has, then cut to the length reported: 16 bytes for MD5,
    // 32 for SHA-256.
    std::vector<uint8_t> out(EVP_MAX_MD_SIZE);
    unsigned int len = 0;
    if (!md || EVP_Digest(data, size, out.data(), &len, md, nullptr) != 1)
        throw CryptoError("Digest computation failed");
    out.resize(len);
    return out;
}

}  // namespace

std::vector<uint8_t> md5(std::span<const uint8_t> bytes) { return digest(EVP_md5(), bytes.data(), bytes.size()); }
std::vector<uint8_t> md5(std::string_view bytes) { return digest(EVP_md5(), bytes.data(), bytes.size()); }
std::vector<uint8_t> sha256(std::span<const uint8_t> bytes) {
    return digest(EVP_sha256(), bytes.data(), bytes.size());
}
std::vector<uint8_t> sha256(std::string_view bytes) { return digest(EVP_sha256(), bytes.data(), bytes.size()); }

// Twice as long as the raw digest: 32 characters here, 64 for SHA-256.
std::string md5Hex(std::string_view bytes) { return hexEncode(md5(bytes)); }
std::string sha256Hex(std::string_view bytes) { return hexEncode(sha256(bytes)); }

}  // namespace platform

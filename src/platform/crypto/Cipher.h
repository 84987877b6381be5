#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/crypto/CryptoError.h"

namespace platform {

// Block ciphers in ECB mode (no initialisation vector: equal input under an
// equal key gives equal output, which the stored-password check and the kiosk
// protocol rely on). PKCS#5 padding by default; with Padding::None the input
// must be whole blocks. Every failure (a key of the wrong length, input that
// is not whole blocks, bad padding on decryption, an unavailable cipher)
// throws CryptoError.
enum class Padding { Pkcs5, None };

// AES with a 256-bit key (exactly 32 key bytes), 16-byte blocks.
std::vector<uint8_t> aes256EcbEncrypt(std::span<const uint8_t> key, std::span<const uint8_t> data,
                                      Padding padding = Padding::Pkcs5);
std::vector<uint8_t> aes256EcbDecrypt(std::span<const uint8_t> key, std::span<const uint8_t> data,
                                      Padding padding = Padding::Pkcs5);

// Blowfish with a key of 1 to 56 bytes, 8-byte blocks. OpenSSL 3 keeps
// Blowfish in its legacy provider, which is loaded into a library context of
// its own on first use; when it cannot be loaded these throw CryptoError
// saying so.
std::vector<uint8_t> blowfishEcbEncrypt(std::span<const uint8_t> key, std::span<const uint8_t> data,
                                        Padding padding = Padding::Pkcs5);
std::vector<uint8_t> blowfishEcbDecrypt(std::span<const uint8_t> key, std::span<const uint8_t> data,
                                        Padding padding = Padding::Pkcs5);

// Whether Blowfish can be used (the legacy provider loads).
bool blowfishAvailable();

}  // namespace platform

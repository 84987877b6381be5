#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Bytes from OpenSSL's cryptographically strong generator. Throws
// CryptoError when the generator cannot deliver (it is not seeded).
std::vector<uint8_t> secureRandomBytes(size_t count);

// A random (version 4) UUID in its canonical form: 36 lower-case characters,
// "xxxxxxxx-xxxx-4xxx-Vxxx-xxxxxxxxxxxx" with V one of 8, 9, a, b.
std::string generateUuid();

}  // namespace platform

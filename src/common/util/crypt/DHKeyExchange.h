#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/crypto/BigInteger.h"

namespace common::util::crypt {

// Diffie-Hellman key agreement with the in-store kiosk: generator 5 over a
// prime modulus shared with the kiosk software. The modulus is an installation
// setting (a 512-bit prime as decimal text) with no built-in value: without
// one, making an exchange with the default modulus throws MissingSettingError.
class DHKeyExchange {
public:
    static constexpr uint64_t GENERATOR = 5;
    // Bytes of the strong random source the private exponent is made of.
    static constexpr size_t PRIVATE_EXPONENT_BYTES = 12;
    // The smallest configured modulus taken, in bits: the kiosk's group.
    static constexpr size_t MODULUS_BITS = 512;
    // The largest taken, in bits, and its decimal digits: eight times the
    // kiosk's group, while the primality test of a longer number holds the
    // start for seconds (for minutes at 20,000 digits).
    static constexpr size_t MAX_MODULUS_BITS = 4096;
    static constexpr size_t MAX_MODULUS_DIGITS = 1234;
    static constexpr const char* TAG = "DHKeyExchange";

    // The modulus; none takes the configured one.
    explicit DHKeyExchange(std::optional<platform::BigInteger> p = std::nullopt);

    // Draws a new private exponent a and gives g^a mod p (g none: 5).
    platform::BigInteger getPublicKey(std::optional<platform::BigInteger> g = std::nullopt);

    // The shared key: SHA-256 of the decimal text of B^a mod p (32 bytes).
    // A peer value outside 2 <= B <= p - 2 is refused: none, and a warning.
    // Throws std::logic_error before getPublicKey or after dispose.
    std::optional<std::vector<uint8_t>> getPrivateKey(const platform::BigInteger& externalPublicKey);

    // Releases both numbers; the object is unusable afterwards.
    void dispose();

    // The configured modulus: decimal digits of an odd prime of at least
    // MODULUS_BITS and at most MAX_MODULUS_BITS bits. False (and nothing changed) for other text; none
    // clears it.
    static bool setDefaultModulus(std::optional<std::string_view> decimal);
    // The same checks but the primality test (some milliseconds, at every
    // start), which waits for testDefaultModulus(): false at once for text the
    // other checks refuse. The first exchange and hasDefaultModulus() run the
    // test first; a number found composite is dropped and `onRefused` runs.
    static bool setDefaultModulusUntested(std::string_view decimal, std::function<void()> onRefused);
    // Runs the primality test a modulus set untested still waits for.
    static void testDefaultModulus();
    static bool hasDefaultModulus();

private:
    std::optional<platform::BigInteger> p_;
    std::optional<platform::BigInteger> a_;
};

}  // namespace common::util::crypt

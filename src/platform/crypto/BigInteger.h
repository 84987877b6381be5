#pragma once

#include <compare>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/crypto/CryptoError.h"

struct bignum_st;  // OpenSSL's BIGNUM

namespace platform {

// A non-negative arbitrary-precision integer over OpenSSL's BIGNUM, enough
// for Diffie-Hellman key agreement: parse and print in decimal, hexadecimal
// or big-endian bytes, compare, add and subtract, and modular power.
// Parsing bad text throws CryptoError; so does a subtraction below zero and
// a power with a zero modulus.
class BigInteger {
public:
    BigInteger();  // zero
    explicit BigInteger(uint64_t value);
    BigInteger(const BigInteger& other);
    BigInteger(BigInteger&& other) noexcept;
    BigInteger& operator=(const BigInteger& other);
    BigInteger& operator=(BigInteger&& other) noexcept;
    ~BigInteger();

    // Decimal digits only (no sign, no blanks).
    static BigInteger fromDecimal(std::string_view text);
    // Hexadecimal digits of either case, an optional "0x" in front.
    static BigInteger fromHex(std::string_view text);
    // Big-endian bytes, most significant first.
    static BigInteger fromBytes(std::span<const uint8_t> bytes);
    // A number drawn from the cryptographically strong random source:
    // `byteCount` random bytes read big-endian.
    static BigInteger random(size_t byteCount);

    std::string toDecimal() const;
    std::string toHex() const;  // lower case, no leading zeros ("0" for zero)
    // Big-endian, no leading zero bytes (empty for zero) unless `minSize` asks
    // for left padding.
    std::vector<uint8_t> toBytes(size_t minSize = 0) const;

    bool isZero() const;
    bool isOdd() const;
    size_t bitLength() const;
    // Miller-Rabin with OpenSSL's rounds for the size (error below 2^-128).
    bool isProbablePrime() const;

    // this^exponent mod modulus.
    BigInteger modPow(const BigInteger& exponent, const BigInteger& modulus) const;
    BigInteger operator+(const BigInteger& other) const;
    BigInteger operator-(const BigInteger& other) const;

    std::strong_ordering operator<=>(const BigInteger& other) const;
    bool operator==(const BigInteger& other) const { return (*this <=> other) == 0; }

private:
    ::bignum_st* bn_;
};

}  // namespace platform

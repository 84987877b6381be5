/*
 * Exercises the big integer type through its text, hex and byte forms, its modular power and its
 * plain arithmetic, then the random byte and UUID generators. Most results are checked against
 * fixed answers. The key agreement and random tests have no fixed output, so they compare two
 * results with each other or check length, format and distinctness. Each test builds its own
 * values and shares only the constant prime, so the tests can run in any order.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/crypto/BigInteger.h"
#include "platform/crypto/Digest.h"
#include "platform/crypto/Encoding.h"
#include "platform/crypto/SecureRandom.h"

using namespace platform;

namespace {
// 2^127 - 1, a Mersenne prime.
const char* kM127 = "170141183460469231731687303715884105727";
}  // namespace

TEST(BigInteger, TextAndByteFormsRoundTrip) {
    auto n = BigInteger::fromDecimal(kM127);
    EXPECT_EQ(n.toDecimal(), kM127);
    EXPECT_EQ(n.toHex(), "7fffffffffffffffffffffffffffffff");
    EXPECT_EQ(BigInteger::fromHex("0x7FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"), n);
    // 127 bits leave the top bit of the 16th byte clear, so the first byte is 0x7f and no extra
    // byte is needed.
    EXPECT_EQ(n.bitLength(), 127u);
    auto bytes = n.toBytes();
    EXPECT_EQ(bytes.size(), 16u);
    EXPECT_EQ(bytes[0], 0x7f);
    EXPECT_EQ(BigInteger::fromBytes(bytes), n);
    // Bytes run from most to least significant, and a requested width pads on the left: 258 = 1 *
    // 256 + 2 gives 0, 0, 1, 2.
    EXPECT_EQ(BigInteger(258).toBytes(4), (std::vector<uint8_t>{0, 0, 1, 2}));
    EXPECT_EQ(BigInteger().toDecimal(), "0");
    EXPECT_EQ(BigInteger().toHex(), "0");
    EXPECT_TRUE(BigInteger().toBytes().empty());
    EXPECT_EQ(BigInteger::fromDecimal("000123").toDecimal(), "123");
    EXPECT_EQ(BigInteger(UINT64_MAX).toDecimal(), "18446744073709551615");
}

TEST(BigInteger, RejectsBadText) {
    const char* badDecimal[] = {"", "-5", "12a", " 12", "1.5"};
    for (const char* t : badDecimal) EXPECT_THROW(BigInteger::fromDecimal(t), CryptoError) << t;
    const char* badHex[] = {"", "0x", "xyz", "-ff"};
    for (const char* t : badHex) EXPECT_THROW(BigInteger::fromHex(t), CryptoError) << t;
}

TEST(BigInteger, ModPowKnownValues) {
    // 4^13 = 67108864 = 135027 * 497 + 445.
    EXPECT_EQ(BigInteger(4).modPow(BigInteger(13), BigInteger(497)), BigInteger(445));
    EXPECT_EQ(BigInteger(5).modPow(BigInteger(0), BigInteger(23)), BigInteger(1));
    // Even modulus takes the general path.
    EXPECT_EQ(BigInteger(3).modPow(BigInteger(5), BigInteger(16)), BigInteger(243 % 16));
    // Fermat: a^(p-1) = 1 mod p for the prime p.
    auto p = BigInteger::fromDecimal(kM127);
    auto a = BigInteger::fromDecimal("123456789012345678901234567890");
    EXPECT_EQ(a.modPow(p - BigInteger(1), p), BigInteger(1));
    // A base above the modulus is reduced.
    EXPECT_EQ((p + BigInteger(5)).modPow(BigInteger(2), p), BigInteger(25));
    EXPECT_THROW(a.modPow(BigInteger(2), BigInteger()), CryptoError);
}

TEST(BigInteger, ArithmeticAndOrdering) {
    BigInteger two(2), three(3);
    EXPECT_EQ(two + three, BigInteger(5));
    EXPECT_EQ(three - two, BigInteger(1));
    // Values have no sign, so a difference below zero throws instead of wrapping.
    EXPECT_THROW(two - three, CryptoError);
    EXPECT_LT(two, three);
    EXPECT_GT(BigInteger::fromDecimal(kM127), BigInteger(UINT64_MAX));
    BigInteger copy = three;
    copy = copy + two;
    EXPECT_EQ(three, BigInteger(3));
    EXPECT_EQ(copy, BigInteger(5));
}

TEST(BigInteger, DiffieHellmanSidesAgree) {
    // Both sides of a key agreement over the same group reach one secret.
    auto p = BigInteger::fromDecimal(kM127);
    BigInteger g(5);
    auto a = BigInteger::random(12), b = BigInteger::random(12);
    auto A = g.modPow(a, p), B = g.modPow(b, p);
    // Both sides compute 5^(a*b) mod p, so they agree whichever random exponents were drawn.
    auto s1 = B.modPow(a, p), s2 = A.modPow(b, p);
    EXPECT_EQ(s1, s2);
    EXPECT_EQ(sha256(s1.toDecimal()), sha256(s2.toDecimal()));
}

TEST(SecureRandom, BytesAndUuids) {
    EXPECT_EQ(secureRandomBytes(12).size(), 12u);
    EXPECT_TRUE(secureRandomBytes(0).empty());
    EXPECT_NE(secureRandomBytes(16), secureRandomBytes(16));
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        std::string u = generateUuid();
        ASSERT_EQ(u.size(), 36u);
        for (int pos : {8, 13, 18, 23}) EXPECT_EQ(u[pos], '-') << u;
        EXPECT_EQ(u[14], '4') << u;
        // In a version 4 UUID this digit starts with the bits 10, which leaves only 8, 9, a or b.
        EXPECT_NE(std::string("89ab").find(u[19]), std::string::npos) << u;
        for (char c : u) EXPECT_TRUE(c == '-' || (std::isxdigit(static_cast<unsigned char>(c)) && !std::isupper(c))) << u;
        seen.insert(u);
    }
    EXPECT_EQ(seen.size(), 200u);
}

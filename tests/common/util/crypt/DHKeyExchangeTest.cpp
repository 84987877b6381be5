#include <gtest/gtest.h>

#include <string>

#include "common/util/crypt/DHKeyExchange.h"
#include "common/util/crypt/MissingSettingError.h"
#include "platform/crypto/Digest.h"

using common::util::crypt::DHKeyExchange;
using common::util::crypt::MissingSettingError;
using platform::BigInteger;

namespace {

// A 512-bit prime made with `openssl prime -generate -bits 512` for these tests.
const char* kTestPrime =
    "10379067896794409766381420275515953774772891889562286269566168977025481135950946665135209620602377250212543669719"
    "352501758289868833579936282680424865602817";

class DHKeyExchangeTest : public ::testing::Test {
protected:
    void TearDown() override { DHKeyExchange::setDefaultModulus(std::nullopt); }
    BigInteger p = BigInteger::fromDecimal(kTestPrime);
};

TEST_F(DHKeyExchangeTest, BothSidesAgreeOnTheSharedKey) {
    DHKeyExchange alice(p), bob(p);
    BigInteger a = alice.getPublicKey();
    BigInteger b = bob.getPublicKey();
    EXPECT_LT(a, p);
    auto ka = alice.getPrivateKey(b);
    auto kb = bob.getPrivateKey(a);
    ASSERT_TRUE(ka && kb);
    EXPECT_EQ(ka->size(), 32u);
    EXPECT_EQ(*ka, *kb);
}

TEST_F(DHKeyExchangeTest, SharedKeyIsTheDigestOfTheDecimalSecret) {
    // With the generator 4 our public value is 4^a; the secret for the peer
    // value 16 is 16^a = (4^a)^2 mod p, known without the private exponent.
    DHKeyExchange us(p);
    BigInteger ours = us.getPublicKey(BigInteger(4));
    BigInteger expected = ours.modPow(BigInteger(2), p);
    auto key = us.getPrivateKey(BigInteger(16));
    ASSERT_TRUE(key);
    EXPECT_EQ(*key, platform::sha256(expected.toDecimal()));
}

TEST_F(DHKeyExchangeTest, EachPublicKeyDrawsANewExponent) {
    DHKeyExchange dh(p);
    EXPECT_NE(dh.getPublicKey(), dh.getPublicKey());
}

TEST_F(DHKeyExchangeTest, PeerValuesOutsideTheSafeRangeAreRefused) {
    DHKeyExchange dh(p);
    dh.getPublicKey();
    const BigInteger one(1), two(2);
    for (const BigInteger& bad : {BigInteger(0), one, p - one, p, p + one})
        EXPECT_EQ(dh.getPrivateKey(bad), std::nullopt) << bad.toDecimal();
    EXPECT_TRUE(dh.getPrivateKey(two));
    EXPECT_TRUE(dh.getPrivateKey(p - two));
}

TEST_F(DHKeyExchangeTest, MisuseIsAProgrammingError) {
    DHKeyExchange dh(p);
    EXPECT_THROW(dh.getPrivateKey(BigInteger(5)), std::logic_error);
    dh.getPublicKey();
    dh.dispose();
    EXPECT_THROW(dh.getPublicKey(), std::logic_error);
    EXPECT_THROW(dh.getPrivateKey(BigInteger(5)), std::logic_error);
}

TEST_F(DHKeyExchangeTest, TheDefaultModulusIsASettingWithoutBuiltInValue) {
    EXPECT_FALSE(DHKeyExchange::hasDefaultModulus());
    EXPECT_THROW(DHKeyExchange{}, MissingSettingError);
    EXPECT_FALSE(DHKeyExchange::setDefaultModulus("12ab"));
    EXPECT_FALSE(DHKeyExchange::setDefaultModulus("3"));
    EXPECT_FALSE(DHKeyExchange::hasDefaultModulus());
    ASSERT_TRUE(DHKeyExchange::setDefaultModulus(kTestPrime));
    DHKeyExchange configured, explicitOne(p);
    BigInteger mine = configured.getPublicKey();
    BigInteger theirs = explicitOne.getPublicKey();
    auto k1 = configured.getPrivateKey(theirs);
    ASSERT_TRUE(k1);
    EXPECT_EQ(k1, explicitOne.getPrivateKey(mine));
}

}  // namespace

/*
 * Performs one side of a Diffie-Hellman key agreement and keeps the default modulus shared by all
 * exchanges. An exchange takes its own copy of the modulus when constructed. getPublicKey must run
 * before getPrivateKey, because it draws the exponent that the peer's value is raised to. The
 * default modulus can be stored ahead of its primality test; testDefaultModulus then settles the
 * matter before the number is used.
 */
#include "common/util/crypt/DHKeyExchange.h"

#include <stdexcept>

#include "common/util/crypt/MissingSettingError.h"
#include "common/util/logging/Log.h"
#include "platform/crypto/Digest.h"

namespace common::util::crypt {

using logging::Log;
using platform::BigInteger;

namespace {

std::optional<BigInteger>& defaultModulus() {
    static std::optional<BigInteger> p;
    return p;
}

// The configured modulus's primality test, when it has not run yet, and
// what to do when the number fails it.
std::optional<std::function<void()>>& untestedModulus() {
    // Holding a value means a test is pending, even when the function inside is empty.
    static std::optional<std::function<void()>> onRefused;
    return onRefused;
}

// The checks that take no time: digits, size, parity. A small, even or
// composite modulus makes the agreed key guessable.
std::optional<BigInteger> plausibleModulus(std::string_view decimal) {
    // Bounded before it is read or tested.
    if (decimal.size() > DHKeyExchange::MAX_MODULUS_DIGITS) return std::nullopt;
    // Text that cannot be read as a number is refused like one of the wrong size, without an
    // exception reaching the caller.
    try {
        BigInteger p = BigInteger::fromDecimal(decimal);
        if (p.bitLength() < DHKeyExchange::MODULUS_BITS || p.bitLength() > DHKeyExchange::MAX_MODULUS_BITS ||
            !p.isOdd())
            return std::nullopt;
        return p;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

DHKeyExchange::DHKeyExchange(std::optional<BigInteger> p) {
    if (p) {
        p_ = std::move(p);
    } else {
        // Must come before the check below, since a failed test removes the modulus.
        testDefaultModulus();
        if (!defaultModulus()) throw MissingSettingError("The key-agreement modulus is not configured");
        p_ = defaultModulus();
    }
}

BigInteger DHKeyExchange::getPublicKey(std::optional<BigInteger> g) {
    if (!p_) throw std::logic_error("DHKeyExchange was disposed");
    // Each call replaces the exponent, so getPrivateKey matches only the public key returned last.
    a_ = BigInteger::random(PRIVATE_EXPONENT_BYTES);
    const BigInteger base = g ? *g : BigInteger(GENERATOR);
    return base.modPow(*a_, *p_);
}

std::optional<std::vector<uint8_t>> DHKeyExchange::getPrivateKey(const BigInteger& externalPublicKey) {
    if (!p_) throw std::logic_error("DHKeyExchange was disposed");
    if (!a_) throw std::logic_error("DHKeyExchange.getPrivateKey called before getPublicKey");
    const BigInteger two(2);
    // The values 0, 1 and p - 1 lead to a result known in advance: for p = 23, a peer value of 22
    // can give only 1 or 22, so 2 to 21 are accepted. A modulus below 4 leaves no such range.
    if (*p_ < BigInteger(4) || externalPublicKey < two || externalPublicKey > *p_ - two) {
        Log::w("Refused a peer public key outside the range 2 to p - 2", TAG);
        return std::nullopt;
    }
    const BigInteger shared = externalPublicKey.modPow(*a_, *p_);
    // The peer must hash the same decimal text, not the raw bytes of the number, to arrive at the
    // same key.
    return platform::sha256(shared.toDecimal());
}

void DHKeyExchange::dispose() {
    p_.reset();
    a_.reset();
}

bool DHKeyExchange::setDefaultModulus(std::optional<std::string_view> decimal) {
    if (!decimal) {
        defaultModulus().reset();
        untestedModulus().reset();
        return true;
    }
    // Refused text leaves the modulus in place, with its test still to come.
    auto p = plausibleModulus(*decimal);
    try {
        if (!p || !p->isProbablePrime()) return false;
    } catch (const std::exception&) {
        return false;
    }
    defaultModulus() = std::move(p);
    // The new modulus has passed its test, so a pending test and its callback belonged to the
    // number just replaced.
    untestedModulus().reset();
    return true;
}

bool DHKeyExchange::setDefaultModulusUntested(std::string_view decimal, std::function<void()> onRefused) {
    auto p = plausibleModulus(decimal);
    if (!p) return false;
    defaultModulus() = std::move(p);
    untestedModulus() = std::move(onRefused);
    return true;
}

void DHKeyExchange::testDefaultModulus() {
    auto& untested = untestedModulus();
    if (!untested) return;
    auto onRefused = std::move(*untested);
    // Moving the function out leaves the optional still holding a value, so it needs this reset.
    // Otherwise the test would run again on the next call.
    untested.reset();
    bool prime = false;
    try {
        // A missing modulus or an exception during the test leaves prime false and is handled as a
        // refusal.
        prime = defaultModulus() && defaultModulus()->isProbablePrime();
    } catch (const std::exception&) {
    }
    if (prime) return;
    // Cleared before the callback runs, so the callback sees no modulus and can set another
    // without losing it here.
    defaultModulus().reset();
    if (onRefused) onRefused();
}

bool DHKeyExchange::hasDefaultModulus() {
    testDefaultModulus();
    return defaultModulus().has_value();
}

}  // namespace common::util::crypt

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

}  // namespace

DHKeyExchange::DHKeyExchange(std::optional<BigInteger> p) {
    if (p) {
        p_ = std::move(p);
    } else {
        if (!defaultModulus()) throw MissingSettingError("The key-agreement modulus is not configured");
        p_ = defaultModulus();
    }
}

BigInteger DHKeyExchange::getPublicKey(std::optional<BigInteger> g) {
    if (!p_) throw std::logic_error("DHKeyExchange was disposed");
    a_ = BigInteger::random(PRIVATE_EXPONENT_BYTES);
    const BigInteger base = g ? *g : BigInteger(GENERATOR);
    return base.modPow(*a_, *p_);
}

std::optional<std::vector<uint8_t>> DHKeyExchange::getPrivateKey(const BigInteger& externalPublicKey) {
    if (!p_) throw std::logic_error("DHKeyExchange was disposed");
    if (!a_) throw std::logic_error("DHKeyExchange.getPrivateKey called before getPublicKey");
    const BigInteger two(2);
    if (*p_ < BigInteger(4) || externalPublicKey < two || externalPublicKey > *p_ - two) {
        Log::w("Refused a peer public key outside the range 2 to p - 2", TAG);
        return std::nullopt;
    }
    const BigInteger shared = externalPublicKey.modPow(*a_, *p_);
    return platform::sha256(shared.toDecimal());
}

void DHKeyExchange::dispose() {
    p_.reset();
    a_.reset();
}

bool DHKeyExchange::setDefaultModulus(std::optional<std::string_view> decimal) {
    if (!decimal) {
        defaultModulus().reset();
        return true;
    }
    // Bounded before it is read or tested.
    if (decimal->size() > MAX_MODULUS_DIGITS) return false;
    try {
        BigInteger p = BigInteger::fromDecimal(*decimal);
        // A small, even or composite modulus makes the agreed key guessable.
        if (p.bitLength() < MODULUS_BITS || p.bitLength() > MAX_MODULUS_BITS || !p.isOdd() || !p.isProbablePrime())
            return false;
        defaultModulus() = std::move(p);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool DHKeyExchange::hasDefaultModulus() { return defaultModulus().has_value(); }

}  // namespace common::util::crypt

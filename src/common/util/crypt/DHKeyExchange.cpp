#include "common/util/crypt/DHKeyExchange.h"

#include <future>
#include <memory>
#include <stdexcept>

#include "common/util/crypt/MissingSettingError.h"
#include "common/util/logging/Log.h"
#include "platform/core/BackgroundWork.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/WorkerThread.h"
#include "platform/crypto/Digest.h"

namespace common::util::crypt {

using logging::Log;
using platform::BigInteger;

namespace {

std::optional<BigInteger>& defaultModulus() {
    static std::optional<BigInteger> p;
    return p;
}

// A primality test of the default modulus under way on its own thread.
struct ModulusTest {
    std::shared_future<bool> prime;
    std::function<void()> onRefused;
};
std::optional<ModulusTest>& modulusTest() {
    static std::optional<ModulusTest> test;
    return test;
}
uint64_t& modulusGeneration() {
    static uint64_t generation = 0;
    return generation;
}

// Takes the test's outcome: keeps the modulus or drops it with its line.
void settleModulusTest() {
    auto& test = modulusTest();
    if (!test) return;
    const bool prime = test->prime.get();
    auto onRefused = std::move(test->onRefused);
    test.reset();
    if (prime) return;
    defaultModulus().reset();
    if (onRefused) onRefused();
}

// The checks that take no time: digits, size, parity.
std::optional<BigInteger> plausibleModulus(std::string_view decimal) {
    // Bounded before it is read or tested.
    if (decimal.size() > DHKeyExchange::MAX_MODULUS_DIGITS) return std::nullopt;
    try {
        BigInteger p = BigInteger::fromDecimal(decimal);
        // A small, even or composite modulus makes the agreed key guessable.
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
        settleModulusTest();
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
    ++modulusGeneration();
    modulusTest().reset();
    if (!decimal) {
        defaultModulus().reset();
        return true;
    }
    auto p = plausibleModulus(*decimal);
    try {
        if (!p || !p->isProbablePrime()) return false;
    } catch (const std::exception&) {
        return false;
    }
    defaultModulus() = std::move(p);
    return true;
}

bool DHKeyExchange::setDefaultModulusTestedApart(std::string_view decimal, std::function<void()> onRefused) {
    const uint64_t generation = ++modulusGeneration();
    modulusTest().reset();
    auto p = plausibleModulus(decimal);
    if (!p) return false;
    auto outcome = std::make_shared<std::promise<bool>>();
    auto prime = outcome->get_future().share();
    // The background thread tests a copy of its own; the outcome is taken on
    // the loop, where the modulus is read.
    platform::backgroundWorker().push([candidate = *p, outcome, generation] {
        bool isPrime = false;
        try {
            isPrime = candidate.isProbablePrime();
        } catch (const std::exception&) {
        }
        outcome->set_value(isPrime);
        platform::FrameLoop::main().post([generation] {
            if (modulusGeneration() == generation) settleModulusTest();
        });
    });
    defaultModulus() = std::move(p);
    modulusTest() = ModulusTest{std::move(prime), std::move(onRefused)};
    return true;
}

bool DHKeyExchange::hasDefaultModulus() {
    settleModulusTest();
    return defaultModulus().has_value();
}

}  // namespace common::util::crypt

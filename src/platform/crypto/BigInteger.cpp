/*
 * Wraps OpenSSL's BIGNUM in a value type that owns its number and turns failing OpenSSL calls into
 * CryptoError. The parsers, the random maker and the arithmetic each fill a fresh object and leave
 * their inputs alone. Values stay non-negative, since the parsers accept no sign and subtraction
 * refuses to go below zero. A moved-from object holds a null pointer and may only be destroyed or
 * assigned to.
 */
#include "platform/crypto/BigInteger.h"

#include <openssl/bn.h>
#include <openssl/crypto.h>
#include <openssl/err.h>

#include <memory>
#include <utility>

#include "platform/crypto/SecureRandom.h"

namespace platform {

namespace {

struct CtxDeleter {
    void operator()(BN_CTX* c) const { BN_CTX_free(c); }
};

BIGNUM* newBn() {
    BIGNUM* bn = BN_new();
    if (!bn) throw CryptoError("Out of memory for a big integer");
    return bn;
}

// Empty text fails, so the parsers reject it. The cast keeps bytes from 0x80 up non-negative where
// char is signed.
bool allOf(std::string_view text, int (*pred)(int)) {
    if (text.empty()) return false;
    for (char c : text)
        if (!pred(static_cast<unsigned char>(c))) return false;
    return true;
}

int isDecDigit(int c) { return c >= '0' && c <= '9'; }
int isHexDigit(int c) { return isDecDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Takes ownership of a string OpenSSL allocated, which has to go back through OPENSSL_free.
std::string takeString(char* s) {
    if (!s) throw CryptoError("Out of memory printing a big integer");
    std::string out(s);
    OPENSSL_free(s);
    return out;
}

}  // namespace

BigInteger::BigInteger() : bn_(newBn()) {}

BigInteger::BigInteger(uint64_t value) : bn_(newBn()) {
    uint8_t bytes[8];
    // Most significant byte first, as BN_bin2bn reads them: 258 becomes six zero bytes, then 1 and
    // 2.
    for (int i = 0; i < 8; ++i) bytes[i] = uint8_t(value >> (56 - 8 * i));
    if (!BN_bin2bn(bytes, 8, bn_)) throw CryptoError("Cannot make a big integer");
}

BigInteger::BigInteger(const BigInteger& other) : bn_(BN_dup(other.bn_)) {
    if (!bn_) throw CryptoError("Out of memory for a big integer");
}

BigInteger::BigInteger(BigInteger&& other) noexcept : bn_(std::exchange(other.bn_, nullptr)) {}

BigInteger& BigInteger::operator=(const BigInteger& other) {
    if (this != &other) {
        // The copy is made before anything changes, so a throw leaves this object as it was; the
        // old number is freed with `copy`.
        BigInteger copy(other);
        std::swap(bn_, copy.bn_);
    }
    return *this;
}

BigInteger& BigInteger::operator=(BigInteger&& other) noexcept {
    std::swap(bn_, other.bn_);
    return *this;
}

BigInteger::~BigInteger() {
    // Wipes the digits before freeing them, as the number may be a secret exponent. Null after a
    // move.
    if (bn_) BN_clear_free(bn_);
}

BigInteger BigInteger::fromDecimal(std::string_view text) {
    // BN_dec2bn would take a leading minus and stop quietly at the first non-digit, so the whole
    // text is checked first.
    if (!allOf(text, isDecDigit)) throw CryptoError("Invalid decimal number text");
    std::string s(text);
    BigInteger out;
    if (!BN_dec2bn(&out.bn_, s.c_str())) throw CryptoError("Invalid decimal number text");
    return out;
}

BigInteger BigInteger::fromHex(std::string_view text) {
    // A bare "0x" keeps its prefix and then fails on the 'x'; "0x1F" becomes "1F", which is 31.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text.remove_prefix(2);
    if (!allOf(text, isHexDigit)) throw CryptoError("Invalid hexadecimal number text");
    std::string s(text);
    BigInteger out;
    if (!BN_hex2bn(&out.bn_, s.c_str())) throw CryptoError("Invalid hexadecimal number text");
    return out;
}

BigInteger BigInteger::fromBytes(std::span<const uint8_t> bytes) {
    BigInteger out;
    if (!BN_bin2bn(bytes.data(), static_cast<int>(bytes.size()), out.bn_))
        throw CryptoError("Cannot make a big integer");
    return out;
}

// Leading bytes may come out zero, so 32 bytes give a number of at most 256 bits, not exactly 256.
BigInteger BigInteger::random(size_t byteCount) { return fromBytes(secureRandomBytes(byteCount)); }

std::string BigInteger::toDecimal() const { return takeString(BN_bn2dec(bn_)); }

std::string BigInteger::toHex() const {
    std::string s = takeString(BN_bn2hex(bn_));
    // BN_bn2hex prints whole bytes in upper case: 2748 comes as "0ABC" and leaves as "abc".
    size_t nz = s.find_first_not_of('0');
    s = nz == std::string::npos ? "0" : s.substr(nz);
    for (char& c : s)
        if (c >= 'A' && c <= 'F') c = char(c - 'A' + 'a');
    return s;
}

std::vector<uint8_t> BigInteger::toBytes(size_t minSize) const {
    size_t n = static_cast<size_t>(BN_num_bytes(bn_));
    // `minSize` pads but never cuts: 0x1234 with 4 gives 00 00 12 34, with 1 still 12 34.
    size_t size = std::max(n, minSize);
    std::vector<uint8_t> out(size);
    if (BN_bn2binpad(bn_, out.data(), static_cast<int>(size)) < 0) throw CryptoError("Cannot write a big integer");
    return out;
}

bool BigInteger::isZero() const { return BN_is_zero(bn_); }

bool BigInteger::isOdd() const { return BN_is_odd(bn_); }

bool BigInteger::isProbablePrime() const {
    std::unique_ptr<BN_CTX, CtxDeleter> ctx(BN_CTX_new());
    if (!ctx) throw CryptoError("Out of memory for a big-integer context");
    // 1 means probably prime, 0 composite, and a negative value an error, which must not pass for
    // "composite".
    const int r = BN_check_prime(bn_, ctx.get(), nullptr);
    if (r < 0) throw CryptoError("Primality test failed");
    return r == 1;
}

size_t BigInteger::bitLength() const { return static_cast<size_t>(BN_num_bits(bn_)); }

BigInteger BigInteger::modPow(const BigInteger& exponent, const BigInteger& modulus) const {
    if (modulus.isZero()) throw CryptoError("Modular power with a zero modulus");
    std::unique_ptr<BN_CTX, CtxDeleter> ctx(BN_CTX_new());
    if (!ctx) throw CryptoError("Out of memory for a big-integer context");
    BigInteger out, base;
    if (!BN_nnmod(base.bn_, bn_, modulus.bn_, ctx.get())) throw CryptoError("Modular reduction failed");
    // The exponent is secret in key agreement: use the constant-time path.
    BIGNUM* e = BN_dup(exponent.bn_);
    if (!e) throw CryptoError("Out of memory for a big integer");
    int ok;
    if (BN_is_odd(modulus.bn_)) {
        // Set on the copy, so the caller's exponent keeps its own flags. Montgomery multiplication
        // works only with an odd modulus, hence the branch.
        BN_set_flags(e, BN_FLG_CONSTTIME);
        ok = BN_mod_exp_mont_consttime(out.bn_, base.bn_, e, modulus.bn_, ctx.get(), nullptr);
    } else {
        ok = BN_mod_exp(out.bn_, base.bn_, e, modulus.bn_, ctx.get());  // no constant-time form
    }
    // Wiped and freed before `ok` is looked at, so the throw below leaves no copy of the exponent
    // behind.
    BN_clear_free(e);
    if (!ok) {
        ERR_clear_error();
        throw CryptoError("Modular power failed");
    }
    return out;
}

BigInteger BigInteger::operator+(const BigInteger& other) const {
    BigInteger out;
    if (!BN_add(out.bn_, bn_, other.bn_)) throw CryptoError("Big-integer addition failed");
    return out;
}

BigInteger BigInteger::operator-(const BigInteger& other) const {
    // 5 - 7 throws here; BN_sub alone would give -2 and break the non-negative rule.
    if (*this < other) throw CryptoError("Big-integer subtraction below zero");
    BigInteger out;
    if (!BN_sub(out.bn_, bn_, other.bn_)) throw CryptoError("Big-integer subtraction failed");
    return out;
}

std::strong_ordering BigInteger::operator<=>(const BigInteger& other) const {
    int c = BN_cmp(bn_, other.bn_);
    return c < 0 ? std::strong_ordering::less : c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
}

}  // namespace platform

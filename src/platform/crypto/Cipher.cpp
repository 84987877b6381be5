/*
 * Encrypts and decrypts whole buffers through OpenSSL's EVP interface. The encrypt and decrypt
 * functions check the key length first, then hand the cipher, its name for messages and the
 * direction to run(), which does the work. AES comes from the default library context, while
 * Blowfish is held by a singleton that tries once to load it and keeps the outcome for the life of
 * the process.
 */
#include "platform/crypto/Cipher.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <memory>
#include <mutex>
#include <string>

namespace platform {

namespace {

struct CipherCtxDeleter {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

// Reports the oldest queued error and empties the queue, so leftovers cannot turn up in the
// message of a later failure.
std::string opensslError() {
    unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (!code) return "unknown error";
    char buf[256];
    ERR_error_string_n(code, buf, sizeof buf);
    return buf;
}

// Blowfish lives in the legacy provider. It is loaded into a library context
// of its own so the default context that TLS and the other ciphers use stays
// as it is.
class LegacyCiphers {
public:
    static LegacyCiphers& instance() {
        static LegacyCiphers lc;
        return lc;
    }
    const EVP_CIPHER* blowfishEcb() {
        if (!bf_) throw CryptoError(error_);
        return bf_;
    }
    bool available() const { return bf_ != nullptr; }

private:
    // Each step runs only if the one before it worked, so a null `bf_` stands for a failure at any
    // of them. Throwing is left to blowfishEcb(), which lets available() answer without an
    // exception.
    LegacyCiphers() {
        ctx_ = OSSL_LIB_CTX_new();
        if (ctx_) legacy_ = OSSL_PROVIDER_load(ctx_, "legacy");
        if (legacy_) bf_ = EVP_CIPHER_fetch(ctx_, "BF-ECB", nullptr);
        if (!bf_)
            error_ = "Blowfish is not available: the OpenSSL legacy provider could not be loaded (" +
                     opensslError() + ")";
    }
    // Reverse order of creation: the cipher comes from the provider, and the provider lives in the
    // context.
    ~LegacyCiphers() {
        EVP_CIPHER_free(bf_);
        if (legacy_) OSSL_PROVIDER_unload(legacy_);
        OSSL_LIB_CTX_free(ctx_);
    }
    OSSL_LIB_CTX* ctx_ = nullptr;
    OSSL_PROVIDER* legacy_ = nullptr;
    EVP_CIPHER* bf_ = nullptr;
    std::string error_;
};

std::vector<uint8_t> run(const EVP_CIPHER* cipher, const char* name, std::span<const uint8_t> key,
                         std::span<const uint8_t> data, Padding padding, bool encrypt) {
    const int block = EVP_CIPHER_get_block_size(cipher);
    if (padding == Padding::None && data.size() % block != 0)
        throw CryptoError(std::string(name) + ": input is not a whole number of blocks");
    if (!encrypt && data.size() % block != 0)
        throw CryptoError(std::string(name) + ": encrypted data is not a whole number of blocks");
    std::unique_ptr<EVP_CIPHER_CTX, CipherCtxDeleter> ctx(EVP_CIPHER_CTX_new());
    if (!ctx) throw CryptoError("Out of memory for a cipher context");
    const int enc = encrypt ? 1 : 0;
    // The cipher is chosen first and the key given last, because the length has to be set before
    // the key is read: Blowfish would otherwise take its default of 16 bytes. ECB needs no IV.
    if (EVP_CipherInit_ex2(ctx.get(), cipher, nullptr, nullptr, enc, nullptr) != 1 ||
        EVP_CIPHER_CTX_set_key_length(ctx.get(), static_cast<int>(key.size())) != 1 ||
        EVP_CipherInit_ex2(ctx.get(), nullptr, key.data(), nullptr, enc, nullptr) != 1)
        throw CryptoError(std::string(name) + ": cannot set up the cipher (" + opensslError() + ")");
    EVP_CIPHER_CTX_set_padding(ctx.get(), padding == Padding::Pkcs5 ? 1 : 0);
    // Room for one block more, as PKCS#5 always adds 1 to `block` bytes: under AES, 16 bytes
    // become 32, and so do 20.
    std::vector<uint8_t> out(data.size() + block);
    int len1 = 0, len2 = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &len1, data.data(), static_cast<int>(data.size())) != 1)
        throw CryptoError(std::string(name) + ": cipher failed (" + opensslError() + ")");
    // When padding is removed, the last block is held back until here: 32 AES bytes that hold 20
    // give 16 from the update and 4 from this call. With Padding::None there is no padding to
    // check, so a wrong key yields meaningless bytes and no error.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + len1, &len2) != 1) {
        ERR_clear_error();
        throw CryptoError(std::string(name) + (encrypt ? ": encryption failed" : ": bad padding or wrong key"));
    }
    out.resize(len1 + len2);
    return out;
}

void checkAesKey(std::span<const uint8_t> key) {
    if (key.size() != 32) throw CryptoError("AES-256 needs a key of 32 bytes, got " + std::to_string(key.size()));
}

void checkBlowfishKey(std::span<const uint8_t> key) {
    if (key.empty() || key.size() > 56)
        throw CryptoError("Blowfish needs a key of 1 to 56 bytes, got " + std::to_string(key.size()));
}

}  // namespace

std::vector<uint8_t> aes256EcbEncrypt(std::span<const uint8_t> key, std::span<const uint8_t> data, Padding p) {
    checkAesKey(key);
    return run(EVP_aes_256_ecb(), "AES-256-ECB", key, data, p, true);
}

std::vector<uint8_t> aes256EcbDecrypt(std::span<const uint8_t> key, std::span<const uint8_t> data, Padding p) {
    checkAesKey(key);
    return run(EVP_aes_256_ecb(), "AES-256-ECB", key, data, p, false);
}

std::vector<uint8_t> blowfishEcbEncrypt(std::span<const uint8_t> key, std::span<const uint8_t> data, Padding p) {
    // Checked before the singleton is touched, so a bad key length is reported even where Blowfish
    // cannot be loaded.
    checkBlowfishKey(key);
    return run(LegacyCiphers::instance().blowfishEcb(), "Blowfish-ECB", key, data, p, true);
}

std::vector<uint8_t> blowfishEcbDecrypt(std::span<const uint8_t> key, std::span<const uint8_t> data, Padding p) {
    checkBlowfishKey(key);
    return run(LegacyCiphers::instance().blowfishEcb(), "Blowfish-ECB", key, data, p, false);
}

bool blowfishAvailable() { return LegacyCiphers::instance().available(); }

}  // namespace platform

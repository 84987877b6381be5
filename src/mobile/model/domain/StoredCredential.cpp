#include "mobile/model/domain/StoredCredential.h"

#include <sys/stat.h>

#include <array>
#include <fstream>
#include <vector>

#include "common/util/logging/Log.h"
#include "platform/crypto/Cipher.h"
#include "platform/crypto/Encoding.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/io/FileIO.h"
#include "platform/io/Folders.h"

namespace mobile::model::domain {

using common::util::logging::Log;
using Bytes = std::vector<uint8_t>;

namespace {

constexpr size_t KEY_SIZE = 32;
constexpr size_t BLOCK = 16;

struct KeyState {
    std::optional<std::filesystem::path> file;
    std::optional<Bytes> key;
};

KeyState& state() {
    static KeyState s;
    return s;
}

std::filesystem::path keyFile() {
    return state().file ? *state().file : platform::Folders::storage() / StoredCredential::KEY_FILE_NAME;
}

std::optional<Bytes> readKey(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    Bytes key((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (key.size() != KEY_SIZE) return std::nullopt;
    return key;
}

std::optional<Bytes> createKey(const std::filesystem::path& file) {
    Bytes key = platform::secureRandomBytes(KEY_SIZE);
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (!platform::writeFileAtomically(file, std::string_view(reinterpret_cast<const char*>(key.data()), key.size())))
        return std::nullopt;
    ::chmod(file.c_str(), S_IRUSR | S_IWUSR);
    return key;
}

// The installation's key, read or made on first use; none when neither works.
const std::optional<Bytes>& installationKey() {
    auto& s = state();
    if (!s.key) {
        const auto file = keyFile();
        s.key = std::filesystem::exists(file) ? readKey(file) : createKey(file);
        if (!s.key) Log::e("The credential key cannot be read or made", StoredCredential::TAG);
    }
    return s.key;
}

// Counter mode from the block cipher: the nonce block, counted up per block,
// enciphered gives the key stream.
Bytes applyKeyStream(const Bytes& key, const uint8_t* nonce, const uint8_t* data, size_t size) {
    Bytes out(size);
    std::array<uint8_t, BLOCK> counter;
    std::copy(nonce, nonce + BLOCK, counter.begin());
    for (size_t offset = 0; offset < size; offset += BLOCK) {
        const Bytes stream = platform::aes256EcbEncrypt(key, counter, platform::Padding::None);
        for (size_t i = 0; i < BLOCK && offset + i < size; ++i) out[offset + i] = data[offset + i] ^ stream[i];
        for (size_t i = BLOCK; i-- > 0;)
            if (++counter[i] != 0) break;
    }
    return out;
}

}  // namespace

std::string StoredCredential::protect(std::string_view plain) {
    if (plain.empty()) return "";
    const auto& key = installationKey();
    if (!key) {
        Log::e("A credential was not stored: no key", TAG);
        return "";
    }
    try {
        Bytes stored = platform::secureRandomBytes(BLOCK);
        const Bytes cipher =
            applyKeyStream(*key, stored.data(), reinterpret_cast<const uint8_t*>(plain.data()), plain.size());
        stored.insert(stored.end(), cipher.begin(), cipher.end());
        return PREFIX + platform::base64Encode(stored);
    } catch (const std::exception&) {
        Log::e("A credential could not be protected", TAG);
        return "";
    }
}

std::string StoredCredential::reveal(std::string_view stored) {
    const std::string_view prefix = PREFIX;
    if (stored.substr(0, prefix.size()) != prefix) return std::string(stored);
    const auto& key = installationKey();
    if (!key) return "";
    try {
        const Bytes bytes = platform::base64Decode(stored.substr(prefix.size()));
        if (bytes.size() < BLOCK) throw std::runtime_error("short");
        const Bytes plain = applyKeyStream(*key, bytes.data(), bytes.data() + BLOCK, bytes.size() - BLOCK);
        return std::string(plain.begin(), plain.end());
    } catch (const std::exception&) {
        Log::w("A stored credential could not be read; it is dropped", TAG);
        return "";
    }
}

void StoredCredential::setKeyFile(std::optional<std::filesystem::path> file) {
    state().file = std::move(file);
    state().key.reset();
}

}  // namespace mobile::model::domain

#include "mobile/model/domain/StoredCredential.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <set>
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
    std::optional<StoredCredential::KeyKeeper> keeper;
    std::optional<Bytes> key;
    // The key was made in this run where none was found: what was protected
    // before it was under a key that is gone. The texts protected since read.
    bool madeAnew = false;
    std::set<std::string> protectedSince;
    bool lost = false;
};

KeyState& state() {
    static KeyState s;
    return s;
}

std::filesystem::path keyFile() {
    return state().file ? *state().file : platform::Folders::storage() / StoredCredential::KEY_FILE_NAME;
}

// What stands at a path, as the key's lines name it.
const char* kindOf(mode_t mode) {
    if (S_ISLNK(mode)) return "a link";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "a file";
}

bool refused(const std::string& what, const std::string& why) {
    Log::e("The credential key's " + what + " " + why + "; the key is not used", StoredCredential::TAG);
    return false;
}

// Readable by the user alone: the key file 0600 and its folder 0700, both
// the user's own. Wider modes are narrowed (with a warning); a file or folder
// of another user, or one whose mode cannot be narrowed, is refused, and so
// is anything else in the key's place (named for what it is). A folder that
// is a link of the user's (a storage folder kept on another disk) is
// followed, and the folder it names checked.
bool keptPrivate(const std::filesystem::path& path, bool folder) {
    const std::string what = folder ? "folder" : "key file";
    const mode_t mode = folder ? S_IRWXU : S_IRUSR | S_IWUSR;
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return false;
    if (folder && S_ISLNK(info.st_mode)) {
        if (info.st_uid != ::geteuid()) return refused(what, "is a link that is not the user's own");
        if (::stat(path.c_str(), &info) != 0) return refused(what, "is a link to nothing");
    }
    const bool kind = folder ? S_ISDIR(info.st_mode) : S_ISREG(info.st_mode);
    if (!kind) return refused(what, std::string("is ") + kindOf(info.st_mode) + (folder ? ", not a folder" : ", not a file"));
    if (info.st_uid != ::geteuid()) return refused(what, "is not the user's own");
    if ((info.st_mode & 0777) == mode) return true;
    if (::chmod(path.c_str(), mode) != 0) return refused(what, "cannot be made private");
    Log::w("The credential key's " + what + " was open to others; it is now readable by the user alone",
           StoredCredential::TAG);
    return true;
}

// The key's folder, made readable by the user alone when it is not there yet.
bool privateFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(folder, ec))) {
        if (folder.has_parent_path()) std::filesystem::create_directories(folder.parent_path(), ec);
        ::mkdir(folder.c_str(), S_IRWXU);
    }
    return keptPrivate(folder, true);
}

// Whether anything stands in the key file's place (a link to nothing too).
bool taken(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(file, ec));
}

bool keyFileIsPrivate(const std::filesystem::path& file) {
    return keptPrivate(file.parent_path(), true) && keptPrivate(file, false);
}

std::optional<Bytes> readKey(const std::filesystem::path& file) {
    if (!keyFileIsPrivate(file)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    Bytes key((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (key.size() != KEY_SIZE) return std::nullopt;
    return key;
}

// A new key in a new file, 0600 from the start in a folder that is 0700.
std::optional<Bytes> createKey(const std::filesystem::path& file) {
    Bytes key = platform::secureRandomBytes(KEY_SIZE);
    state().madeAnew = true;
    if (!privateFolder(file.parent_path())) return std::nullopt;
    platform::AtomicFile out(file, S_IRUSR | S_IWUSR);
    if (!out.open() || !out.write(std::string_view(reinterpret_cast<const char*>(key.data()), key.size())) ||
        !out.commit())
        return std::nullopt;
    if (!keptPrivate(file, false)) return std::nullopt;
    return key;
}

std::optional<Bytes> fileKey(const std::filesystem::path& file) {
    return taken(file) ? readKey(file) : createKey(file);
}

// The key from the secret store: the one it keeps, else the file's moved
// into it, else a new one; the file's way when the store keeps nothing.
std::optional<Bytes> keeperKey(const StoredCredential::KeyKeeper& keeper, const std::filesystem::path& file) {
    // The storage folder holds what the key protects: private here too.
    if (!privateFolder(file.parent_path())) return std::nullopt;
    if (auto kept = keeper.lookup()) {
        try {
            Bytes key = platform::base64Decode(*kept);
            if (key.size() == KEY_SIZE) return key;
        } catch (const std::exception&) {
        }
        Log::e("The credential key in the secret store is malformed", StoredCredential::TAG);
        return std::nullopt;
    }
    const bool hadFile = taken(file);
    std::optional<Bytes> key = hadFile ? readKey(file) : platform::secureRandomBytes(KEY_SIZE);
    if (!hadFile) state().madeAnew = true;
    if (!key) return std::nullopt;
    if (!keeper.store(platform::base64Encode(*key))) {
        Log::w("The secret store keeps no credential key; it stays in the storage folder", StoredCredential::TAG);
        return hadFile ? key : createKey(file);
    }
    if (hadFile) {
        std::error_code ec;
        std::filesystem::remove(file, ec);
        Log::i("The credential key moved into the secret store", StoredCredential::TAG);
    }
    return key;
}

// The installation's key, read or made on first use; none when neither works.
const std::optional<Bytes>& installationKey() {
    auto& s = state();
    if (!s.key) {
        const auto file = keyFile();
        s.key = s.keeper ? keeperKey(*s.keeper, file) : fileKey(file);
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
        std::string text = PREFIX + platform::base64Encode(stored);
        if (state().madeAnew) state().protectedSince.insert(text);
        return text;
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
    auto& s = state();
    if (s.madeAnew && !s.protectedSince.count(std::string(stored))) {
        // Counter mode would give other bytes rather than fail: said here.
        if (!s.lost)
            Log::w("Stored credentials could not be read: they were protected under a credential key that is gone "
                   "(none was found and a new one was made); they are dropped",
                   TAG);
        s.lost = true;
        return "";
    }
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

bool StoredCredential::checkKey() { return installationKey().has_value(); }

bool StoredCredential::droppedUnderALostKey() { return state().lost; }

namespace {
void forgetKey() {
    auto& s = state();
    s.key.reset();
    s.madeAnew = false;
    s.protectedSince.clear();
    s.lost = false;
}
}  // namespace

void StoredCredential::setKeyKeeper(std::optional<KeyKeeper> keeper) {
    state().keeper = std::move(keeper);
    forgetKey();
}

void StoredCredential::setKeyFile(std::optional<std::filesystem::path> file) {
    state().file = std::move(file);
    forgetKey();
}

}  // namespace mobile::model::domain

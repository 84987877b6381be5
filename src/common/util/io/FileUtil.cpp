#include "common/util/io/FileUtil.h"

#include <map>

#include "common/util/io/FileAsyncOp.h"
#include "platform/core/FrameLoop.h"
#include "platform/io/FileIO.h"
#include "platform/io/Folders.h"

namespace common::util::io {

namespace fs = std::filesystem;

namespace {

struct State {
    std::map<uint64_t, FileAsyncOp> pending;
    uint64_t nextId = 1;
};

State& fileState() {
    static State s;
    return s;
}

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> percentDecode(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%') {
            if (i + 2 >= s.size()) return std::nullopt;
            int hi = hexValue(s[i + 1]);
            int lo = hexValue(s[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            out.push_back(static_cast<char>(hi * 16 + lo));
            i += 2;
        } else {
            out.push_back(s[i]);
        }
    }
    if (out.find('\0') != std::string::npos) return std::nullopt;
    return out;
}

std::string percentEncodePath(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~' || c == ':' || c == '@' ||
            c == '!' || c == '$' || c == '&' || c == '\'' || c == '(' || c == ')' || c == '*' || c == '+' ||
            c == ',' || c == ';' || c == '=') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

fs::path normalAbsolute(const fs::path& p) {
    std::error_code ec;
    fs::path abs = p.is_absolute() ? p : fs::absolute(p, ec);
    if (ec) abs = p;
    return abs.lexically_normal();
}

bool isWithin(const fs::path& path, const fs::path& dir) {
    fs::path p = normalAbsolute(path);
    fs::path d = normalAbsolute(dir);
    auto pi = p.begin();
    for (auto di = d.begin(); di != d.end(); ++di, ++pi) {
        if (di->empty()) continue;  // trailing separator
        if (pi == p.end() || *pi != *di) return false;
    }
    return true;
}

bool isDirectory(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

bool pathExists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec)) || fs::exists(p, ec);
}

std::optional<std::string> readAll(const fs::path& file) {
    if (file.empty() || isDirectory(file)) return std::nullopt;
    return platform::readWholeFile(file);
}

std::string stripBom(std::string s) {
    if (s.size() >= 3 && static_cast<unsigned char>(s[0]) == 0xEF && static_cast<unsigned char>(s[1]) == 0xBB &&
        static_cast<unsigned char>(s[2]) == 0xBF)
        s.erase(0, 3);
    return s;
}

bool atomicWrite(const fs::path& file, std::span<const uint8_t> bytes) {
    if (file.empty() || isDirectory(file) || FileUtil::isInApplicationDirectory(file)) return false;
    return platform::writeFileAtomically(
        file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

uint64_t registerOp(FileAsyncOp op) {
    State& s = fileState();
    uint64_t id = s.nextId++;
    s.pending.emplace(id, std::move(op));
    return id;
}

void completeOp(uint64_t id, bool success, std::optional<std::string> content = std::nullopt) {
    State& s = fileState();
    auto it = s.pending.find(id);
    if (it == s.pending.end()) return;
    FileAsyncOp op = std::move(it->second);
    s.pending.erase(it);
    op.complete(success, std::move(content));
}

bool removeAll(const fs::path& file) {
    std::error_code ec;
    fs::remove_all(file, ec);
    return !ec;
}

}  // namespace

void FileUtil::setApplicationDirectory(fs::path dir) {
    platform::Folders::set(platform::Folders::Kind::Application, normalAbsolute(dir));
}

fs::path FileUtil::applicationDirectory() { return normalAbsolute(platform::Folders::application()); }

bool FileUtil::isInApplicationDirectory(const fs::path& path) {
    if (path.empty()) return false;
    return isWithin(path, applicationDirectory());
}

std::string FileUtil::resolveUrl(std::string_view url) {
    if (!startsWith(url, "app")) return std::string(url);
    auto native = urlToNativePath(url);
    if (!native) return std::string(url);
    auto fileUrl = nativePathToUrl(*native);
    return fileUrl ? *fileUrl : std::string(url);
}

bool FileUtil::fileAtUrlExists(std::string_view url) {
    auto native = urlToNativePath(url);
    return native && pathExists(*native);
}

bool FileUtil::fileAtNativePathExists(const fs::path& nativePath) { return !nativePath.empty() && pathExists(nativePath); }

std::optional<fs::path> FileUtil::urlToNativePath(std::string_view url) {
    if (url.empty()) return std::nullopt;
    if (startsWith(url, "app:")) {
        std::string_view rest = url.substr(4);
        auto decoded = percentDecode(rest);
        if (!decoded) return std::nullopt;
        std::string rel = *decoded;
        while (!rel.empty() && rel.front() == '/') rel.erase(0, 1);
        fs::path dir = applicationDirectory();
        fs::path full = (dir / rel).lexically_normal();
        if (!isWithin(full, dir)) return std::nullopt;
        return full;
    }
    if (startsWith(url, "file://")) {
        std::string_view rest = url.substr(7);
        // "file://localhost/path" and "file:///path"
        if (startsWith(rest, "localhost/")) rest = rest.substr(9);
        if (rest.empty() || rest.front() != '/') return std::nullopt;
        size_t cut = rest.find_first_of("?#");
        auto decoded = percentDecode(rest.substr(0, cut));
        if (!decoded) return std::nullopt;
        return fs::path(*decoded).lexically_normal();
    }
    return std::nullopt;
}

std::optional<std::string> FileUtil::nativePathToUrl(const fs::path& nativePath) {
    if (nativePath.empty() || !nativePath.is_absolute()) return std::nullopt;
    std::string s = nativePath.lexically_normal().string();
    if (s.find('\0') != std::string::npos) return std::nullopt;
    return "file://" + percentEncodePath(s);
}

std::optional<std::string> FileUtil::readUTFBytes(const fs::path& file, std::optional<std::string> defaultValue,
                                                  ReadCallback onComplete) {
    if (!onComplete) {
        auto content = readAll(file);
        return content ? std::optional<std::string>(stripBom(std::move(*content))) : defaultValue;
    }
    uint64_t id = registerOp(FileAsyncOp::readOp(file, std::move(onComplete), defaultValue));
    if (file.empty() || isDirectory(file) || !pathExists(file)) {
        completeOp(id, false);
        return std::nullopt;
    }
    platform::FrameLoop::main().post([id, file] {
        auto content = readAll(file);
        if (content) completeOp(id, true, stripBom(std::move(*content)));
        else completeOp(id, false);
    });
    return std::nullopt;
}

std::optional<std::vector<uint8_t>> FileUtil::readBytes(const fs::path& file, BytesCallback onComplete) {
    auto toBytes = [](const std::optional<std::string>& s) -> std::optional<std::vector<uint8_t>> {
        if (!s) return std::nullopt;
        return std::vector<uint8_t>(s->begin(), s->end());
    };
    if (!onComplete) return toBytes(readAll(file));
    if (file.empty() || isDirectory(file) || !pathExists(file)) {
        onComplete(std::nullopt);
        return std::nullopt;
    }
    uint64_t id = registerOp(FileAsyncOp(file, [](bool) {}));
    platform::FrameLoop::main().post([id, file, toBytes, cb = std::move(onComplete)] {
        auto bytes = toBytes(readAll(file));
        completeOp(id, bytes.has_value());
        cb(std::move(bytes));
    });
    return std::nullopt;
}

bool FileUtil::writeBytes(const fs::path& file, std::span<const uint8_t> bytes, bool deleteFileOnError,
                          DoneCallback onComplete) {
    if (!onComplete) return atomicWrite(file, bytes);
    uint64_t id = registerOp(FileAsyncOp::writeOp(file, std::move(onComplete), deleteFileOnError));
    if (file.empty() || isDirectory(file) || isInApplicationDirectory(file)) {
        completeOp(id, false);
        return false;
    }
    platform::FrameLoop::main().post([id, file, data = std::vector<uint8_t>(bytes.begin(), bytes.end())] {
        completeOp(id, atomicWrite(file, data));
    });
    return true;
}

bool FileUtil::writeUTFBytes(const fs::path& file, std::optional<std::string_view> value, bool deleteFileOnError,
                             DoneCallback onComplete) {
    std::string_view text = value ? *value : std::string_view();
    auto bytes = std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    return writeBytes(file, bytes, deleteFileOnError, std::move(onComplete));
}

bool FileUtil::deleteFile(const fs::path& file, bool async, DoneCallback onComplete) {
    if (file.empty()) {
        if (onComplete) onComplete(false);
        return false;
    }
    bool present = pathExists(file);
    if (!present || isInApplicationDirectory(file)) {
        // A missing file counts as deleted; the installation folder is never touched.
        if (onComplete) onComplete(!present);
        return !present;
    }
    if (async) {
        uint64_t id = registerOp(FileAsyncOp(file, std::move(onComplete)));
        platform::FrameLoop::main().post([id, file] { completeOp(id, removeAll(file)); });
        return true;
    }
    bool ok = removeAll(file);
    if (onComplete) onComplete(ok);
    return ok;
}

std::string FileUtil::fileNameFromPath(std::string_view path, bool includeExtension) {
    if (path.empty()) return std::string(path);
    size_t q = path.rfind('?');
    if (q != std::string_view::npos) path = path.substr(0, q);
    else if (size_t h = path.rfind('#'); h != std::string_view::npos) path = path.substr(0, h);
    size_t slash = path.rfind('/');
    if (slash != std::string_view::npos) path = path.substr(slash + 1);
    else if (size_t back = path.rfind('\\'); back != std::string_view::npos) path = path.substr(back + 1);
    if (!includeExtension) {
        size_t dot = path.rfind('.');
        if (dot != std::string_view::npos) path = path.substr(0, dot);
    }
    return std::string(path);
}

std::string FileUtil::extensionFromPath(std::string_view path) {
    if (path.empty()) return std::string(path);
    std::string name = fileNameFromPath(path, true);
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

size_t FileUtil::pendingOperations() { return fileState().pending.size(); }

}  // namespace common::util::io

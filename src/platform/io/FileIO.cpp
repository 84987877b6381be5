/*
 * Reads files whole and replaces them by way of a locked temporary file that is renamed over the
 * target. An AtomicFile goes through open(), any number of write() calls and commit(); fd_ is its
 * whole state, negative when nothing is pending, and discard() leads back there from a failure or
 * the destructor. The lock held on the temporary file is what tells a live writer's file from a
 * leftover when another process sweeps the folder.
 */
#include "platform/io/FileIO.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <mutex>
#include <set>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace platform {

namespace {

constexpr std::string_view kTempMark = ".tmp-";
constexpr size_t kRandomPart = 6;  // mkstemp's XXXXXX

void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

// To be called right after the failing call, before anything else can change errno.
std::string errnoText() { return std::strerror(errno); }

// "." + name + ".tmp-XXXXXX", with the name cut (on a UTF-8 character
// boundary) so that the whole stays within NAME_MAX.
std::string temporaryName(const std::string& name) {
    // With a NAME_MAX of 255 this is 255 - 1 - 5 - 6 = 243 bytes for the name.
    const size_t room = NAME_MAX - 1 - kTempMark.size() - kRandomPart;
    // name[keep] is the first byte dropped. If it is a UTF-8 continuation byte (10xxxxxx), the cut
    // would split a character, so it moves back: a two-byte character at bytes 242 and 243 gives
    // keep = 242. A name that fits is not touched.
    size_t keep = std::min(name.size(), room);
    while (keep > 0 && keep < name.size() && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
    return "." + name.substr(0, keep) + std::string(kTempMark) + std::string(kRandomPart, 'X');
}

// Removes a crash's leftover temporary file, unless a live writer holds it.
void removeIfStale(const fs::path& file) {
    // O_NOFOLLOW refuses a symbolic link, and O_NONBLOCK keeps the open from hanging on a FIFO
    // that happens to have such a name.
    int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return;
    struct stat byFd {}, byName {};
    // The lock fails at once while a writer holds it. Once it is held, the name must still lead to
    // the file that was opened: a writer may have renamed it or another file may have taken the
    // name in between, and unlinking by name would then hit the wrong one.
    if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &byFd) == 0 && S_ISREG(byFd.st_mode) &&
        lstat(file.c_str(), &byName) == 0 && byFd.st_ino == byName.st_ino && byFd.st_dev == byName.st_dev)
        ::unlink(file.c_str());
    ::close(fd);
}

// Sweeps a folder once per process: leftovers are only made by a crash, so
// the first write into a folder is enough. Its record is never destroyed:
// worker threads still write files while the process exits.
void sweepOnce(const fs::path& folder) {
    static auto* mutex = new std::mutex;
    static auto* swept = new std::set<std::string>;
    {
        std::lock_guard<std::mutex> lock(*mutex);
        // The folder is recorded before it is swept and the mutex is not held while sweeping, so
        // other threads go on without waiting. Normalizing makes "a/./b" and "a/b" one entry.
        if (!swept->insert(fs::absolute(folder).lexically_normal().string()).second) return;
    }
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (isAtomicTemporaryName(it->path().filename().string())) removeIfStale(it->path());
}

}  // namespace

bool isAtomicTemporaryName(std::string_view name) {
    // At least one character of the name must stand between the dot and the mark, which makes 13
    // the shortest length: ".a.tmp-Ab12Cd" passes, ".tmp-Ab12Cd" with 11 does not.
    if (name.size() < 1 + kTempMark.size() + kRandomPart + 1 || name.front() != '.') return false;
    std::string_view tail = name.substr(name.size() - kRandomPart - kTempMark.size());
    if (tail.substr(0, kTempMark.size()) != kTempMark) return false;
    for (char c : tail.substr(kTempMark.size()))
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

std::optional<std::string> readWholeFile(const fs::path& file, std::string* error) {
    std::error_code ec;
    // Opening a folder as a stream can succeed on Linux and fail only on reading, so it is told
    // apart beforehand.
    if (fs::is_directory(file, ec)) {
        setError(error, file.string() + " is a folder");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        setError(error, "cannot open " + file.string() + ": " + errnoText());
        return std::nullopt;
    }
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        setError(error, "cannot read " + file.string());
        return std::nullopt;
    }
    return data;
}

AtomicFile::AtomicFile(fs::path target, unsigned newFileMode) : target_(std::move(target)), newFileMode_(newFileMode) {}

AtomicFile::~AtomicFile() { discard(); }

void AtomicFile::discard() {
    if (fd_ < 0) return;
    ::close(fd_);
    ::unlink(temp_.c_str());
    fd_ = -1;
}

bool AtomicFile::open(std::string* error) {
    // Opening again drops a temporary file still pending from an earlier open().
    discard();
    std::error_code ec;
    if (target_.filename().empty()) {
        setError(error, "no file name in " + target_.string());
        return false;
    }
    if (fs::is_directory(target_, ec)) {
        setError(error, target_.string() + " is a folder");
        return false;
    }
    fs::path folder = target_.parent_path();
    if (folder.empty()) folder = ".";
    fs::create_directories(folder, ec);
    if (ec) {
        setError(error, "cannot create " + folder.string() + ": " + ec.message());
        return false;
    }
    sweepOnce(folder);
    // A sweeper in another process may take the new file between mkostemp
    // and flock; it is then unlinked, and we take another name.
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::string templ = (folder / temporaryName(target_.filename().string())).string();
        std::vector<char> name(templ.begin(), templ.end());
        name.push_back('\0');
        int fd = mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0) {
            setError(error, "cannot create a temporary file in " + folder.string() + ": " + errnoText());
            return false;
        }
        struct stat st {};
        // A link count of 0 means that a sweeper unlinked the file before the lock was taken.
        // Bytes written to it would have no name to rename, so the next attempt starts with a new
        // one.
        if (flock(fd, LOCK_EX) != 0 || fstat(fd, &st) != 0 || st.st_nlink == 0) {
            ::close(fd);
            continue;
        }
        // mkstemp makes the file private; keep the mode of the file it
        // replaces, or give a new file its own (the usual 0644).
        struct stat old {};
        // fchmod is not subject to the umask, so a new file gets exactly newFileMode_, while a
        // replaced file with mode 0600 stays at 0600.
        fchmod(fd, stat(target_.c_str(), &old) == 0 ? (old.st_mode & 07777) : mode_t(newFileMode_));
        fd_ = fd;
        temp_ = name.data();
        return true;
    }
    setError(error, "cannot keep a temporary file in " + folder.string());
    return false;
}

bool AtomicFile::write(std::string_view bytes, std::string* error) {
    if (fd_ < 0) {
        setError(error, "cannot write " + target_.string() + ": not open");
        return false;
    }
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        // One call may take only part of the bytes, so p and left advance by what was taken. Empty
        // input skips the loop and succeeds.
        ssize_t n = ::write(fd_, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            // The message is built before discard(), whose close and unlink may change errno.
            setError(error, "cannot write " + target_.string() + ": " + errnoText());
            discard();
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

bool AtomicFile::commit(std::string* error, bool flush) {
    if (fd_ < 0) {
        setError(error, "cannot write " + target_.string() + ": not open");
        return false;
    }
    // The content must reach the disk before the rename: in the other order a machine crash could
    // leave the target's name on a file without its bytes.
    if (flush && fsync(fd_) != 0) {
        setError(error, "cannot flush " + target_.string() + ": " + errnoText());
        discard();
        return false;
    }
    if (rename(temp_.c_str(), target_.c_str()) != 0) {
        setError(error, "cannot replace " + target_.string() + ": " + errnoText());
        discard();
        return false;
    }
    // Closing releases the lock; the name is the target's now.
    const bool closed = ::close(fd_) == 0;
    // From here on discard() and the destructor do nothing; the temporary name no longer belongs
    // to this object.
    fd_ = -1;
    fs::path folder = target_.parent_path();
    if (folder.empty()) folder = ".";
    // Make the rename itself durable.
    int dfd = flush ? ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    if (dfd >= 0) {
        fsync(dfd);
        ::close(dfd);
    }
    if (!closed) {
        setError(error, "cannot close " + target_.string() + ": " + errnoText());
        return false;
    }
    return true;
}

bool writeFileAtomically(const fs::path& file, std::string_view bytes, std::string* error) {
    AtomicFile out(file);
    // The first step that fails ends the chain with its reason in error, and the destructor
    // removes what is pending.
    return out.open(error) && out.write(bytes, error) && out.commit(error);
}

bool copyFileAtomically(const fs::path& from, const fs::path& to, std::string* error) {
    std::ifstream in(from, std::ios::binary);
    if (!in) {
        if (error) *error = std::string("cannot read ") + from.string() + ": " + std::strerror(errno);
        return false;
    }
    // Made only after the source has opened, so a missing source leaves no folder or temporary
    // file behind.
    AtomicFile out(to);
    if (!out.open(error)) return false;
    std::vector<char> chunk(1 << 20);
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        if (in.bad()) {
            if (error) *error = std::string("cannot read ") + from.string() + ": " + std::strerror(errno);
            return false;
        }
        // The last read usually comes up short and ends the loop, but gcount() still gives its
        // bytes: 2.5 MiB are written as 1, 1 and 0.5 MiB. After an exact multiple, or for an empty
        // source, it is 0 and the write does nothing.
        if (!out.write(std::string_view(chunk.data(), static_cast<std::size_t>(in.gcount())), error)) return false;
    }
    return out.commit(error);
}

bool writeCacheFile(const fs::path& file, std::string_view bytes, std::string* error) {
    AtomicFile out(file);
    // Without the flush neither the file nor its folder is synced; the rename is still what
    // readers see.
    return out.open(error) && out.write(bytes, error) && out.commit(error, false);
}

}  // namespace platform

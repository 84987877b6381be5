#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Reads a whole file as bytes. Nothing (and a reason in `error`) when it is
// missing or cannot be read.
std::optional<std::string> readWholeFile(const std::filesystem::path& file, std::string* error = nullptr);

// The one way this system writes a file. The bytes go to a temporary file in
// the target's folder, are flushed to the disk on commit(), and the temporary
// file is renamed over the target: a reader sees the old content or the new,
// never a part. Dropping an AtomicFile before commit() (or a failed write)
// removes the temporary file and leaves the old content.
//
// Temporary files are named ".<name>.tmp-XXXXXX" (the name cut short where
// the whole would pass the file-system limit) and are locked while they are
// written. Those a crash left behind are removed the first time the process
// writes into their folder; one still locked belongs to a live writer and is
// kept. Missing parent folders are created. Descriptors are close-on-exec.
//
//   AtomicFile out(path);
//   if (!out.open(&why) || !out.write(bytes, &why) || !out.commit(&why)) ...
//
// One AtomicFile belongs to one thread at a time; different ones may run on
// different threads.
class AtomicFile {
public:
    // A new file gets `newFileMode` (a file replaced keeps its own mode).
    explicit AtomicFile(std::filesystem::path target, unsigned newFileMode = 0644);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool open(std::string* error = nullptr);
    bool write(std::string_view bytes, std::string* error = nullptr);
    // `flush` false leaves the flush to the system (see writeCacheFile).
    bool commit(std::string* error = nullptr, bool flush = true);
    // Drops the temporary file; the target is untouched.
    void discard();

    bool isOpen() const { return fd_ >= 0; }
    const std::filesystem::path& target() const { return target_; }

private:
    std::filesystem::path target_;
    unsigned newFileMode_;
    std::string temp_;
    int fd_ = -1;
};

// Replaces a file's content through AtomicFile. False (and a reason in
// `error`) on failure, with the old content kept.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string* error = nullptr);

// Copies a file's content to `to` through AtomicFile, so that a copy cut
// short (a kill, a full disk) never stands at `to`. False (and a reason in
// `error`) on failure.
bool copyFileAtomically(const std::filesystem::path& from, const std::filesystem::path& to,
                        std::string* error = nullptr);

// The same for a file that is fetched again when it is lost (a disk cache's):
// the temporary file is renamed over the target without waiting for the
// disk, so a crash of the machine (not of the process) may leave the target
// empty, which its reader takes as missing. Readers still never see a part.
bool writeCacheFile(const std::filesystem::path& file, std::string_view bytes, std::string* error = nullptr);

// Whether a file name is one of AtomicFile's temporary files.
bool isAtomicTemporaryName(std::string_view fileName);

}  // namespace platform

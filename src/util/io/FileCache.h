#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Lifetime.h"
#include "platform/core/Signal.h"
#include "util/io/CachedFile.h"

namespace util::io {

// A size- and age-bounded disk cache of downloaded files.
//
// It tracks every file below its cache folders (and the files of the
// temporary folder that are reported through update) by last access time,
// and deletes the least recently used ones when they are older than the
// maximum lifetime, or older than the minimum lifetime while the cache is
// above its maximum size. Access times survive restarts in the information
// file ("cache_info.json").
//
// Scanning, deletions and saves are asynchronous (completions on the main
// frame loop); `processing` is true while the start-up scan or deletions run.
// Only files inside the cache's own folders are ever tracked or deleted; links
// are neither followed nor tracked.
class FileCache {
public:
    static constexpr double SAVE_DELAY = 60000;       // ms between saves of the information file
    static constexpr int SAVE_CHANGES = 30;           // or this many changes
    static constexpr int MAX_DELETE_ATTEMPTS = 2;
    static constexpr double TEMP_FILE_GRACE = 600000;  // temp files: evictable this long after use

    FileCache(double maxSize, std::filesystem::path infoFile, std::filesystem::path tempDir,
              std::vector<std::filesystem::path> cacheDirs, double maxLifetime, double minLifetime);
    ~FileCache();
    FileCache(const FileCache&) = delete;
    FileCache& operator=(const FileCache&) = delete;

    // Records that the file has just been used; gives the file back, or none
    // when there is none or it does not exist. Files outside the cache's
    // folders are given back but not tracked. Throws std::logic_error
    // ("FileCache already disposed") after dispose().
    std::optional<std::filesystem::path> update(const std::filesystem::path& file);
    // Schedules every tracked file for deletion (not while the scan runs).
    void clear();
    // Stops the cache; a second call throws "FileCache already disposed".
    void dispose();

    // Sum of the sizes of the tracked files (queued files are not counted).
    double size() const { return size_; }
    bool processing() const { return processing_; }
    bool disposed() const { return disposed_; }
    platform::Signal<FileCache&> processingChanged;

    // Tracked files, most recently accessed first (diagnostics and tests).
    const std::vector<CachedFilePtr>& trackedFiles() const { return tracked_; }
    size_t queuedDeletions() const { return deleteQueue_.size() + (deleting_ ? 1 : 0); }

private:
    struct InfoRecord {
        std::string nativePath;
        double lastAccessed;
        bool used = false;
    };

    void readInfo();
    void scanNext();
    void listFolder(const std::filesystem::path& folder);
    void scanDone();
    void insertByAccessTime(const CachedFilePtr& record);
    void validate(double now);
    void processDeleteQueue();
    void deletionEnded(const CachedFilePtr& record, bool success);
    void saveWhenDue();
    void setProcessing(bool value);
    bool isOwnFile(const std::filesystem::path& canonical) const;
    bool isTempFile(const std::filesystem::path& canonical) const;
    CachedFilePtr takeTracked(const std::string& nativePath);
    CachedFilePtr takeQueued(const std::string& nativePath);
    void checkNotDisposed() const;

    double maxSize_;
    double maxLifetime_;
    double minLifetime_;
    std::filesystem::path infoFile_;
    std::filesystem::path tempDir_;
    std::vector<std::filesystem::path> roots_;    // cache folders
    std::vector<std::filesystem::path> folders_;  // still to scan
    std::vector<InfoRecord> info_;

    std::vector<CachedFilePtr> tracked_;  // most recent first
    std::deque<CachedFilePtr> deleteQueue_;
    CachedFilePtr deleting_;

    double size_ = 0;
    bool processing_ = false;
    bool scanning_ = false;
    bool disposed_ = false;
    bool saving_ = false;
    int changes_ = 0;
    double lastSave_ = 0;  // application time of the last successful save
    platform::Lifetime life_;
};

}  // namespace util::io

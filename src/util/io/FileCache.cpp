/*
 * Keeps a list of cached files ordered by last access and deletes the stale ones from its tail.
 * Construction reads the saved access times, lists one folder per loop turn, then validates; later
 * each reported use moves its file forward and validates again. Evicted records go through a queue
 * that one deletion at a time works off, and once it is empty a save may follow. All steps share
 * the tracked list, the queue and a running size, which must change together. Asynchronous
 * callbacks hold a lifetime tracker and return at once when it has expired.
 */
#include "util/io/FileCache.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "common/util/date/Date.h"
#include "common/util/io/FileUtil.h"
#include "common/util/logging/Log.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/Value.h"

namespace util::io {

namespace fs = std::filesystem;
using common::util::io::FileUtil;
using common::util::logging::Log;

namespace {

constexpr const char* kFileCacheTag = "FileCache";

// Epoch time is used for access times, which are compared with file modification times and kept
// across restarts; application time only measures the gap between saves.
double epochNow() { return common::util::date::Date::now().time(); }
double appNow() { return platform::Clock::current().now(); }

// The path with links and "..", "." resolved as far as it exists.
fs::path canonicalOf(const fs::path& p) {
    // Errors are collected instead of thrown: when resolving fails, the path is only normalised as
    // text, so callers still get something to compare.
    std::error_code ec;
    fs::path abs = fs::absolute(p, ec);
    if (ec) abs = p;
    fs::path c = fs::weakly_canonical(abs, ec);
    return ec ? abs.lexically_normal() : c;
}

// Strictly below `dir` (not `dir` itself).
bool isBelow(const fs::path& path, const fs::path& dir) {
    // Compares whole path components, so /a/bc is not below /a/b although the text starts the
    // same.
    auto p = path.begin();
    for (auto d = dir.begin(); d != dir.end(); ++d, ++p) {
        if (d->empty()) continue;
        if (p == path.end() || *p != *d) return false;
    }
    // A component must be left over once the folder is used up; this is what keeps the folder
    // itself from counting as below itself.
    return p != path.end() && !p->empty();
}

// Looks at the entry itself without following a link, so a link is not a regular file; a failed
// lookup gives false too.
bool regularFile(const fs::path& p) {
    std::error_code ec;
    auto st = fs::symlink_status(p, ec);
    return !ec && fs::is_regular_file(st);
}

// An unreadable size counts as 0, because the error value of file_size is a huge number that would
// ruin the running total.
double fileSize(const fs::path& p) {
    std::error_code ec;
    auto n = fs::file_size(p, ec);
    return ec ? 0 : static_cast<double>(n);
}

// Milliseconds since the epoch, with the nanoseconds cut to whole milliseconds: 1700000000 s and
// 250999999 ns give 1700000000250. A failure gives 0, which makes the file look like the oldest of
// all.
double modificationTime(const fs::path& p) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) return 0;
    return static_cast<double>(st.st_mtim.tv_sec) * 1000.0 + static_cast<double>(st.st_mtim.tv_nsec / 1000000);
}

}  // namespace

FileCache::FileCache(double maxSize, fs::path infoFile, fs::path tempDir, std::vector<fs::path> cacheDirs,
                     double maxLifetime, double minLifetime)
    : maxSize_(maxSize),
      maxLifetime_(maxLifetime),
      minLifetime_(minLifetime),
      infoFile_(std::move(infoFile)),
      tempDir_(tempDir.empty() ? fs::path() : canonicalOf(tempDir)) {
    // Folders inside another folder of the list are scanned through it.
    std::vector<fs::path> dirs;
    // The roots are stored in resolved form because isBelow compares components and is given
    // resolved paths by its callers.
    for (auto& d : cacheDirs)
        if (!d.empty()) dirs.push_back(canonicalOf(d));
    for (size_t i = 0; i < dirs.size(); ++i) {
        bool nested = false;
        // Of equal folders only the first stays: /c, /c/img, /c leaves just the first /c. Without
        // this, files would be listed through several roots.
        for (size_t j = 0; j < dirs.size() && !nested; ++j)
            if (i != j && (isBelow(dirs[i], dirs[j]) || (dirs[i] == dirs[j] && j < i))) nested = true;
        if (!nested) roots_.push_back(dirs[i]);
    }
    // With no cache folder there is nothing to scan, so the information file is not read and
    // processing stays false.
    if (roots_.empty()) return;
    folders_ = roots_;
    // Set directly and not through setProcessing, as nobody can have connected to the signal
    // during construction.
    processing_ = true;
    scanning_ = true;
    readInfo();
}

FileCache::~FileCache() {
    // Callbacks still pending capture this object; expiring the lifetime makes them return before
    // they touch it.
    life_.expire();
    disposed_ = true;
}

void FileCache::checkNotDisposed() const {
    if (disposed_) throw std::logic_error("FileCache already disposed");
}

void FileCache::dispose() {
    checkNotDisposed();
    disposed_ = true;
    life_.expire();
}

// Expects a path already passed through canonicalOf, since a link or ".." would defeat the
// component comparison.
bool FileCache::isOwnFile(const fs::path& canonical) const {
    for (const auto& r : roots_)
        if (isBelow(canonical, r)) return true;
    return isTempFile(canonical);
}

bool FileCache::isTempFile(const fs::path& canonical) const {
    return !tempDir_.empty() && isBelow(canonical, tempDir_);
}

// Starts the scan in every case where the cache is still alive: a missing or unreadable
// information file only means that access times come from the files' modification times.
void FileCache::readInfo() {
    auto alive = life_.tracker();
    FileUtil::readUTFBytes(infoFile_, std::nullopt, [this, alive](std::optional<std::string> text) {
        if (alive.expired()) return;
        if (text) {
            auto parsed = platform::Value::parseJson(*text);
            if (parsed && parsed->isArray()) {
                size_t unusable = 0;
                for (const auto& item : parsed->asArray()) {
                    platform::Value np = item.get("np");
                    double la = item.get("la").toNumber();
                    if (!np.isText() || !std::isfinite(la)) {
                        ++unusable;  // its file keeps its modification time
                        if (!np.isText()) continue;
                    }
                    // A record with a path but no finite time is stored as well; listFolder finds
                    // it, passes over its time, and scanDone later counts it as a change.
                    info_.push_back(InfoRecord{np.asText(), la});
                }
                if (unusable > 0)
                    Log::w("Ignoring " + std::to_string(unusable) + " unreadable cache information records in " +
                               infoFile_.string(),
                           kFileCacheTag);
                // The file on disk is current as of now, so the delay until the next save starts
                // here.
                lastSave_ = appNow();
            } else {
                Log::w("Ignoring unreadable cache information in " + infoFile_.string(), kFileCacheTag);
            }
        }
        scanNext();
    });
}

// Takes folders from the back, where listFolder adds subfolders, so the scan goes depth first.
// Folders that are missing or are links are skipped, and scanDone runs once the list is empty.
void FileCache::scanNext() {
    if (disposed_) return;
    while (!folders_.empty()) {
        fs::path folder = folders_.back();
        folders_.pop_back();
        std::error_code ec;
        auto st = fs::symlink_status(folder, ec);
        if (ec || !fs::is_directory(st)) continue;
        // Listings run on a later turn of the loop, one folder at a time.
        auto alive = life_.tracker();
        // Only one listing is posted at a time; it calls scanNext again when done, which lets
        // other work of the loop run between folders.
        platform::FrameLoop::main().post([this, alive, folder] {
            if (alive.expired()) return;
            listFolder(folder);
            scanNext();
        });
        return;
    }
    scanDone();
}

void FileCache::listFolder(const fs::path& folder) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return;  // a listing error moves on to the next folder
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) return;
        const fs::path& path = it->path();
        auto st = it->symlink_status(ec);
        if (ec) continue;
        if (fs::is_directory(st)) {
            folders_.push_back(path);
            continue;
        }
        if (!fs::is_regular_file(st) || path.filename() == ".nomedia") continue;
        std::string nativePath = path.string();
        // update can run between two listings, so the file may already be tracked, queued or being
        // deleted. A second record would count its size twice.
        auto same = [&](const CachedFilePtr& r) { return r->nativePath == nativePath; };
        if (std::any_of(tracked_.begin(), tracked_.end(), same) ||
            std::any_of(deleteQueue_.begin(), deleteQueue_.end(), same) || (deleting_ && same(deleting_)))
            continue;
        auto record = std::make_shared<CachedFile>();
        record->nativePath = nativePath;
        record->size = fileSize(path);
        auto info = std::find_if(info_.begin(), info_.end(),
                                 [&](const InfoRecord& r) { return !r.used && r.nativePath == nativePath; });
        // A saved time wins over the modification time, which does not show when the file was last
        // read. The record is marked used so that scanDone can tell which ones found no file.
        if (info != info_.end() && std::isfinite(info->lastAccessed)) {
            record->lastAccessed = info->lastAccessed;
            info->used = true;
        } else {
            record->lastAccessed = modificationTime(path);
            // The information file lacks a usable time for this file, so it has to be written
            // again.
            ++changes_;
        }
        insertByAccessTime(record);
        size_ += record->size;
    }
}

void FileCache::scanDone() {
    // Records without a matching listed file are outdated; counting them as changes gets them out
    // of the information file at a later save.
    for (const auto& r : info_)
        if (!r.used) ++changes_;
    info_.clear();
    // Must come before the calls below, because processDeleteQueue does nothing while a scan runs.
    // Evictions made by update during the scan have been waiting in the queue until now.
    scanning_ = false;
    if (!tracked_.empty()) validate(epochNow());
    else processDeleteQueue();
}

// Before the first record with an earlier access time (behind equal ones).
void FileCache::insertByAccessTime(const CachedFilePtr& record) {
    // With times 90, 70, 70, 50, a new 70 goes in just before the 50. The descending order is what
    // lets validate look only at the tail.
    auto pos = std::find_if(tracked_.begin(), tracked_.end(),
                            [&](const CachedFilePtr& r) { return r->lastAccessed < record->lastAccessed; });
    tracked_.insert(pos, record);
}

// Leaves the running size alone; the caller has to subtract the record's size.
CachedFilePtr FileCache::takeTracked(const std::string& nativePath) {
    auto it = std::find_if(tracked_.begin(), tracked_.end(),
                           [&](const CachedFilePtr& r) { return r->nativePath == nativePath; });
    if (it == tracked_.end()) return nullptr;
    CachedFilePtr r = *it;
    tracked_.erase(it);
    return r;
}

// Needs no size correction, since validate and clear take a file's size off the total when they
// queue it.
CachedFilePtr FileCache::takeQueued(const std::string& nativePath) {
    auto it = std::find_if(deleteQueue_.begin(), deleteQueue_.end(),
                           [&](const CachedFilePtr& r) { return r->nativePath == nativePath; });
    if (it == deleteQueue_.end()) return nullptr;
    CachedFilePtr r = *it;
    deleteQueue_.erase(it);
    return r;
}

std::optional<fs::path> FileCache::update(const fs::path& file) {
    checkNotDisposed();
    if (file.empty() || !FileUtil::fileAtNativePathExists(file)) return std::nullopt;
    fs::path canonical = canonicalOf(file);
    // Only regular files of the cache's own folders are tracked.
    if (!isOwnFile(canonical) || !regularFile(canonical) || canonical.filename() == ".nomedia") return file;

    const double now = epochNow();
    const std::string nativePath = canonical.string();
    double currentSize = fileSize(canonical);
    CachedFilePtr record = takeTracked(nativePath);
    if (record) {
        // The old size goes off the total before the new one is added below, as the file may have
        // grown or shrunk.
        size_ -= record->size;
    } else {
        record = takeQueued(nativePath);  // its deletion is called off
        if (!record) {
            record = std::make_shared<CachedFile>();
            record->nativePath = nativePath;
        }
    }
    record->size = currentSize;  // the file may have been rewritten
    size_ += record->size;
    record->lastAccessed = now;
    // A fresh use gives the file its full number of deletion attempts again.
    record->deleteAttempts = 0;
    ++changes_;

    if (isTempFile(canonical)) {
        // Dates a temporary file back so that it reaches the minimum lifetime after only the grace
        // period. With a minimum of 3600000 ms it is set 3000000 ms into the past, leaving 600000
        // ms.
        record->lastAccessed -= minLifetime_ - TEMP_FILE_GRACE;
        // Behind the last file, from the most recent, accessed later than it.
        auto pos = std::find_if(tracked_.begin(), tracked_.end(),
                                [&](const CachedFilePtr& r) { return !(r->lastAccessed > record->lastAccessed); });
        tracked_.insert(pos, record);
    } else {
        // Accessed just now, so it belongs at the front without a search.
        tracked_.insert(tracked_.begin(), record);
    }
    validate(now);
    return file;
}

void FileCache::validate(double now) {
    if (!tracked_.empty()) {
        double oldestAge = now - tracked_.back()->lastAccessed;
        // Quick way out: below the size limit and with the oldest file young enough, no record can
        // be due.
        if (!(size_ < maxSize_ && oldestAge < maxLifetime_)) {
            while (!tracked_.empty()) {
                const CachedFilePtr& oldest = tracked_.back();
                double age = now - oldest->lastAccessed;
                // Past the maximum lifetime a file goes regardless of size; between minimum and
                // maximum only while the total is too large. With limits of 1 and 10 hours, a
                // 2-hour-old file goes only when the cache is over size.
                bool evict = age > maxLifetime_ || (age > minLifetime_ && size_ > maxSize_);
                // Every record further forward is at least as recent and the size has not changed
                // since, so none of them can be due either.
                if (!evict) break;
                size_ -= oldest->size;
                ++changes_;
                // The record is copied into the queue before pop_back, because the reference
                // points into the list's last element.
                deleteQueue_.push_back(oldest);
                tracked_.pop_back();
            }
        }
    }
    if (!deleting_) processDeleteQueue();
}

// Emits only on a real change, so listeners see no repeated values.
void FileCache::setProcessing(bool value) {
    if (processing_ == value) return;
    processing_ = value;
    processingChanged.emit(*this);
}

void FileCache::processDeleteQueue() {
    // One deletion runs at a time; deletionEnded calls back in here for the next one.
    if (disposed_ || scanning_ || deleting_) return;
    while (!deleteQueue_.empty()) {
        CachedFilePtr record = deleteQueue_.front();
        deleteQueue_.pop_front();
        fs::path path(record->nativePath);
        // The file may have vanished or been replaced by a link while it waited, so existence and
        // location are checked again right before deleting.
        if (!FileUtil::fileAtNativePathExists(path)) continue;
        if (!isOwnFile(canonicalOf(path))) continue;  // never outside the cache's folders
        setProcessing(true);
        // A listener of the signal may have disposed the cache.
        if (disposed_) return;
        ++record->deleteAttempts;
        deleting_ = record;
        auto alive = life_.tracker();
        FileUtil::deleteFile(path, true, [this, alive, record](bool ok) {
            if (alive.expired()) return;
            deletionEnded(record, ok);
        });
        return;
    }
    if (processing_) {
        setProcessing(false);
        if (disposed_) return;
    }
    // Reached only with an empty queue and no deletion running, which is when the tracked list is
    // settled enough to write.
    saveWhenDue();
}

// With a limit of 2 attempts, the first failure puts the record back among the tracked files and
// the second logs it and drops it. A success needs no bookkeeping, as the size was taken off at
// eviction.
void FileCache::deletionEnded(const CachedFilePtr& record, bool success) {
    deleting_.reset();
    if (disposed_) return;
    if (!success) {
        bool usedAgain = std::any_of(tracked_.begin(), tracked_.end(),
                                     [&](const CachedFilePtr& r) { return r->nativePath == record->nativePath; });
        if (usedAgain) {
            // Reported again while its deletion ran: the new record stands.
        } else if (record->deleteAttempts < MAX_DELETE_ATTEMPTS) {
            // Back among the tracked files in access-time order, to be deleted
            // again by a later eviction or clearing.
            insertByAccessTime(record);
            size_ += record->size;
        } else {
            Log::w("Could not delete cached file " + record->nativePath, kFileCacheTag);
        }
    }
    processDeleteQueue();
}

// Writes nothing until enough time has passed or enough changes have piled up, and not while
// another save or a deletion runs.
void FileCache::saveWhenDue() {
    if (changes_ == 0 || saving_ || processing_ || disposed_) return;
    if (!(appNow() - lastSave_ >= SAVE_DELAY || changes_ >= SAVE_CHANGES)) return;
    std::string text = "[";
    bool first = true;
    for (auto it = tracked_.begin(); it != tracked_.end();) {
        // Files removed behind the cache's back are dropped here together with their size.
        if (!FileUtil::fileAtNativePathExists((*it)->nativePath)) {
            size_ -= (*it)->size;
            it = tracked_.erase(it);
            continue;
        }
        if (!first) text += ",\n";
        first = false;
        text += "{\"np\":";
        // Path bytes that are not valid UTF-8 are replaced; with the default handler dump would
        // throw.
        text += nlohmann::json((*it)->nativePath).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        text += ",\"la\":\"";
        text += platform::numberToText((*it)->lastAccessed);
        text += "\"}";
        ++it;
    }
    text += "]";
    // Reset before the write starts, so that changes made while it runs count towards the next
    // save.
    changes_ = 0;
    saving_ = true;
    auto alive = life_.tracker();
    FileUtil::writeUTFBytes(infoFile_, text, false, [this, alive](bool ok) {
        if (alive.expired()) return;
        saving_ = false;
        if (ok) lastSave_ = appNow();
    });
}

void FileCache::clear() {
    checkNotDisposed();
    if (scanning_ || tracked_.empty()) return;
    size_ = 0;
    // Makes the delay count as elapsed from application time 0 on, so the save after the deletions
    // is not held back.
    lastSave_ = -SAVE_DELAY;
    changes_ += static_cast<int>(tracked_.size());
    for (auto& r : tracked_) deleteQueue_.push_back(r);
    tracked_.clear();
    if (!deleting_) processDeleteQueue();
}

}  // namespace util::io

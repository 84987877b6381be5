/*
 * Checks a file cache that tracks the files in its folders by last access and deletes them by age
 * and total size. The tests build real files in a temporary folder, start a cache and run the
 * frame loop until its scan, deletions and saves are done. Access times come from a JSON
 * information file, or from the modification time where that has none; the virtual clock then ages
 * the files without waiting. Updating a file refreshes its access time and gives the cache
 * occasion to evict and to save.
 */
#include "util/io/FileCache.h"

#include <sys/time.h>

#include <algorithm>

#include <gtest/gtest.h>

#include "common/util/date/Date.h"
#include "common/util/io/FileUtil.h"
#include "common/util/logging/Log.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "support/ScopedTempFolder.h"

using util::io::FileCache;
namespace fs = std::filesystem;

namespace {

constexpr double DAY = 86400000;
constexpr double MIN = 60000;
constexpr double MAX_SIZE = 1000;
// With these limits an ordinary file goes after 7 days whatever the total size, while one used
// within 2 days stays even when the total is above MAX_SIZE.
constexpr double MAX_LIFE = 7 * DAY;
constexpr double MIN_LIFE = 2 * DAY;

class FileCacheTest : public ::testing::Test {
protected:
    FileCacheTest() {
        fs::create_directories(cacheDir());
        fs::create_directories(tempDir());
    }
    // Resolves links in the path, so that it matches the form in which the cache writes its paths
    // to the information file.
    fs::path cacheDir() const { return fs::weakly_canonical(tmp / "cache"); }
    fs::path tempDir() const { return fs::weakly_canonical(tmp / "as_tmp"); }
    fs::path infoFile() const { return tmp / "cache_info.json"; }
    double now() const { return common::util::date::Date::now().time(); }

    fs::path file(const std::string& rel, size_t bytes) { return tmp.write(rel, std::string(bytes, 'x')); }

    // Sets whole seconds only, so a time read back can be up to 1000 ms lower than epochMs.
    void setMtime(const fs::path& p, double epochMs) {
        struct timeval tv[2];
        tv[0].tv_sec = tv[1].tv_sec = static_cast<time_t>(epochMs / 1000);
        tv[0].tv_usec = tv[1].tv_usec = 0;
        ASSERT_EQ(::utimes(p.c_str(), tv), 0);
    }

    // An information file giving each path its access time.
    void writeInfo(const std::vector<std::pair<fs::path, double>>& records) {
        // Paths go in unescaped, so they must hold no quote or backslash. Times are written as
        // strings of whole milliseconds.
        std::string text = "[";
        for (size_t i = 0; i < records.size(); ++i) {
            if (i) text += ",\n";
            text += "{\"np\":\"" + records[i].first.string() + "\",\"la\":\"" +
                    std::to_string(static_cast<int64_t>(records[i].second)) + "\"}";
        }
        tmp.write("cache_info.json", text + "]");
    }

    std::unique_ptr<FileCache> make(double maxSize = MAX_SIZE) {
        return std::make_unique<FileCache>(maxSize, infoFile(), tempDir(), std::vector<fs::path>{tmp / "cache"},
                                           MAX_LIFE, MIN_LIFE);
    }

    // Runs the loop until the cache and the file operations are quiet.
    void settle(FileCache& cache) {
        // The limit keeps a cache that never gets quiet from hanging the test. Reaching it reports
        // no failure here; that is left to the expectations that follow.
        for (int i = 0; i < 1000; ++i) {
            platform::FrameLoop::main().turn(false);
            if (!cache.processing() && common::util::io::FileUtil::pendingOperations() == 0) break;
        }
        for (int i = 0; i < 3; ++i) platform::FrameLoop::main().turn(false);
    }

    // The names come in the cache's own order, most recently used first.
    std::vector<std::string> trackedNames(const FileCache& cache) {
        std::vector<std::string> names;
        for (auto& r : cache.trackedFiles()) names.push_back(fs::path(r->nativePath).filename().string());
        return names;
    }

    platform::ScopedVirtualClock clock{0};
    test_support::ScopedTempFolder tmp{"filecache"};
};

TEST_F(FileCacheTest, ScanRestoresAccessTimesAndEvictsByAge) {
    double t = now();
    auto recent = file("cache/a/recent.jpg", 10);
    auto old = file("cache/a/b/old.jpg", 20);
    auto noInfo = file("cache/noinfo.jpg", 30);
    file("cache/.nomedia", 5);
    // Without a record the modification time counts, so this file is 3 days old and takes its
    // place behind recent.jpg.
    setMtime(noInfo, t - 3 * DAY);
    writeInfo({{recent, t - 1 * DAY}, {old, t - 8 * DAY}, {cacheDir() / "gone.jpg", t}});

    auto cache = make();
    EXPECT_TRUE(cache->processing());
    bool signalled = false;
    // The scan goes on in later loop turns, so connecting after the constructor is early enough.
    // The handler keeps the state at the last signal, which must be the end of processing.
    cache->processingChanged.connect([&](FileCache& c) { signalled = !c.processing(); });
    settle(*cache);

    EXPECT_EQ(trackedNames(*cache), (std::vector<std::string>{"recent.jpg", "noinfo.jpg"}));
    EXPECT_FALSE(fs::exists(old));  // 8 days: evicted whatever the size
    EXPECT_TRUE(fs::exists(tmp / "cache/.nomedia"));
    // 10 + 30 bytes: the evicted 20 and the 5 of .nomedia do not count.
    EXPECT_EQ(cache->size(), 40);
    EXPECT_FALSE(cache->processing());
    EXPECT_TRUE(signalled);
    // Changes: the file without information, the record of the missing file and
    // the eviction: not yet due (3 < 30 changes, 0 s since the read).
    EXPECT_EQ(tmp.read("cache_info.json").find("gone.jpg") != std::string::npos, true);
    clock.advance(FileCache::SAVE_DELAY);
    cache->update(recent);
    settle(*cache);
    std::string info = tmp.read("cache_info.json");
    EXPECT_EQ(info.find("gone.jpg"), std::string::npos);
    EXPECT_EQ(info.find("old.jpg"), std::string::npos);
}

TEST_F(FileCacheTest, SizeEvictionSparesFilesUsedWithinTheMinimumLifetime) {
    double t = now();
    auto a = file("cache/a", 400);
    auto b = file("cache/b", 400);
    auto c = file("cache/c", 400);
    writeInfo({{a, t - 1 * DAY}, {b, t - 1.5 * DAY}, {c, t - 1.9 * DAY}});
    auto cache = make();
    settle(*cache);
    EXPECT_EQ(cache->size(), 1200);  // above the maximum, nothing old enough
    EXPECT_EQ(cache->trackedFiles().size(), 3u);

    clock.advance(0.2 * DAY);  // c is now 2.1 days old, b 1.7
    cache->update(a);
    settle(*cache);
    // The total of 1200 is above 1000 and c has passed 2 days, so it goes; the remaining 800 fits,
    // and b at 1.7 days would be spared anyway.
    EXPECT_FALSE(fs::exists(c));
    EXPECT_TRUE(fs::exists(b));
    EXPECT_EQ(cache->size(), 800);
    EXPECT_EQ(trackedNames(*cache), (std::vector<std::string>{"a", "b"}));
}

TEST_F(FileCacheTest, TemporaryFilesAgeFaster) {
    auto cache = make(100);
    settle(*cache);
    auto tempFile = file("as_tmp/1.tmp", 150);  // alone above the maximum
    auto other = file("cache/other", 1);
    cache->update(tempFile);
    settle(*cache);
    clock.advance(9 * MIN);
    // The other file is updated only to make the cache check again; the temporary file's own
    // access time stays as it was.
    cache->update(other);
    settle(*cache);
    EXPECT_TRUE(fs::exists(tempFile));  // 9 minutes: not yet
    clock.advance(2 * MIN);
    cache->update(other);
    settle(*cache);
    EXPECT_FALSE(fs::exists(tempFile));  // 11 minutes: evicted for size

    // A maximum of 1e9 bytes rules out eviction for size, so only age is left to test.
    auto cache2 = make(1e9);
    settle(*cache2);
    auto t2 = file("as_tmp/2.tmp", 1);
    cache2->update(t2);
    // 432600000 ms is 7 days less 2 days plus 10 minutes. This step stops one second short of it
    // and the next goes one second past.
    clock.advance(432600000 - 1000);
    cache2->update(other);
    settle(*cache2);
    EXPECT_TRUE(fs::exists(t2));
    clock.advance(2000);  // 5 days and 10 minutes after its use
    cache2->update(other);
    settle(*cache2);
    EXPECT_FALSE(fs::exists(t2));
}

TEST_F(FileCacheTest, UsingAQueuedFileCallsOffItsDeletion) {
    double t = now();
    auto a = file("cache/a", 10);
    auto b = file("cache/b", 20);
    auto c = file("cache/c", 30);
    writeInfo({{a, t - 1000}, {b, t - 2000}, {c, t - 3000}});
    auto cache = make();
    settle(*cache);
    ASSERT_EQ(trackedNames(*cache), (std::vector<std::string>{"a", "b", "c"}));
    cache->clear();  // a is being deleted, b and c wait
    EXPECT_EQ(cache->size(), 0);
    EXPECT_EQ(cache->queuedDeletions(), 3u);
    // No loop turn runs between clear() and here, so c is still waiting and can be taken back; a,
    // whose deletion has begun, still counts in the queue.
    cache->update(c);
    EXPECT_EQ(cache->size(), 30);  // tracked again with its size
    EXPECT_EQ(cache->queuedDeletions(), 2u);
    settle(*cache);
    EXPECT_FALSE(fs::exists(a));
    EXPECT_FALSE(fs::exists(b));
    EXPECT_TRUE(fs::exists(c));
    EXPECT_EQ(trackedNames(*cache), (std::vector<std::string>{"c"}));
}

TEST_F(FileCacheTest, UpdateRules) {
    auto cache = make();
    settle(*cache);
    EXPECT_EQ(cache->update(tmp / "cache/missing"), std::nullopt);
    EXPECT_EQ(cache->update(fs::path()), std::nullopt);
    EXPECT_EQ(cache->size(), 0);

    // A file outside the cache's folders is given back, never tracked or deleted.
    auto outside = file("elsewhere/photo.jpg", 10);
    EXPECT_EQ(cache->update(outside), outside);
    EXPECT_TRUE(cache->trackedFiles().empty());
    auto nomedia = file("cache/.nomedia", 1);
    EXPECT_EQ(cache->update(nomedia), nomedia);
    EXPECT_TRUE(cache->trackedFiles().empty());
    // The text starts with the cache folder but leads out of it, so comparing unresolved paths
    // would wrongly accept it. The caller gets the path back as given.
    auto sneaky = tmp / "cache/../elsewhere/photo.jpg";
    EXPECT_EQ(cache->update(sneaky), sneaky);
    EXPECT_TRUE(cache->trackedFiles().empty());

    // The size is read again when a file is reported again.
    auto f = file("cache/grow", 10);
    cache->update(f);
    EXPECT_EQ(cache->size(), 10);
    // The new size replaces the old one, giving 50 and not 60.
    file("cache/grow", 50);
    cache->update(f);
    EXPECT_EQ(cache->size(), 50);
    EXPECT_EQ(cache->trackedFiles().size(), 1u);

    cache->clear();
    settle(*cache);
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_TRUE(fs::exists(nomedia));
    EXPECT_FALSE(fs::exists(f));
}

TEST_F(FileCacheTest, LinksAreNotFollowed) {
    auto outside = file("home/precious.jpg", 10);
    fs::create_directory_symlink(tmp / "home", tmp / "cache/link");
    fs::create_symlink(outside, tmp / "cache/file-link.jpg");
    auto cache = make();
    settle(*cache);
    EXPECT_TRUE(cache->trackedFiles().empty());
    cache->update(tmp / "cache/link/precious.jpg");
    cache->update(tmp / "cache/file-link.jpg");
    EXPECT_TRUE(cache->trackedFiles().empty());
    // An ordinary file shows that clear() really deletes, so the survival of the linked one means
    // something.
    auto own = file("cache/own.jpg", 1);
    cache->update(own);
    cache->clear();
    settle(*cache);
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_FALSE(fs::exists(own));
}

TEST_F(FileCacheTest, CorruptInformationFileFallsBackToModificationTimes) {
    double t = now();
    auto a = file("cache/a", 10);
    setMtime(a, t - 1 * DAY);
    using common::util::logging::Log;
    const std::string badTime = "[{\"np\":\"" + a.string() + "\",\"la\":\"soon\"}]";
    struct Case {
        std::string text;
    } cases[] = {{"{not json"}, {"{\"np\":\"x\"}"}, {"[1, \"two\", {\"np\": 3}]"}, {""}, {badTime}};
    for (const auto& c : cases) {
        // Written again for each case, as a cache reads it when it starts. The log is cleared so
        // that a warning from an earlier case cannot pass for this one.
        tmp.write("cache_info.json", c.text);
        Log::clearHistory();
        auto cache = make();
        settle(*cache);
        EXPECT_EQ(trackedNames(*cache), (std::vector<std::string>{"a"})) << c.text;
        ASSERT_EQ(cache->trackedFiles().size(), 1u);
        EXPECT_NEAR(cache->trackedFiles()[0]->lastAccessed, t - DAY, 1000) << c.text;
        EXPECT_TRUE(fs::exists(a)) << c.text;
        bool warned = std::any_of(Log::lines().begin(), Log::lines().end(),
                                  [](const auto& r) { return r.level == Log::WARN; });
        EXPECT_TRUE(warned) << c.text;
    }
}

TEST_F(FileCacheTest, InformationFileFormatAndSaveAfterClear) {
    double t = now();
    auto a = file("cache/q\"uote", 1);
    auto b = file("cache/b", 1);
    // Only b gets a record, because this helper would not escape the quote in the other name.
    writeInfo({{b, t - 2000}});
    auto cache = make();
    settle(*cache);
    cache->update(a);
    clock.advance(FileCache::SAVE_DELAY);
    cache->update(a);  // due now: one minute since the read
    settle(*cache);
    // Most recently used first, the quote escaped, records split by a comma and a line break. The
    // first time matches now() because the virtual clock stands still after the update; b keeps
    // the time it was read with.
    std::string expected = "[{\"np\":\"" + (cacheDir() / "q\\\"uote").string() + "\",\"la\":\"" +
                           std::to_string(static_cast<int64_t>(now())) + "\"},\n{\"np\":\"" +
                           (cacheDir() / "b").string() + "\",\"la\":\"" +
                           std::to_string(static_cast<int64_t>(t - 2000)) + "\"}]";
    EXPECT_EQ(tmp.read("cache_info.json"), expected);

    cache->clear();
    settle(*cache);
    EXPECT_EQ(tmp.read("cache_info.json"), "[]");  // due at once after a clear
}

TEST_F(FileCacheTest, DisposeStopsTheCache) {
    file("cache/a", 1);
    auto cache = make();
    cache->dispose();  // during the scan
    settle(*cache);
    EXPECT_TRUE(cache->trackedFiles().empty());
    try {
        cache->update(tmp / "cache/a");
        ADD_FAILURE();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "FileCache already disposed");
    }
    EXPECT_THROW(cache->clear(), std::logic_error);
    EXPECT_THROW(cache->dispose(), std::logic_error);
    // A cache destroyed with operations pending is never called back.
    auto other = make();
    other.reset();
    // Leftover callbacks would run in these turns. settle() cannot be used, as it needs a live
    // cache.
    for (int i = 0; i < 5; ++i) platform::FrameLoop::main().turn(false);
}

}  // namespace

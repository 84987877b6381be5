/*
 * Checks a cache that keeps entries within a total size budget by dropping the least recently used
 * ones, and a pool that hands idle objects out again. The test entries count their release() and
 * dispose() calls, which tells an entry that left the cache (released) from one that went down
 * with the whole cache (disposed). Both put() and take() make an entry the most recent, so the
 * order of calls in a test decides which entry goes next.
 */
#include "util/memory/LruCache.h"

#include <gtest/gtest.h>

#include "util/memory/IReleasableCacheEntry.h"
#include "util/memory/ObjectPool.h"

using util::memory::ICacheEntry;
using util::memory::IReleasableCacheEntry;
using util::memory::LruCache;
using util::memory::ObjectPool;

namespace {

// The size is chosen by the test and counts against the budget. The tests keep their own shared
// pointer, so the counters can still be read after the cache has let go.
struct Entry : IReleasableCacheEntry {
    explicit Entry(double size) : size(size) {}
    double getSize() const override { return size; }
    void dispose() override { ++disposed; }
    void release() override { ++released; }
    double size;
    int disposed = 0;
    int released = 0;
};

// Has no release(), so it shows that dispose() also reaches entries that cannot be released.
struct PlainEntry : ICacheEntry {
    double getSize() const override { return 1; }
    void dispose() override { ++disposed; }
    int disposed = 0;
};

std::shared_ptr<Entry> entry(double size) { return std::make_shared<Entry>(size); }

TEST(LruCacheTest, ReplacingAnEntryReleasesTheOldOneAndAdjustsTheSize) {
    LruCache cache(100);
    auto first = entry(10);
    auto second = entry(25);
    EXPECT_EQ(cache.put("k", first), nullptr);
    EXPECT_EQ(cache.size(), 10);
    EXPECT_EQ(cache.put("k", second), first);
    EXPECT_EQ(first->released, 1);
    EXPECT_EQ(first->disposed, 0);
    EXPECT_EQ(cache.size(), 25);
    EXPECT_EQ(cache.take("k"), second);
}

// The size stays 2, not 3, because the same entry is not counted twice. "c" then brings it to 3,
// over the budget of 2, and one entry must go.
TEST(LruCacheTest, PuttingTheSameEntryAgainOnlyRefreshesIt) {
    LruCache cache(2);
    auto a = entry(1);
    auto b = entry(1);
    cache.put("a", a);
    cache.put("b", b);
    EXPECT_EQ(cache.put("a", a), a);  // a is now the most recent
    EXPECT_EQ(a->released, 0);
    EXPECT_EQ(cache.size(), 2);
    cache.put("c", entry(1));  // evicts b, not a
    EXPECT_EQ(b->released, 1);
    EXPECT_EQ(cache.take("a"), a);
    EXPECT_EQ(cache.take("b"), nullptr);
}

// Twenty entries of size 1 fill the budget exactly and none is evicted; the 21st pushes out one.
TEST(LruCacheTest, BudgetEvictsTheLeastRecentlyUsedAndTakeProtects) {
    LruCache cache(20);
    std::vector<std::shared_ptr<Entry>> entries;
    for (int i = 0; i < 20; ++i) {
        entries.push_back(entry(1));
        cache.put(std::to_string(i), entries.back());
    }
    cache.take("0");  // protects 0: 1 is now the least recent
    cache.put("20", entry(1));
    EXPECT_EQ(entries[0]->released, 0);
    EXPECT_EQ(entries[1]->released, 1);
    EXPECT_EQ(entries[1]->disposed, 0);
    EXPECT_EQ(cache.numEntries(), 20u);
    EXPECT_EQ(cache.take("1"), nullptr);
}

TEST(LruCacheTest, AnEntryLargerThanTheBudgetEmptiesTheCache) {
    LruCache cache(10);
    auto small = entry(5);
    auto huge = entry(11);
    cache.put("s", small);
    // The size goes to 16 against a budget of 10. Dropping the small entry still leaves 11, so the
    // new one goes as well. The result is null because "h" held nothing before.
    EXPECT_EQ(cache.put("h", huge), nullptr);
    EXPECT_EQ(cache.numEntries(), 0u);
    EXPECT_EQ(cache.size(), 0);
    EXPECT_EQ(small->released, 1);
    EXPECT_EQ(huge->released, 1);
}

TEST(LruCacheTest, KeysByIdentityAndByText) {
    LruCache cache(10);
    int objA = 0, objB = 0;
    auto a = entry(1);
    cache.put(&objA, a);
    // Both ints hold 0, so this miss shows that a pointer key stands for the address and not for
    // the value behind it.
    EXPECT_EQ(cache.take(&objB), nullptr);
    EXPECT_EQ(cache.take(&objA), a);
    std::string k1 = "same";
    cache.put(k1, entry(1));
    EXPECT_NE(cache.take(std::string("same")), nullptr);  // texts by value
    auto shared = std::make_shared<int>(1);
    cache.put(shared, entry(1));
    // A shared pointer used as key is found again by the raw address of its object.
    EXPECT_NE(cache.take(static_cast<const void*>(shared.get())), nullptr);
}

TEST(LruCacheTest, RemoveAndRemoveInvalidRelease) {
    LruCache cache(10);
    cache.removeInvalid([](const auto&) { return false; });  // before the first put: nothing
    auto a = entry(2);
    auto b = entry(3);
    cache.put("a", a);
    cache.put("b", b);
    EXPECT_EQ(cache.remove("a"), a);
    EXPECT_EQ(a->released, 1);
    EXPECT_EQ(cache.remove("a"), nullptr);
    // The predicate returns true for entries to keep; it is false for b alone, which is therefore
    // released.
    cache.removeInvalid([&](const util::memory::ICacheEntryPtr& e) { return e != b; });
    EXPECT_EQ(b->released, 1);
    EXPECT_EQ(cache.size(), 0);
}

TEST(LruCacheTest, DisposeDisposesEveryEntryAndReleasesNone) {
    LruCache cache(10);
    auto a = entry(2);
    auto plain = std::make_shared<PlainEntry>();
    cache.put("a", a);
    cache.put("p", plain);
    cache.take("a");
    cache.dispose();
    EXPECT_EQ(a->disposed, 1);
    EXPECT_EQ(a->released, 0);
    EXPECT_EQ(plain->disposed, 1);
    EXPECT_EQ(cache.size(), 0);
    EXPECT_EQ(cache.hits(), 1);  // statistics survive
    cache.put("again", entry(1));
    EXPECT_EQ(cache.numEntries(), 1u);
}

TEST(LruCacheTest, StatisticsText) {
    LruCache cache(20480);
    // With no lookups yet the hit rate reads 0.
    EXPECT_EQ(cache.toString(), "LruCache (maxSize=20 KB,size=0 KB,hits=0,misses=0,hitRate=0)");
    cache.take("never filled");  // a miss too
    cache.put("a", entry(3000));
    cache.take("a");
    cache.take("b");
    // 3000 bytes are 2.9 KB and show as 2; one hit in three lookups is 33.3 percent and shows as
    // 33. Puts do not count as lookups.
    EXPECT_EQ(cache.toString(), "LruCache (maxSize=20 KB,size=2 KB,hits=1,misses=2,hitRate=33)");
}

struct Pooled {
    int value = 0;
};

TEST(ObjectPoolTest, TakesTheMostRecentlyPutFirstThenMakesNew) {
    // The pool is shared by the whole process, so leftovers must go before the order and the idle
    // count can be checked.
    ObjectPool::clear<Pooled>();
    auto a = std::make_shared<Pooled>();
    auto b = std::make_shared<Pooled>();
    a->value = 1;
    b->value = 2;
    ObjectPool::put(a);
    ObjectPool::put(b);
    EXPECT_EQ(ObjectPool::take<Pooled>(), b);
    EXPECT_EQ(ObjectPool::take<Pooled>(), a);
    // The pool is empty now, so a new object is made. a and b are still held here, so it cannot
    // reuse their addresses.
    auto fresh = ObjectPool::take<Pooled>();
    EXPECT_NE(fresh, a);
    EXPECT_NE(fresh, b);
    EXPECT_EQ(fresh->value, 0);
    EXPECT_EQ(ObjectPool::idleCount<Pooled>(), 0u);
}

}  // namespace

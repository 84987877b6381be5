#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <unordered_map>

#include "util/memory/CacheKey.h"
#include "util/memory/ICacheEntry.h"

namespace util::memory {

// A memory cache bounded by the sum of its entries' weights, evicting the
// least recently used first. Entries leaving the cache (evicted, replaced,
// removed) are released when they are IReleasableCacheEntry, not disposed;
// dispose() disposes every entry instead.
class LruCache final {
public:
    explicit LruCache(double maxSize) : maxSize_(maxSize) {}
    ~LruCache() = default;
    LruCache(const LruCache&) = delete;
    LruCache& operator=(const LruCache&) = delete;

    // Stores the entry under the key and returns what the key held before.
    ICacheEntryPtr put(const CacheKey& key, ICacheEntryPtr entry);
    // The entry under the key (now the most recently used), or none.
    ICacheEntryPtr take(const CacheKey& key);
    ICacheEntryPtr remove(const CacheKey& key);
    // Removes the entries for which the validator returns false.
    void removeInvalid(const std::function<bool(const ICacheEntryPtr&)>& onValidate);
    // Disposes and forgets every entry; the hit and miss counts stay.
    void dispose();

    double maxSize() const { return maxSize_; }
    double size() const { return size_; }
    size_t numEntries() const { return map_.size(); }
    int64_t hits() const { return hits_; }
    int64_t misses() const { return misses_; }

    // "LruCache (maxSize=<KB> KB,size=<KB> KB,hits=h,misses=m,hitRate=r)"
    std::string toString() const;

private:
    struct Item {
        CacheKey key;
        ICacheEntryPtr entry;
    };
    using Order = std::list<Item>;  // most recently used first

    void trim();
    static void releaseEntry(const ICacheEntryPtr& entry);

    double maxSize_;
    double size_ = 0;
    Order order_;
    std::unordered_map<CacheKey, Order::iterator, CacheKeyHash> map_;
    int64_t hits_ = 0;
    int64_t misses_ = 0;
};

}  // namespace util::memory

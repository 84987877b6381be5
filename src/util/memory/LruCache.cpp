/*
 * Pairs a list ordered by last use with a map from key to list position, so lookup, reordering and
 * eviction need no search through the list. Both containers and the running size have to change
 * together. An entry's weight is read when it enters and again when it leaves, so it must stay the
 * same in between.
 */
#include "util/memory/LruCache.h"

#include <cmath>

#include "util/memory/IReleasableCacheEntry.h"

namespace util::memory {

// Values that are neither text, number nor identifiable object are keyed by their text, and so
// share a key with a text spelled the same.
CacheKey::CacheKey(const platform::Value& value) : key_(static_cast<const void*>(nullptr)) {
    if (value.isText()) key_ = value.asText();
    else if (value.isNumber()) key_ = value.asDouble();
    else if (value.identity()) key_ = value.identity();
    else key_ = value.toString();
}

// Entries without a release method are simply let go of.
void LruCache::releaseEntry(const ICacheEntryPtr& entry) {
    if (auto* r = dynamic_cast<IReleasableCacheEntry*>(entry.get())) r->release();
}

ICacheEntryPtr LruCache::put(const CacheKey& key, ICacheEntryPtr entry) {
    auto found = map_.find(key);
    if (found == map_.end()) {
        size_ += entry->getSize();
        order_.push_front(Item{key, std::move(entry)});
        map_.emplace(key, order_.begin());
        // An entry heavier than the whole budget does not stay: with a limit of 100, adding 150
        // evicts the older entries and then the new one.
        trim();
        return nullptr;
    }
    auto it = found->second;
    ICacheEntryPtr old = it->entry;
    // The same entry stays in the cache, so it is only moved to the front and must not be
    // released.
    if (old == entry) {
        order_.splice(order_.begin(), order_, it);
        return old;
    }
    size_ -= old->getSize();
    order_.erase(it);
    size_ += entry->getSize();
    order_.push_front(Item{key, std::move(entry)});
    // Erasing the list item ended the old iterator, so the map has to point at the new one.
    found->second = order_.begin();
    releaseEntry(old);
    trim();
    return old;
}

void LruCache::trim() {
    while (size_ > maxSize_ && !order_.empty()) {
        // Moved out first, because the key and the entry are still needed after pop_back destroys
        // the list item.
        Item item = std::move(order_.back());
        order_.pop_back();
        size_ -= item.entry->getSize();
        map_.erase(item.key);
        releaseEntry(item.entry);
    }
}

ICacheEntryPtr LruCache::take(const CacheKey& key) {
    auto found = map_.find(key);
    if (found == map_.end()) {
        ++misses_;
        return nullptr;
    }
    ++hits_;
    // splice relinks the item without invalidating its iterator, so the map needs no update.
    order_.splice(order_.begin(), order_, found->second);
    return found->second->entry;
}

ICacheEntryPtr LruCache::remove(const CacheKey& key) {
    auto found = map_.find(key);
    if (found == map_.end()) return nullptr;
    ICacheEntryPtr entry = found->second->entry;
    size_ -= entry->getSize();
    order_.erase(found->second);
    map_.erase(found);
    releaseEntry(entry);
    return entry;
}

void LruCache::removeInvalid(const std::function<bool(const ICacheEntryPtr&)>& onValidate) {
    if (!onValidate) return;
    // Keys are copied and removed afterwards, since remove erases list items and would break the
    // loop over them.
    std::vector<CacheKey> invalid;
    for (const auto& item : order_)
        if (!onValidate(item.entry)) invalid.push_back(item.key);
    for (const auto& key : invalid) remove(key);
}

void LruCache::dispose() {
    // The cache is emptied before the entries are disposed, so an entry calling back finds it
    // empty.
    Order entries = std::move(order_);
    order_.clear();
    map_.clear();
    size_ = 0;
    for (auto& item : entries) item.entry->dispose();
}

std::string LruCache::toString() const {
    // Cuts to whole kilobytes: 1535 bytes show as 1.
    auto kb = [](double bytes) { return std::to_string(static_cast<int64_t>(std::trunc(bytes / 1024.0))); };
    int64_t total = hits_ + misses_;
    // Whole percent, rounded down: 2 hits and 1 miss give 66. The check avoids dividing by zero
    // before the first lookup.
    int64_t rate = total == 0 ? 0 : (hits_ * 100) / total;
    return "LruCache (maxSize=" + kb(maxSize_) + " KB,size=" + kb(size_) + " KB,hits=" + std::to_string(hits_) +
           ",misses=" + std::to_string(misses_) + ",hitRate=" + std::to_string(rate) + ")";
}

}  // namespace util::memory

#pragma once

#include <memory>

namespace util::memory {

// An entry of LruCache: its weight in the cache's budget unit and dispose().
class ICacheEntry {
public:
    virtual ~ICacheEntry() = default;
    virtual double getSize() const = 0;
    virtual void dispose() = 0;
};

using ICacheEntryPtr = std::shared_ptr<ICacheEntry>;

}  // namespace util::memory

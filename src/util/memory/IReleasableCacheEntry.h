#pragma once

#include "util/memory/ICacheEntry.h"

namespace util::memory {

// An entry that is told when the cache lets go of it (evicted, replaced or
// removed). It may still be in use elsewhere: releasing is not disposing.
class IReleasableCacheEntry : public ICacheEntry {
public:
    virtual void release() = 0;
};

}  // namespace util::memory

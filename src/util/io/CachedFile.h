#pragma once

#include <memory>
#include <string>

namespace util::io {

// One file tracked by FileCache.
struct CachedFile final {
    std::string nativePath;  // the key
    double size = 0;          // bytes
    double lastAccessed = 0;  // milliseconds since the Unix epoch
    int deleteAttempts = 0;   // deletions tried since the last use
};

using CachedFilePtr = std::shared_ptr<CachedFile>;

}  // namespace util::io

#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Lifetime.h"
#include "util/io/FileCache.h"

namespace platform {
class Injector;
}

namespace mobile::util {

class AssetResolver;

// The application's disk cache: made at start-up with the application's
// limits, told of every file use, locked by the product flows against
// clearing, and cleared from the settings screen.
class FileCacheUtil {
public:
    static constexpr double MAX_SIZE = 15728640;         // 15 MiB
    static constexpr double MAX_LIFETIME = 604800000;    // 7 days
    static constexpr double MIN_LIFETIME = 172800000;    // 2 days

    // Where the cache lives (from the asset file layout).
    struct Locations {
        std::filesystem::path cacheInfoFile;   // "cache_info.json" in the storage folder
        std::filesystem::path tempStorageDir;  // "as_tmp"
        std::filesystem::path assetsCacheDir;  // "cache"

        static Locations of(const AssetResolver& assets);
    };
    // The localised text of a locale key.
    using Localizer = std::function<std::string(const std::string& key)>;

    FileCacheUtil(Locations locations, Localizer localize);
    // Made by the injector: the locations come from the mapped AssetResolver,
    // the "cacheEmpty" text from the mapped LocalizedAssetResolver, else from
    // the mapped text resolver of the views (read when the text is needed;
    // the key itself while neither is mapped).
    explicit FileCacheUtil(platform::Injector& injector);
    ~FileCacheUtil();
    FileCacheUtil(const FileCacheUtil&) = delete;
    FileCacheUtil& operator=(const FileCacheUtil&) = delete;

    // Deletes the temporary folder, then makes the cache and calls back once.
    void init(std::function<void()> onComplete);
    // Forwards to the cache; none before init completed or after dispose.
    std::optional<std::filesystem::path> update(const std::filesystem::path& file);

    void lockCache() { ++locks_; }
    void unlockCache() {
        if (locks_ > 0) --locks_;
    }
    bool isCacheLocked() const { return locks_ > 0; }

    double cacheSize() const { return cache_ ? cache_->size() : 0; }
    // "(" + the "cacheEmpty" text or the formatted size + ")".
    std::string formattedSize() const;
    // Empties the cache; the callback receives the bytes left. A locked cache
    // answers at once with its present size and clears nothing.
    void deleteCache(std::function<void(double)> onComplete);

    void dispose();

    ::util::io::FileCache* cache() const { return cache_.get(); }

private:
    Locations locations_;
    Localizer localize_;
    int locks_ = 0;
    std::unique_ptr<::util::io::FileCache> cache_;
    bool disposed_ = false;
    platform::Lifetime life_;
};

}  // namespace mobile::util

/*
 * Owns the disk cache and guards access to it. The cache exists only between the completion of
 * init and dispose; outside that span update gives none and the size is 0. Clearing is refused
 * while the lock count is above zero, and its result is reported at once or when the cache signals
 * a change in its processing state.
 */
#include "mobile/util/FileCacheUtil.h"

#include "common/util/io/FileUtil.h"
#include "common/util/maths/Num.h"
#include "mobile/controller/localisation/LocalizedAssetResolver.h"
#include "mobile/util/AssetResolver.h"
#include "platform/framework/Injector.h"

namespace mobile::util {

using common::util::io::FileUtil;

FileCacheUtil::FileCacheUtil(Locations locations, Localizer localize)
    : locations_(std::move(locations)), localize_(std::move(localize)) {}

FileCacheUtil::Locations FileCacheUtil::Locations::of(const AssetResolver& assets) {
    return Locations{assets.cacheInfoFile(), assets.tempStorageDir(), assets.assetsCacheDir()};
}

// The text function keeps a reference to the injector, so the injector must outlive this object.
FileCacheUtil::FileCacheUtil(platform::Injector& injector)
    : FileCacheUtil(Locations::of(*injector.get<AssetResolver>()),
                    [&injector](const std::string& key) -> std::string {
                        using controller::localisation::LocalizedAssetResolver;
                        std::shared_ptr<::ui::localization::ILocaleResolver> resolver =
                            injector.tryGet<LocalizedAssetResolver>();
                        if (!resolver) resolver = injector.tryGet<::ui::localization::ILocaleResolver>();
                        if (!resolver) return key;
                        auto text = resolver->getLocalizedText(key);
                        return text ? *text : key;
                    }) {}

FileCacheUtil::~FileCacheUtil() = default;

void FileCacheUtil::init(std::function<void()> onComplete) {
    auto alive = life_.tracker();
    // The deletion result is ignored: the cache is made even if the temporary folder could not be
    // removed.
    auto make = [this, alive, onComplete = std::move(onComplete)](bool) {
        // The deletion may finish after this object is gone, so the tracker must be tested before
        // disposed_, which is itself a member. In both cases onComplete is not called.
        if (alive.expired() || disposed_) return;
        cache_ = std::make_unique<::util::io::FileCache>(MAX_SIZE, locations_.cacheInfoFile, locations_.tempStorageDir,
                                                         std::vector<std::filesystem::path>{locations_.assetsCacheDir},
                                                         MAX_LIFETIME, MIN_LIFETIME);
        if (onComplete) onComplete();
    };
    FileUtil::deleteFile(locations_.tempStorageDir, true, std::move(make));
}

std::optional<std::filesystem::path> FileCacheUtil::update(const std::filesystem::path& file) {
    if (!cache_ || cache_->disposed()) return std::nullopt;
    return cache_->update(file);
}

std::string FileCacheUtil::formattedSize() const {
    double size = cacheSize();
    std::string inner = size < 1 ? (localize_ ? localize_("cacheEmpty") : std::string("cacheEmpty"))
                                 : common::util::maths::Num::formatBytesSize(size);
    return "(" + inner + ")";
}

void FileCacheUtil::deleteCache(std::function<void(double)> onComplete) {
    // Captures by reference, so it may be used only during this call; the deferred branch below
    // moves onComplete into a callback of its own.
    auto done = [&](double size) {
        if (onComplete) onComplete(size);
    };
    if (isCacheLocked() || !cache_ || cache_->disposed()) {
        done(cacheSize());
        return;
    }
    // An idle, empty cache is answered without clearing. One that is still processing goes on to
    // clear(), even at size 0.
    if (!cache_->processing() && cache_->size() < 1) {
        done(0);
        return;
    }
    cache_->clear();
    // Still processing after clear() means that the work goes on, so the size is read only at the
    // next change signal.
    if (cache_->processing()) {
        cache_->processingChanged.connectOnce([cb = std::move(onComplete)](::util::io::FileCache& c) {
            if (cb) cb(c.size());
        });
    } else {
        done(cache_->size());
    }
}

void FileCacheUtil::dispose() {
    // Set before the cache goes, so an init still waiting for its deletion cannot make a new one.
    // A second dispose finds no cache and changes nothing.
    disposed_ = true;
    if (cache_ && !cache_->disposed()) cache_->dispose();
    cache_.reset();
}

}  // namespace mobile::util

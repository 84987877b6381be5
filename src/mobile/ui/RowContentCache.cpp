/*
 * Moves the content of reused list rows into a memory cache and back. rowReused() stores what the
 * row offers under the item it is leaving; rowGivenItem() looks up the new item and passes a hit
 * to the row. contentOf() and show() are the matching two steps for an image view.
 */
#include "mobile/ui/RowContentCache.h"

#include "platform/display/DisplayObject.h"
#include "ui/UIEngine.h"
#include "ui/display/CachedGraphic.h"
#include "ui/display/CachedImage.h"
#include "ui/view/ImageView.h"

namespace mobile::ui {

RowContentCache::~RowContentCache() = default;

util::memory::LruCache& RowContentCache::ensureCache() {
    if (!cache_) {
        auto& engine = ::ui::UIEngine::sharedEngine();
        // The cast makes the whole product a double, so large screens cannot overflow an integer:
        // 1080 x 1920 gives 8294400. The size is read once, so a changed screen counts only after
        // dispose().
        cache_ = std::make_unique<util::memory::LruCache>(static_cast<double>(engine.width()) * engine.height() * 4);
    }
    return *cache_;
}

void RowContentCache::rowReused(ICachingRow& row, const util::memory::CacheKey& previousItem) {
    // A row that offers nothing does not even create the cache.
    if (auto content = row.getContentForCaching()) ensureCache().put(previousItem, content);
}

bool RowContentCache::rowGivenItem(ICachingRow& row, const util::memory::CacheKey& item) {
    if (!cache_) return false;
    auto content = cache_->take(item);
    if (!content) return false;
    row.showCachedContent(content);
    return true;
}

void RowContentCache::dispose() {
    if (cache_) cache_->dispose();
    cache_.reset();
}

util::memory::ICacheEntryPtr RowContentCache::contentOf(const ::ui::view::ImageView& imageView) {
    if (auto cached = imageView.getCachedImage()) return cached;
    if (auto graphic = std::dynamic_pointer_cast<::ui::display::CachedGraphic>(imageView.image())) return graphic;
    return nullptr;
}

void RowContentCache::show(::ui::view::ImageView& imageView, const util::memory::ICacheEntryPtr& content) {
    // An entry that is not a display object leaves the view's image unchanged.
    if (auto object = std::dynamic_pointer_cast<platform::DisplayObject>(content)) imageView.setImage(object);
}

}  // namespace mobile::ui

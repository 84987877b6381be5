#pragma once

#include <memory>

#include "util/memory/CacheKey.h"
#include "util/memory/ICacheEntry.h"
#include "util/memory/LruCache.h"

namespace ui::view {
class ImageView;
}

namespace mobile::ui {

// A list row whose content can be kept while the row shows another item.
class ICachingRow {
public:
    virtual ~ICachingRow() = default;
    // The content worth keeping (an image row: its image view's CachedImage
    // or CachedGraphic), or none.
    virtual util::memory::ICacheEntryPtr getContentForCaching() = 0;
    // Shows kept content instead of loading it.
    virtual void showCachedContent(const util::memory::ICacheEntryPtr& content) = 0;
};

// The row content cache of list adapters: when a row view is reused for
// another item, its content goes into a memory cache under the row's previous
// item; when a row is given an item whose content is kept, the row shows it at
// once. The cache is made on first use with a budget of one screen, the
// engine's width x height x 4 bytes; dispose() disposes every kept entry.
class RowContentCache {
public:
    RowContentCache() = default;
    ~RowContentCache();
    RowContentCache(const RowContentCache&) = delete;
    RowContentCache& operator=(const RowContentCache&) = delete;

    // The row is about to show another item than `previousItem`.
    void rowReused(ICachingRow& row, const util::memory::CacheKey& previousItem);
    // The row now shows `item`: true when kept content was handed to it.
    bool rowGivenItem(ICachingRow& row, const util::memory::CacheKey& item);
    void dispose();

    // The cache, or none before first use.
    util::memory::LruCache* cache() const { return cache_.get(); }

    // What an image row keeps: its image view's CachedImage or CachedGraphic.
    static util::memory::ICacheEntryPtr contentOf(const ::ui::view::ImageView& imageView);
    // Shows kept content through the image view's image.
    static void show(::ui::view::ImageView& imageView, const util::memory::ICacheEntryPtr& content);

private:
    util::memory::LruCache& ensureCache();

    std::unique_ptr<util::memory::LruCache> cache_;
};

}  // namespace mobile::ui

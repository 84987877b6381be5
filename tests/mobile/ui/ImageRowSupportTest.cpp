/*
 * Checks how image property texts become pictures on an ImageView, and how recycled rows get their
 * pictures back. The first test counts the graphics a fake library builds to tell shared pictures
 * from new ones. The second moves rows between items on a started engine, so that the row cache
 * fills, evicts and is disposed. Both rest on process-wide state, the image loader or the engine,
 * and reset it at their start and end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "mobile/controller/asset/GraphicLibrary.h"
#include "mobile/ui/RowContentCache.h"
#include "mobile/ui/ViewPropertyValues.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "ui/UIEngine.h"
#include "ui/display/CachedImage.h"
#include "ui/layout/ImageLayout.h"
#include "ui/view/ImageLoader.h"
#include "ui/view/ImageView.h"

using mobile::ui::RowContentCache;
using mobile::ui::ViewPropertyValues;

namespace {

class FakeLibrary : public mobile::controller::asset::GraphicLibrary {
public:
    std::shared_ptr<platform::DisplayObject> getGraphic(std::string_view name) const override {
        if (name != "brokenImageIcon" && name != "icon_cart") return nullptr;
        // Counts graphics built, not requests: an unknown name has already returned null. It is
        // mutable because getGraphic is const.
        ++made;
        auto s = std::make_shared<platform::Sprite>();
        s->graphics().beginFill(0x112233);
        s->graphics().drawRect(0, 0, 24, 24);
        s->graphics().endFill();
        return s;
    }
    mobile::controller::asset::GraphicTypePtr getGraphicType(std::string_view) const override { return nullptr; }
    mutable int made = 0;
};

std::shared_ptr<ui::view::ImageView> imageView() {
    return std::make_shared<ui::view::ImageView>(std::make_shared<ui::layout::ImageLayout>(24, 24));
}

TEST(ViewPropertyValuesTest, AssetFileAndCachedAssetValues) {
    auto library = std::make_shared<FakeLibrary>();
    ViewPropertyValues values(library);
    ui::view::ImageLoader::resetForTesting();

    auto a = imageView(), b = imageView(), c = imageView();
    ASSERT_TRUE(values.applyToImageView(*a, "image", "@asset/cache/icon_cart"));
    ASSERT_TRUE(values.applyToImageView(*b, "image", "@asset/cache/icon_cart"));
    EXPECT_EQ(a->image(), b->image());  // one CachedImage shared by every view naming it
    EXPECT_TRUE(a->getCachedImage());
    EXPECT_EQ(library->made, 1);
    ASSERT_TRUE(values.applyToImageView(*c, "image", "@asset/icon_cart"));
    EXPECT_NE(c->image(), a->image());  // a new instance
    EXPECT_FALSE(c->getCachedImage());
    EXPECT_EQ(library->made, 2);

    auto file = imageView();
    ASSERT_TRUE(values.applyToImageView(*file, "localUrl", "@filestyle/assets/logo.png"));
    EXPECT_EQ(file->localUrl(), "app:style/assets/logo.png");
    EXPECT_TRUE(values.applyToImageView(*file, "resizingEnabled", "true"));
    EXPECT_TRUE(file->resizingEnabled());

    // An unknown asset name, an unknown source and a property not taken here are each answered
    // with false, not with an exception.
    EXPECT_FALSE(values.applyToImageView(*file, "image", "@asset/cache/unknown"));
    EXPECT_FALSE(values.applyToImageView(*file, "image", "@other/icon_cart"));
    EXPECT_FALSE(values.applyToImageView(*file, "alpha", "0.5"));
    EXPECT_FALSE(values.resolve("plain text"));

    // Only icon_cart counts: neither the uncached instance nor the failed lookup of "unknown" left
    // an entry.
    EXPECT_EQ(values.numCachedImages(), 1u);
    values.releaseCachedImages();
    EXPECT_EQ(values.numCachedImages(), 0u);
    EXPECT_TRUE(a->image());  // views keep what they show
    // The name was released, so it is built anew. View a still holds the old picture, which keeps
    // the two addresses from coinciding by chance.
    values.applyToImageView(*b, "image", "@asset/cache/icon_cart");
    EXPECT_NE(b->image(), a->image());
    ui::view::ImageLoader::resetForTesting();
}

// The smallest row the cache can work with: both hooks pass its one view to RowContentCache, which
// reads the picture off the view or puts a kept one back.
class ImageRow : public mobile::ui::ICachingRow {
public:
    ImageRow() : view(imageView()) {}
    util::memory::ICacheEntryPtr getContentForCaching() override { return RowContentCache::contentOf(*view); }
    void showCachedContent(const util::memory::ICacheEntryPtr& content) override { RowContentCache::show(*view, content); }
    std::shared_ptr<ui::view::ImageView> view;
};

std::shared_ptr<ui::display::CachedImage> picture(int w, int h) {
    return std::make_shared<ui::display::CachedImage>(
        std::make_shared<platform::Bitmap>(std::make_shared<platform::BitmapData>(w, h, false, 0xFF000000)));
}

TEST(RowContentCacheTest, RecycledRowsKeepTheirPictureUnderTheirItemWithinOneScreenOfBytes) {
    auto& engine = ui::UIEngine::sharedEngine();
    engine.resetForTesting();
    auto stage = std::make_shared<platform::Stage>(320, 480);
    auto root = std::make_shared<platform::Sprite>();
    stage->addChild(root);
    // The engine must stand on this stage before the first picture is kept, because the cache made
    // then takes its limit from the stage: 320 x 480 x 4 = 614400 bytes.
    engine.init(root, false, 12, 30, 50);
    {
        RowContentCache rows;
        ImageRow row, other;
        EXPECT_FALSE(rows.rowGivenItem(other, "item1"));  // nothing kept: no cache made yet
        EXPECT_EQ(rows.cache(), nullptr);

        auto first = picture(200, 200);  // 200 x 200 x 3 bytes, opaque
        row.view->setImage(first);
        rows.rowReused(row, "item1");  // the row moves on to another item
        ASSERT_TRUE(rows.cache());
        EXPECT_DOUBLE_EQ(rows.cache()->maxSize(), 320.0 * 480 * 4);
        EXPECT_TRUE(rows.rowGivenItem(other, "item1"));  // item 1 is back in another row: shown at once
        EXPECT_EQ(other.view->image(), first);

        // Five pictures of 120000 bytes fit one screen (614400 bytes): the
        // sixth evicts the least recently used, item 1.
        std::vector<std::shared_ptr<ui::display::CachedImage>> kept;
        // Item 1 was last used before this loop, so it is the oldest throughout. Items 1 to 5 take
        // 600000 bytes; item 6 would bring that to 720000, over the limit. The vector keeps its
        // own references, so a picture can still be asked about after the cache has let it go.
        for (int i = 2; i <= 6; ++i) {
            kept.push_back(picture(200, 200));
            row.view->setImage(kept.back());
            rows.rowReused(row, "item" + std::to_string(i));
        }
        EXPECT_EQ(rows.cache()->numEntries(), 5u);
        EXPECT_FALSE(rows.rowGivenItem(other, "item1"));
        EXPECT_FALSE(first->disposed());  // evicted for space: only dropped
        EXPECT_TRUE(rows.rowGivenItem(other, "item2"));

        ImageRow plain;  // a row showing a plain picture keeps nothing
        plain.view->setImage(std::make_shared<platform::Sprite>());
        rows.rowReused(plain, "item7");
        EXPECT_FALSE(rows.rowGivenItem(other, "item7"));

        rows.dispose();
        // kept[4] is item 6's picture, as the loop began at 2, and it was still in the cache.
        // Disposing the cache disposes the pictures it holds, whereas eviction left item 1's
        // usable.
        EXPECT_TRUE(kept[4]->disposed());
        EXPECT_EQ(rows.cache(), nullptr);
    }
    // Comes after the inner block, so the rows and their cache are destroyed while the engine is
    // still set up.
    engine.resetForTesting();
}

}  // namespace

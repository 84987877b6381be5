/*
 * Checks how prints of one photo share a bitmap by counting shares, and when that bitmap is really
 * freed. One test drives the shared selection data directly: an update stores a bitmap with one
 * share, retain adds another, prepareForCaching gives one back until the last passes to the cache,
 * and release frees the bitmap only in that cached state. The thumbnail tests go through
 * DigitalPrint, where getCurrentData takes a share and puts a thumbnail on the current size's
 * holder, while getDataForCaching and disposeBitmapData give shares up. Share count and thumbnails
 * have to move together, so these tests look at both.
 */
#include <gtest/gtest.h>

#include <memory>

#include "mobile/model/transient/CartItemDigitalPrint.h"
#include "mobile/model/LoggedWarnings.h"
#include "mobile/model/transient/PrintSelectionData.h"
#include "platform/display/Bitmap.h"
#include "mobile/model/transient/CartItemFixtures.h"

namespace {

using namespace cart_test;
using platform::BitmapData;

TEST(PrintSelectionData, PrintsOfOnePhotoShareOneSelection) {
    auto translator = std::make_shared<FakeTranslator>();
    CartItemDigitalPrint item(translator, "prints", "5.7.0", 0);
    auto size = product(10, {{1, 0.3}}, "D");
    item.addProduct(size);
    auto a = photo(1), again = photo(1), b = photo(2);
    // The order is photo 1, photo 2, photo 1, so the two prints that must share stand at 0 and 2
    // with a different photo between them.
    for (const auto& p : {a, b, again}) item.projectImages.add(p);
    item.populate({size}, size);
    const auto& prints = item.viewablePrints();
    EXPECT_EQ(prints[2]->selectionData(), prints[0]->selectionData());
    EXPECT_NE(prints[1]->selectionData(), prints[0]->selectionData());
    EXPECT_EQ(translator->selectionsMade, 2);

    auto bitmap = std::make_shared<BitmapData>(10, 20, true);
    // Both prints reach the same selection data, so the second call brings a bitmap that is
    // already stored and the count stays at 1 instead of rising to 2.
    prints[0]->updateBitmapData(bitmap);
    prints[2]->updateBitmapData(bitmap);
    EXPECT_EQ(prints[2]->selectionData()->retainCount(), 1) << "the same bitmap again does nothing";
}

TEST(PrintSelectionData, TheCacheOwnsTheBitmapOnlyWithTheLastShare) {
    mobile_model_test::LoggedWarnings log;
    auto data = std::make_shared<mobile::model::transient::PrintSelectionData>();
    EXPECT_EQ(data->retain(), nullptr) << "empty";
    EXPECT_EQ(data->prepareForCaching(), nullptr);
    auto bitmap = std::make_shared<BitmapData>(10, 20, true);
    data->update(bitmap);
    // The size follows from the pixels and the transparency: 10 x 20 x 4 = 800 here, and 10 x 20 x
    // 3 = 600 for the opaque bitmap at the end.
    EXPECT_DOUBLE_EQ(data->getSize(), 800);
    EXPECT_EQ(data->retain(), bitmap);
    EXPECT_EQ(data->retainCount(), 2);
    // With two shares out, this only gives one back (2 to 1). The data becomes cached when the
    // call is made with a single share left, as happens further down.
    EXPECT_EQ(data->prepareForCaching(), data);
    EXPECT_EQ(data->retainCount(), 1);
    EXPECT_FALSE(data->isCached());
    data->release();
    EXPECT_FALSE(bitmap->disposed()) << "eviction frees only a cached share";
    data->prepareForCaching();
    EXPECT_TRUE(data->isCached());
    // Retaining cached data takes over the cache's share rather than adding one, so the count
    // reads 1 and not 2, and a release would no longer free the bitmap.
    EXPECT_EQ(data->retain(), bitmap) << "the cached share passes back";
    EXPECT_EQ(data->retainCount(), 1);
    EXPECT_FALSE(data->isCached());
    data->prepareForCaching();
    data->release();
    EXPECT_TRUE(bitmap->disposed());
    EXPECT_EQ(data->bmpData(), nullptr);
    EXPECT_EQ(data->retainCount(), 0);
    EXPECT_DOUBLE_EQ(data->getSize(), 0);
    EXPECT_TRUE(log.anyContains("Disposing bitmap data"));
    // Disposing data that is already empty must not push the count below 0, and the emptied object
    // can still take a new bitmap afterwards.
    data->dispose();
    EXPECT_EQ(data->retainCount(), 0);
    data->update(std::make_shared<BitmapData>(10, 20, false));
    EXPECT_DOUBLE_EQ(data->getSize(), 600);
    EXPECT_EQ(data->retainCount(), 1) << "held again";
}

}  // namespace

namespace {

using mobile::model::transient::DigitalPrint;
using project_designer::views::containers::HolderVO;

// One photo in two sizes, each drawn with its own holder.
struct DrawnPrint {
    ProductPriceBreaksLksPtr small = product(10, {{1, 0.3}}, "D"), large = product(20, {{1, 1.5}}, "D");
    FakeTranslator translator;
    // Members are initialised in the order they are declared, so the translator has to stay above
    // the print that is built from it.
    DigitalPrint print{photo(1), translator};
    std::shared_ptr<HolderVO> smallHolder = std::make_shared<HolderVO>(), largeHolder = std::make_shared<HolderVO>();
    std::shared_ptr<BitmapData> bitmap = std::make_shared<BitmapData>(10, 20, true);

    DrawnPrint() {
        // The size added first becomes the current one, so tests that don't choose a size work
        // with product 10 and smallHolder.
        print.addProduct(small, 1);
        print.addProduct(large, 1);
        print.setDataByProductRemoteId(10, smallHolder);
        print.setDataByProductRemoteId(20, largeHolder);
    }
    std::shared_ptr<BitmapData> shown(const std::shared_ptr<HolderVO>& holder) const {
        // A failed EXPECT does not leave the function, so the thumbnail is tested again before it
        // is used.
        EXPECT_TRUE(holder->thumbnail()) << "no thumbnail";
        return holder->thumbnail() ? holder->thumbnail()->bitmapData() : nullptr;
    }
};

TEST(PrintThumbnails, CurrentDataIsNullWithoutACurrentDrawnSize) {
    FakeTranslator translator;
    DigitalPrint fresh(photo(1), translator);
    EXPECT_EQ(fresh.getCurrentData(), nullptr) << "no size is current";
    fresh.addProduct(product(10, {{1, 0.3}}, "D"), 1);
    EXPECT_EQ(fresh.getCurrentData(), nullptr) << "the size is not drawn yet";

    DrawnPrint p;
    // No size has the id -1, so there is no current data although a bitmap is present. The count
    // of 1 is the share from updateBitmapData alone.
    p.print.setCurrentProductRemoteId(-1);
    p.print.updateBitmapData(p.bitmap);
    EXPECT_EQ(p.print.getCurrentData(), nullptr);
    EXPECT_EQ(p.print.selectionData()->retainCount(), 1) << "nothing retained for no data";
}

TEST(PrintThumbnails, CurrentDataRetainsAndShowsTheBitmapOncePerCall) {
    DrawnPrint p;
    p.print.updateBitmapData(p.bitmap);
    EXPECT_EQ(p.print.getCurrentData(), p.smallHolder);
    EXPECT_EQ(p.shown(p.smallHolder), p.bitmap);
    EXPECT_EQ(p.print.selectionData()->retainCount(), 2);
    auto first = p.smallHolder->thumbnail();
    p.print.getCurrentData();
    EXPECT_EQ(p.print.selectionData()->retainCount(), 3);
    EXPECT_NE(p.smallHolder->thumbnail(), first) << "a fresh display object each time";
    EXPECT_FALSE(p.largeHolder->thumbnail()) << "only the current size";

    // Three shares are out: one from the update and one from each getCurrentData. The calls take
    // the count from 3 to 2 to 1, and the third, finding a single share, turns it into the cached
    // one.
    p.print.getDataForCaching();
    p.print.getDataForCaching();
    EXPECT_FALSE(p.print.selectionData()->isCached());
    EXPECT_EQ(p.print.selectionData()->retainCount(), 1);
    p.print.getDataForCaching();
    EXPECT_TRUE(p.print.selectionData()->isCached());
    p.print.getCurrentData();
    EXPECT_EQ(p.print.selectionData()->retainCount(), 1) << "the cached share passes to the row";
    EXPECT_FALSE(p.print.selectionData()->isCached());
}

TEST(PrintThumbnails, CurrentDataTakesThePreviousDataThumbnailWithoutRetaining) {
    DrawnPrint p;
    p.print.updateBitmapData(p.bitmap);
    p.print.getCurrentData();
    auto shownBefore = p.smallHolder->thumbnail();
    p.print.setCurrentProductRemoteId(20);
    // Given the previous holder, the print hands over that holder's thumbnail object itself, so no
    // new share is taken. The count stays at 2: one from the update, one from the first
    // getCurrentData.
    EXPECT_EQ(p.print.getCurrentData(p.smallHolder), p.largeHolder);
    EXPECT_EQ(p.largeHolder->thumbnail(), shownBefore);
    EXPECT_EQ(p.print.selectionData()->retainCount(), 2) << "the row's share moves with its thumbnail";

    auto empty = std::make_shared<HolderVO>();
    p.print.getCurrentData(empty);
    EXPECT_FALSE(p.largeHolder->thumbnail()) << "previous data without a thumbnail passes none";
    EXPECT_EQ(p.print.selectionData()->retainCount(), 2);
}

TEST(PrintThumbnails, CurrentDataWithoutABitmapClearsTheThumbnail) {
    DrawnPrint p;
    // A leftover thumbnail is planted on the holder although the print has no bitmap, to show that
    // getCurrentData removes it and takes no share.
    p.smallHolder->setThumbnail(std::make_shared<platform::Bitmap>(p.bitmap));
    EXPECT_EQ(p.print.getCurrentData(), p.smallHolder);
    EXPECT_FALSE(p.smallHolder->thumbnail());
    EXPECT_EQ(p.print.selectionData()->retainCount(), 0);
}

TEST(PrintThumbnails, ANewBitmapClearsOnlyThumbnailsShowingAnother) {
    DrawnPrint p;
    auto next = std::make_shared<BitmapData>(10, 20, false);
    p.print.updateBitmapData(p.bitmap);
    p.print.getCurrentData();
    // One holder now shows the old bitmap and the other already shows the next, so the update has
    // to compare bitmaps and not clear every holder.
    p.largeHolder->setThumbnail(std::make_shared<platform::Bitmap>(next));
    p.print.updateBitmapData(next);
    EXPECT_FALSE(p.smallHolder->thumbnail()) << "showed the old bitmap";
    EXPECT_EQ(p.shown(p.largeHolder), next);

    // The old bitmap is put back on purpose: an update with the bitmap already stored stops before
    // it looks at the thumbnails, so even this one stays.
    p.smallHolder->setThumbnail(std::make_shared<platform::Bitmap>(p.bitmap));
    p.print.updateBitmapData(next);
    EXPECT_TRUE(p.smallHolder->thumbnail()) << "the same bitmap again does nothing";
}

TEST(PrintThumbnails, DisposingClearsThumbnailsOnlyWhenTheBitmapIsFreed) {
    mobile_model_test::LoggedWarnings log;
    DrawnPrint p;
    p.print.updateBitmapData(p.bitmap);
    p.print.getCurrentData();
    p.print.setCurrentProductRemoteId(20);
    p.print.getCurrentData();
    // The steps below count down from exactly three shares, one from the update and one for each
    // size shown, so another number ends the test here.
    ASSERT_EQ(p.print.selectionData()->retainCount(), 3);

    p.print.disposeBitmapData();
    p.print.disposeBitmapData();
    EXPECT_EQ(p.shown(p.smallHolder), p.bitmap) << "one share is still held";
    EXPECT_EQ(p.shown(p.largeHolder), p.bitmap);
    EXPECT_FALSE(p.bitmap->disposed());

    p.print.disposeBitmapData();
    EXPECT_TRUE(p.bitmap->disposed());
    EXPECT_FALSE(p.smallHolder->thumbnail());
    EXPECT_FALSE(p.largeHolder->thumbnail());
}

}  // namespace

/*
 * Follows the share count on a print's bitmap and the moment the bitmap is disposed. Prints of the
 * same photo use one PrintSelectionData, whose update() starts the count at one and whose retain()
 * adds to it. prepareForCaching() gives a share back while others remain and turns the last one
 * into the cache's share, the only one release() frees.
 */
#include <gtest/gtest.h>

#include <memory>

#include "mobile/model/CartItemDigitalPrint.h"
#include "mobile/model/LoggedWarnings.h"
#include "mobile/model/PrintSelectionData.h"
#include "mobile/model/cart/CartItemFixtures.h"

namespace {

using namespace cart_test;
using platform::BitmapData;

TEST(PrintSelectionData, PrintsOfOnePhotoShareOneSelection) {
    auto translator = std::make_shared<FakeTranslator>();
    CartItemDigitalPrint item(translator, "prints", "5.7.0", 0);
    auto size = product(10, {{1, 0.3}}, "D");
    item.addProduct(size);
    // a and again are separate objects with the same photo id. Added as a, b, again, they become
    // prints 0 and 2, so three prints need only two selections.
    auto a = photo(1), again = photo(1), b = photo(2);
    for (const auto& p : {a, b, again}) item.projectImages.add(p);
    item.populate({size}, size);
    const auto& prints = item.viewablePrints();
    EXPECT_EQ(prints[2]->selectionData(), prints[0]->selectionData());
    EXPECT_NE(prints[1]->selectionData(), prints[0]->selectionData());
    EXPECT_EQ(translator->selectionsMade, 2);

    auto bitmap = std::make_shared<BitmapData>(10, 20, true);
    prints[0]->updateBitmapData(bitmap);
    prints[2]->updateBitmapData(bitmap);
    EXPECT_EQ(prints[2]->selectionData()->retainCount(), 1) << "the same bitmap again does nothing";
}

TEST(PrintSelectionData, TheCacheOwnsTheBitmapOnlyWithTheLastShare) {
    mobile_model_test::LoggedWarnings log;
    auto data = std::make_shared<mobile::model::PrintSelectionData>();
    EXPECT_EQ(data->retain(), nullptr) << "empty";
    EXPECT_EQ(data->prepareForCaching(), nullptr);
    auto bitmap = std::make_shared<BitmapData>(10, 20, true);
    data->update(bitmap);
    // 10 x 20 pixels at 4 bytes with transparency; the opaque bitmap at the end counts 3 bytes a
    // pixel, giving 600.
    EXPECT_DOUBLE_EQ(data->getSize(), 800);
    EXPECT_EQ(data->retain(), bitmap);
    EXPECT_EQ(data->retainCount(), 2);
    EXPECT_EQ(data->prepareForCaching(), data);
    // Two shares were held, so this call only dropped one and nothing is cached yet.
    EXPECT_EQ(data->retainCount(), 1);
    EXPECT_FALSE(data->isCached());
    data->release();
    EXPECT_FALSE(bitmap->disposed()) << "eviction frees only a cached share";
    data->prepareForCaching();
    EXPECT_TRUE(data->isCached());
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
    // Disposing data that is already empty must not push the count below 0.
    data->dispose();
    EXPECT_EQ(data->retainCount(), 0);
    data->update(std::make_shared<BitmapData>(10, 20, false));
    EXPECT_DOUBLE_EQ(data->getSize(), 600);
    EXPECT_EQ(data->retainCount(), 1) << "held again";
}

}  // namespace

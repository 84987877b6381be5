/*
 * Builds DataLists from typed items and checks the adapter items made of them: order and object
 * identity are kept, an empty list gives none, and an unsuitable item type fails when the items
 * are asked for.
 */
#include "mobile/ui/IDataSource.h"

#include <gtest/gtest.h>

#include "support/ErrorText.h"

namespace mobile::ui {
namespace {

using ::ui::view::AdapterItem;
using test_support::errorOf;

struct Order {
    int id = 0;
};

TEST(DataListTest, AdapterItemsKeepTheOrderAndTheObjects) {
    auto first = std::make_shared<Order>(Order{1});
    auto second = std::make_shared<Order>(Order{2});
    // Put in as 2, 1, so sorting by id would show.
    auto items = DataList::of<std::shared_ptr<Order>>({second, first}).adapterItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].as<Order>(), second);
    EXPECT_EQ(items[1].as<Order>(), first);

    auto words = DataList::of<std::string>({"b", "a"}).adapterItems();
    EXPECT_EQ(words, (std::vector<AdapterItem>{"b", "a"}));
}

TEST(DataListTest, NoneGivesNoAdapterItems) {
    EXPECT_TRUE(DataList().adapterItems().empty());
}

TEST(DataListTest, ItemsAListCannotShowFailWithItsText) {
    // Holds Order by value, unlike the shared pointers above.
    auto list = DataList::of<Order>({Order{1}});
    EXPECT_EQ(errorOf([&] { list.adapterItems(); }), "DataList: the items cannot be shown in a list");
}

}  // namespace
}  // namespace mobile::ui

#include "common/util/collections/ListUtil.h"

#include <gtest/gtest.h>

#include "common/collections/MutableList.h"

using common::util::collections::ListUtil;
using platform::Value;

namespace {

Value item(int id, const char* name) { return Value::object({{"id", id}, {"name", name}}); }

TEST(ListUtilTest, SearchesByLooseEqualityFromTheEnd) {
    Value list = Value::array({item(1, "a"), item(2, "b"), item(2, "c"), item(3, "d")});
    EXPECT_EQ(ListUtil::indexIn(list, "id", 2), 2);  // the last match
    EXPECT_EQ(ListUtil::indexIn(list, "id", "2"), 2);  // loose: a number equals its text
    EXPECT_EQ(ListUtil::findIn(list, "id", 2).get("name"), Value("c"));
    EXPECT_TRUE(ListUtil::findIn(list, "id", 9).isUndefined());
    EXPECT_TRUE(ListUtil::existsIn(list, "name", "d"));
    EXPECT_FALSE(ListUtil::existsIn(Value(), "name", "d"));
    EXPECT_EQ(ListUtil::indexIn(Value::null(), "id", 1), -1);

    // Without a property name: the value itself, strictly, first index.
    Value a = item(1, "x");
    Value plain = Value::array({5, "5", a, 5});
    EXPECT_EQ(ListUtil::indexIn(plain, "", 5), 0);
    EXPECT_EQ(ListUtil::indexIn(plain, "", "5"), 1);
    EXPECT_EQ(ListUtil::indexIn(plain, "", a), 2);
    EXPECT_EQ(ListUtil::indexIn(plain, "", item(1, "x")), -1);  // another object

    Value collected = ListUtil::collectFrom(list, "id", "2");
    EXPECT_EQ(collected.size(), 2u);
    EXPECT_EQ(ListUtil::collectUniqueValuesFrom(list, "id"), Value::array({1, 2, 3}));
}

TEST(ListUtilTest, BinarySearch) {
    Value sorted = Value::array();
    for (int id : {2, 4, 4, 8, 16, 23}) sorted.push(item(id, "n"));
    struct Case {
        int32_t key;
        int64_t start, end;
        int64_t expected;
    } cases[] = {
        {2, 0, -1, 0}, {23, 0, -1, 5}, {8, 0, -1, 3}, {5, 0, -1, -1}, {1, 0, -1, -1}, {99, 0, -1, -1},
        {8, 4, -1, -1},  // outside the range searched
        {2, 1, 3, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(ListUtil::binaryIndexIn(sorted, "id", c.key, c.start, c.end), c.expected);
    int64_t four = ListUtil::binaryIndexIn(sorted, "id", 4);
    EXPECT_TRUE(four == 1 || four == 2);
    EXPECT_EQ(ListUtil::binaryIndexIn(Value::array(), "id", 1), -1);
    EXPECT_EQ(ListUtil::binaryFindIn(sorted, "id", 16).get("id"), Value(16));
}

TEST(ListUtilTest, ListsArraysAndRemoval) {
    common::collections::MutableList<Value> list(std::vector<Value>{item(1, "a"), item(2, "b")});
    EXPECT_EQ(ListUtil::indexIn(list, "name", "b"), 1);  // a List is read in place
    EXPECT_TRUE(ListUtil::isEmpty());
    EXPECT_TRUE(ListUtil::isEmpty(Value::array()));
    EXPECT_FALSE(ListUtil::isEmpty(Value::array({1})));
    EXPECT_TRUE(ListUtil::isEmpty(Value(5)));  // no length
    EXPECT_FALSE(ListUtil::isEmpty(Value::object({{"length", 2}})));
    EXPECT_TRUE(ListUtil::anythingToArray(Value()).isNull());
    EXPECT_EQ(ListUtil::anythingToArray(3), Value::array({3}));
    EXPECT_EQ(ListUtil::vectorToArray({1, 2}), Value::array({1, 2}));

    Value arr = Value::array({item(1, "a"), item(1, "b"), item(2, "c")});
    Value alias = arr;
    EXPECT_EQ(ListUtil::removeFromArray(arr, "id", 1).get("name"), Value("b"));
    EXPECT_EQ(alias.size(), 2u);  // removed in place
    EXPECT_TRUE(ListUtil::removeFromArray(arr, "id", 7).isUndefined());
}

struct Product {
    int remoteId;
    std::string name;
};

TEST(ListUtilTest, TypedListsWithProjections) {
    std::vector<Product> products{{3, "a"}, {5, "b"}, {5, "c"}, {9, "d"}};
    EXPECT_EQ(ListUtil::indexIn(products, &Product::remoteId, 5), 2);
    const Product* found = ListUtil::findIn(products, &Product::name, std::string("d"));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->remoteId, 9);
    EXPECT_EQ(ListUtil::findIn(products, &Product::remoteId, 4), nullptr);
    EXPECT_EQ(ListUtil::binaryIndexIn(products, &Product::remoteId, 9), 3);
    EXPECT_EQ(ListUtil::binaryFindIn(products, [](const Product& p) { return p.remoteId; }, 3)->name, "a");
    common::collections::List<Product> list(products);
    EXPECT_EQ(ListUtil::binaryIndexIn(list, &Product::remoteId, 4), -1);
}

}  // namespace

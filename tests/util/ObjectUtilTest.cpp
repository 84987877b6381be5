/*
 * Pins down comparing, cloning, merging and listing the properties of dynamic values. The cases
 * show what is shared with the source and what is copied, and what null and other empty input
 * gives.
 */
#include "util/ObjectUtil.h"

#include <gtest/gtest.h>

using platform::Value;
using util::ObjectUtil;

namespace {

TEST(ObjectUtilTest, CompareIsOneSidedForPlainObjects) {
    Value ab = Value::object({{"a", 1}, {"b", "x"}});
    Value abc = Value::object({{"a", "1"}, {"b", "x"}, {"c", true}});
    // The keys of the first object are looked up in the second and extra keys there are ignored:
    // ab equals abc, but abc has a c that ab lacks. Arrays must agree in length and order, and two
    // typed objects differ even with the same class name and contents.
    struct Case {
        Value a, b;
        bool equal;
    } cases[] = {
        {ab, abc, true},
        {abc, ab, false},
        {1, "1", true},
        {nullptr, Value(), true},  // loosely equal
        {nullptr, 0, false},
        {Value::array({ab, 2}), Value::array({Value::object({{"a", 1}, {"b", "x"}}), 2}), true},
        {Value::array({ab, 2}), Value::array({2, ab}), false},
        {Value::array({1}), Value::array({1, 2}), false},
        {Value::typedObject("x::A", {{"a", 1}}), Value::typedObject("x::A", {{"a", 1}}), false},
        {Value::array(), Value::object(), false},
    };
    for (const auto& c : cases) EXPECT_EQ(ObjectUtil::compare(c.a, c.b), c.equal) << c.a.toJsonText() << c.b.toJsonText();
}

TEST(ObjectUtilTest, CloneSharesArraysButCopiesNestedObjects) {
    Value inner = Value::object({{"x", 1}});
    Value arr = Value::array({1});
    Value src = Value::object({{"inner", inner}, {"list", arr}, {"n", 2}});
    Value copy = ObjectUtil::clone(src);
    copy.get("list").push(2);
    EXPECT_EQ(arr.size(), 2u);  // shared
    copy.get("inner").set("x", 99);
    EXPECT_EQ(inner.get("x"), Value(1));  // not shared
    EXPECT_EQ(copy.get("n"), Value(2));
    EXPECT_TRUE(ObjectUtil::clone(Value()).isNull());
    // Zero and the empty string are treated like null here.
    EXPECT_TRUE(ObjectUtil::clone(0).isNull());
    EXPECT_TRUE(ObjectUtil::clone("").isNull());
}

TEST(ObjectUtilTest, CopyAndProperties) {
    Value dest = Value::object({{"a", 1}, {"b", 2}});
    Value result = ObjectUtil::copy(dest, Value::object({{"b", 3}, {"c", 4}}));
    // The merge changes dest itself and returns it: b is overwritten with 3 and c is added.
    EXPECT_TRUE(result.sameAs(dest));
    EXPECT_EQ(dest, Value::object({{"a", 1}, {"b", 3}, {"c", 4}}));
    EXPECT_TRUE(ObjectUtil::copy(Value(), dest).isNull());
    EXPECT_TRUE(ObjectUtil::copy(dest, nullptr).isNull());
    EXPECT_EQ(ObjectUtil::getProperties(dest), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(ObjectUtil::getProperties(Value()), std::nullopt);
}

}  // namespace

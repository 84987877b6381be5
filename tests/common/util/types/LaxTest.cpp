/*
 * Pins down how Lax converts a platform Value to a boolean, integer, number, text or array, and
 * what TypeInspector knows about classes. The conversion tests set inputs beside expected results,
 * and similar inputs recur because the functions treat them differently. The class test first
 * registers descriptions for two C++ types; the lookups then answer from them, both for C++
 * objects and for typed Values carrying the same class name.
 */
#include "common/util/types/Lax.h"

#include <gtest/gtest.h>

#include <cmath>

using common::util::types::ClassDescription;
using common::util::types::Lax;
using common::util::types::TypeInspector;
using platform::Value;

namespace {

// Text is matched exactly: "true" and "TRUE" count, mixed-case "True" does not. A number has to
// equal 1, so 2 is false.
TEST(LaxTest, ToBoolean) {
    struct Case {
        Value v;
        bool expected;
    } cases[] = {
        {true, true},  {false, false}, {1, true},        {1.0, true},      {2, false},    {0, false},
        {"1", true},   {"true", true}, {"TRUE", true},   {"True", false},  {"yes", false}, {Value(), false},
        {nullptr, false}, {"", false}, {Value::array(), false},
    };
    for (const auto& c : cases) EXPECT_EQ(Lax::toBoolean(c.v), c.expected) << c.v.toString();
}

// After a leading "#", hexadecimal digits are read up to the first other character, so "#12zz"
// gives 0x12 = 18, while plain "42abc" gives 0. Large values wrap modulo 2^32 into the signed
// range: "#FFFFFFFF" becomes -1 and 4294967296 + 5 becomes 5. NaN and infinity give 0.
TEST(LaxTest, ToInt) {
    struct Case {
        Value v;
        int32_t expected;
    } cases[] = {
        {Value(), 0},      {nullptr, 0},       {"", 0},          {"null", 0},      {"NULL", 0},
        {"#ff", 255},      {"#FF", 255},       {"#FFFFFFFF", -1}, {"#12zz", 18},   {"#", 0},
        {"# -ff", -255},   {"3.9", 3},         {"-3.9", -3},     {"12.7", 12},     {"0x1F", 31},
        {"42abc", 0},      {"abc", 0},         {true, 1},        {false, 0},       {" 7 ", 7},
        {4294967296.0 + 5, 5}, {2147483648.0, -2147483647 - 1}, {NAN, 0},     {INFINITY, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Lax::toInt(c.v), c.expected) << c.v.toString();
}

// Stricter than toInt about trailing characters: "#12zz" is 0 here and 18 there. Negative input
// wraps, so -2 gives 4294967296 - 2 = 4294967294.
TEST(LaxTest, ToUint) {
    struct Case {
        Value v;
        uint32_t expected;
    } cases[] = {
        {"#FFFFFFFF", 4294967295u}, {"-1", 4294967295u}, {"#12zz", 0u}, {"#10", 16u},
        {Value(), 0u},              {nullptr, 0u},       {"12", 12u},   {-2, 4294967294u},
    };
    for (const auto& c : cases) EXPECT_EQ(Lax::toUint(c.v), c.expected) << c.v.toString();
}

// A numeric prefix is enough, so "12abc" is 12 and "0x1A" stops after its 0. Empty text and an
// undefined Value give NaN unless the second argument is true, which turns them into 0; null is 0
// without it.
TEST(LaxTest, ToNumber) {
    EXPECT_TRUE(std::isnan(Lax::toNumber("")));
    EXPECT_EQ(Lax::toNumber("", true), 0);
    EXPECT_EQ(Lax::toNumber(" 2.5kg"), 2.5);
    EXPECT_EQ(Lax::toNumber("12abc"), 12);
    EXPECT_EQ(Lax::toNumber("0x1A"), 0);
    EXPECT_EQ(Lax::toNumber("-1e3x"), -1000);
    EXPECT_TRUE(std::isnan(Lax::toNumber(Value())));
    EXPECT_EQ(Lax::toNumber(Value(), true), 0);
    EXPECT_EQ(Lax::toNumber(nullptr), 0);
    EXPECT_EQ(Lax::toNumber(true), 1);
    EXPECT_EQ(Lax::toNumber(Value::date(1234)), 1234);
}

TEST(LaxTest, ToStringToArrayAndJson) {
    EXPECT_EQ(Lax::toString(Value()), "");
    EXPECT_EQ(Lax::toString(nullptr), "");
    EXPECT_EQ(Lax::toString(1.5), "1.5");
    EXPECT_EQ(Lax::toString(3.0), "3");
    EXPECT_EQ(Lax::toString(false), "false");
    EXPECT_EQ(Lax::toString("x"), "x");

    Value fields = Lax::toArray("a,,b");
    ASSERT_TRUE(fields.isArray());
    EXPECT_EQ(fields, Value::array({"a", "", "b"}));
    // Splitting an empty text still yields one field, the empty one, not an empty array.
    EXPECT_EQ(Lax::toArray(""), Value::array({""}));
    EXPECT_EQ(Lax::toArray(" a , b"), Value::array({" a ", " b"}));  // not trimmed
    Value arr = Value::array({1});
    EXPECT_TRUE(Lax::toArray(arr).sameAs(arr));
    EXPECT_TRUE(Lax::toArray(5).isNull());

    EXPECT_EQ(Lax::jsonArrayToString(Value::array({1, "a"})), "[1,\"a\"]");
    EXPECT_EQ(Lax::jsonArrayToString(Value::array()), "");
    EXPECT_EQ(Lax::jsonArrayToString(Value()), "");
}

TEST(LaxTest, AngleConversions) {
    EXPECT_DOUBLE_EQ(Lax::degreesToRad(180), 3.141592653589793);
    EXPECT_DOUBLE_EQ(Lax::radToDegrees(3.141592653589793 / 2), 90);
}

// The virtual destructor makes the type polymorphic, so the class of a derived object can be found
// through a base reference.
struct Registration {
    virtual ~Registration() = default;
};
struct GuestRegistration : Registration {};

TEST(LaxTest, VariablesOfRegisteredClasses) {
    TypeInspector::registerType<Registration>(
        {"mobile.service.vo::Registration",
         {{"email", "String"}, {"age", "int"}, {"newsletter", "Boolean"}},
         {{"FIELD_EMAIL", "String"}},
         {"validate"}});
    TypeInspector::registerType<GuestRegistration>({"mobile.service.vo::GuestRegistration", {{"code", "String"}}, {}, {}});

    GuestRegistration guest;
    const Registration& asBase = guest;
    EXPECT_EQ(TypeInspector::getUnqualifiedClassName(asBase), "GuestRegistration");  // the dynamic type
    Registration reg;
    // Constants are left out by default, which leaves the 3 variables. The two flags ask for
    // variables and constants: (true, true) gives 3 + 1 = 4 with the constant last, and (false,
    // true) gives 1.
    auto vars = Lax::getVariablesInfoOf(reg);
    ASSERT_EQ(vars.size(), 3u);
    EXPECT_EQ(vars[1].name(), "age");
    EXPECT_TRUE(vars[1].isInt());
    EXPECT_FALSE(vars[1].isConstant());
    auto all = Lax::getVariablesInfoOf(reg, true, true);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_TRUE(all[3].isConstant());
    EXPECT_EQ(Lax::getVariablesInfoOf(reg, false, true).size(), 1u);
    EXPECT_TRUE(Lax::getVariablesInfo(Value(5)).empty());  // no description: nothing

    // A typed Value has no C++ object behind it; its class name leads to the registered
    // description.
    Value typed = Value::typedObject("mobile.service.vo::Registration");
    EXPECT_EQ(Lax::getVariablesInfo(typed).size(), 3u);
    EXPECT_TRUE(TypeInspector::doesObjectHaveMethod(typed, "validate"));
    EXPECT_FALSE(TypeInspector::doesObjectHaveMethod(typed, "email"));
    EXPECT_TRUE(TypeInspector::doesObjectHaveMethod(reg, "validate"));
    EXPECT_FALSE(TypeInspector::doesObjectHaveMethod(Value::object(), "validate"));
}

TEST(TypeInspectorTest, UnqualifiedNames) {
    EXPECT_EQ(TypeInspector::getUnqualifiedClassName("mobile.model.domain::Product"), "Product");
    EXPECT_EQ(TypeInspector::getUnqualifiedClassName("Product"), "Product");
    EXPECT_EQ(TypeInspector::getUnqualifiedClassName(Value::object()), "Object");
    EXPECT_EQ(TypeInspector::getUnqualifiedClassName(Value::typedObject("a.b::Album")), "Album");
    EXPECT_EQ(TypeInspector::getUnqualifiedClassName(Value("x")), "String");
    EXPECT_EQ(TypeInspector::getUnqualifiedClassName(Value(2)), "int");
    EXPECT_EQ(TypeInspector::getUnqualifiedClassName(Value(2.5)), "Number");
    EXPECT_EQ(TypeInspector::getUnqualifiedClassName(Value::array()), "Array");
}

}  // namespace

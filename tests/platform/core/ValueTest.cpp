/*
 * Pins the behaviour of Value, a dynamic type with script-like rules for comparing and converting.
 * Tables set out loose and strict equality and the readings as number, integer and text. Copies of
 * a Value share their container until clone() makes a new one, and objects keep the order in which
 * their keys were first set. JSON goes both ways, with set answers for the kinds JSON lacks. The
 * last tests let objects share key lists and class aliases and check that a change to one does not
 * show in another. Tests that make a container hold itself undo that before they end.
 */
#include "platform/core/Value.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace platform {
namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

// --- loose and strict equality -----------------------------------------------

struct EqualityCase {
    const char* name;
    Value a;
    Value b;
    // Expected answers. The test asks for each with the operands in both orders, so neither
    // comparison may depend on the side a value stands on.
    bool loose;
    bool strict;
};

TEST(ValueEquality, TableOfLooseAndStrictCases) {
    // Containers are equal only to themselves under both comparisons, so the "itself" rows need
    // one named value to put on both sides.
    Value arr = Value::array({1});
    Value obj = Value::object({{"a", 1}});
    Value bytes = Value::bytes({1, 2});
    // Loose equality compares a boolean or a text with a number as numbers: true against "1" is 1
    // against 1, but true against "true" is 1 against NaN. Undefined and null equal each other and
    // nothing else. Arrays are not converted, so an array differs even from its own text. The big
    // integer is 2^53 + 1: turned into a double it would become 2^53 and wrongly match.
    const EqualityCase cases[] = {
        {"undefined == null", Value(), nullptr, true, false},
        {"null == null", nullptr, nullptr, true, true},
        {"undefined == undefined", Value(), Value(), true, true},
        {"null != 0", nullptr, 0, false, false},
        {"null != empty text", nullptr, "", false, false},
        {"undefined != 0", Value(), 0, false, false},
        {"undefined != false", Value(), false, false, false},
        {"integer == real", 1, 1.0, true, true},
        {"integer != real fraction", 1, 1.5, false, false},
        {"big integer exact", int64_t{9007199254740993}, 9007199254740992.0, false, false},
        {"NaN != NaN", NaN, NaN, false, false},
        {"number == its text", 1, "1", true, false},
        {"number == text with blanks", 12, " 12 ", true, false},
        {"number == hex text", 31, "0x1F", true, false},
        {"zero == empty text", 0, "", true, false},
        {"zero == blank text", 0, "  ", true, false},
        {"number != non-number text", 1, "1a", false, false},
        {"real == exponent text", 1500.0, "1.5e3", true, false},
        {"true == 1", true, 1, true, false},
        {"true == \"1\"", true, "1", true, false},
        {"false == 0", false, 0, true, false},
        {"false == \"\"", false, "", true, false},
        {"false == \"0\"", false, "0", true, false},
        {"true != 2", true, 2, false, false},
        {"true != \"true\"", true, "true", false, false},
        {"false != null", false, nullptr, false, false},
        {"text == text", "abc", "abc", true, true},
        {"text case matters", "abc", "ABC", false, false},
        {"Infinity text", Inf, "Infinity", true, false},
        {"-Infinity text", -Inf, "-Infinity", true, false},
        {"array itself", arr, arr, true, true},
        {"equal arrays differ", Value::array({1}), Value::array({1}), false, false},
        {"array != its text", arr, "1", false, false},
        {"array != number", arr, 1, false, false},
        {"object itself", obj, obj, true, true},
        {"equal objects differ", Value::object({{"a", 1}}), obj, false, false},
        {"object != null", obj, nullptr, false, false},
        {"bytes itself", bytes, bytes, true, true},
        {"equal bytes differ", Value::bytes({1, 2}), bytes, false, false},
        {"date == date", Value::date(1000), Value::date(1000), true, true},
        {"date == its time", Value::date(1000), 1000, true, false},
        {"date == its text", Value::date(0), "Thu Jan 1 00:00:00 GMT+0000 1970", true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Value::looseEquals(c.a, c.b), c.loose) << c.name;
        EXPECT_EQ(Value::looseEquals(c.b, c.a), c.loose) << c.name << " (swapped)";
        EXPECT_EQ(Value::strictEquals(c.a, c.b), c.strict) << c.name;
        EXPECT_EQ(Value::strictEquals(c.b, c.a), c.strict) << c.name << " (swapped)";
    }
}

TEST(ValueEquality, StructuralEqualityComparesContents) {
    // The == operator compares contents at every depth where strictEquals() asks for the same
    // container. An integer 1 and a real 1.0 still match.
    EXPECT_EQ(Value::array({1, "a", Value::object({{"k", nullptr}})}),
              Value::array({1.0, "a", Value::object({{"k", nullptr}})}));
    // No conversion takes place here: a number and its text differ, as do undefined and null,
    // which loose equality holds equal.
    EXPECT_NE(Value::array({1}), Value::array({"1"}));
    EXPECT_NE(Value(), Value(nullptr));
    // Unlike both script comparisons, == takes NaN as equal to NaN, so a value that holds NaN
    // equals its copy.
    EXPECT_EQ(Value(NaN), Value(NaN));
    // The class alias is part of the content, so equal members are not enough. The order of the
    // keys is not part of it, as the next check shows.
    EXPECT_NE(Value::typedObject("a.B", {{"x", 1}}), Value::object({{"x", 1}}));
    EXPECT_EQ(Value::object({{"a", 1}, {"b", 2}}), Value::object({{"b", 2}, {"a", 1}}));
    EXPECT_NE(Value::object({{"a", 1}}), Value::object({{"a", 1}, {"b", 2}}));
}

// --- conversions ---------------------------------------------------------------

struct NumberCase {
    const char* name;
    Value v;
    double number;  // toNumber(); NaN compared as NaN
    // Results of toInt() and toUint(): the number is cut toward zero and then taken modulo 2^32,
    // while NaN and the infinities give 0.
    int32_t i;
    uint32_t u;
};

TEST(ValueConversion, NumberIntAndUint) {
    // "-3.9" is cut to -3, which as unsigned is 2^32 - 3 = 4294967293. 2^31 wraps to INT32_MIN,
    // and one below INT32_MIN wraps to INT32_MAX. Hex text takes no sign, and text with anything
    // left over after the number is NaN. An array reads as its joined text would: an empty one
    // gives 0, one holding "7" gives 7, and "1,2" is no number.
    const NumberCase cases[] = {
        {"undefined", Value(), NaN, 0, 0},
        {"null", nullptr, 0, 0, 0},
        {"true", true, 1, 1, 1},
        {"false", false, 0, 0, 0},
        {"empty text", "", 0, 0, 0},
        {"blank text", " \t\n", 0, 0, 0},
        {"text 12.7", "12.7", 12.7, 12, 12},
        {"text -3.9", "-3.9", -3.9, -3, 4294967293u},
        {"text +5", "+5", 5, 5, 5},
        {"text .5", ".5", 0.5, 0, 0},
        {"text 5.", "5.", 5, 5, 5},
        {"text 1e3", "1e3", 1000, 1000, 1000},
        {"text 0x1F", "0x1F", 31, 31, 31},
        {"text 0XfF", "0XfF", 255, 255, 255},
        {"text 0x", "0x", NaN, 0, 0},
        {"text -0x1", "-0x1", NaN, 0, 0},
        {"text 42abc", "42abc", NaN, 0, 0},
        {"text 1e", "1e", NaN, 0, 0},
        {"text .", ".", NaN, 0, 0},
        {"text Infinity", " Infinity ", Inf, 0, 0},
        {"text -Infinity", "-Infinity", -Inf, 0, 0},
        {"text infinity", "infinity", NaN, 0, 0},
        {"text -1", "-1", -1, -1, 4294967295u},
        {"text 1e400", "1e400", Inf, 0, 0},
        {"text 1e-400", "1e-400", 0, 0, 0},
        {"2^32 wraps", 4294967296.0, 4294967296.0, 0, 0},
        {"2^31 wraps", 2147483648.0, 2147483648.0, INT32_MIN, 2147483648u},
        {"-2^31-1 wraps", -2147483649.0, -2147483649.0, INT32_MAX, 2147483647u},
        {"integer wraps", int64_t{4294967297}, 4294967297.0, 1, 1},
        {"NaN", NaN, NaN, 0, 0},
        {"infinity", Inf, Inf, 0, 0},
        {"date", Value::date(1234), 1234, 1234, 1234},
        {"empty array", Value::array(), 0, 0, 0},
        {"array of one", Value::array({"7"}), 7, 7, 7},
        {"array of two", Value::array({1, 2}), NaN, 0, 0},
        {"object", Value::object(), NaN, 0, 0},
    };
    for (const auto& c : cases) {
        double n = c.v.toNumber();
        // NaN equals nothing, itself included, so EXPECT_EQ would fail even on the right answer.
        if (std::isnan(c.number))
            EXPECT_TRUE(std::isnan(n)) << c.name << " gave " << n;
        else
            EXPECT_EQ(n, c.number) << c.name;
        EXPECT_EQ(c.v.toInt(), c.i) << c.name;
        EXPECT_EQ(c.v.toUint(), c.u) << c.name;
    }
}

TEST(ValueConversion, LenientPrefixReading) {
    // Where toNumber() refuses text with a tail, this reader stops at the first character that
    // cannot continue the number. "0x1A" gives 0, as hex is not read here, and "3e" gives 3, as an
    // exponent without digits is left out. With no number at the start the result is NaN.
    EXPECT_EQ(Value::readNumberPrefix(" 2.5kg"), 2.5);
    EXPECT_EQ(Value::readNumberPrefix("12abc"), 12);
    EXPECT_EQ(Value::readNumberPrefix("0x1A"), 0);
    EXPECT_EQ(Value::readNumberPrefix("-.5e1x"), -5);
    EXPECT_EQ(Value::readNumberPrefix("3e"), 3);
    EXPECT_EQ(Value::readNumberPrefix("-Infinityx"), -Inf);
    EXPECT_TRUE(std::isnan(Value::readNumberPrefix("")));
    EXPECT_TRUE(std::isnan(Value::readNumberPrefix("abc")));
    EXPECT_TRUE(std::isnan(Value::readNumberPrefix("-")));
}

TEST(ValueConversion, Booleans) {
    EXPECT_FALSE(Value().toBoolean());
    EXPECT_FALSE(Value(nullptr).toBoolean());
    EXPECT_FALSE(Value(0).toBoolean());
    EXPECT_FALSE(Value(NaN).toBoolean());
    EXPECT_FALSE(Value(-0.0).toBoolean());
    EXPECT_FALSE(Value("").toBoolean());
    // Text is true unless it is empty, so "0" is true here although loose equality holds it equal
    // to false.
    EXPECT_TRUE(Value("0").toBoolean());
    EXPECT_TRUE(Value("false").toBoolean());
    EXPECT_TRUE(Value(0.1).toBoolean());
    // Containers are true even when empty, and a date is true even at time 0, although its number
    // is 0.
    EXPECT_TRUE(Value::array().toBoolean());
    EXPECT_TRUE(Value::object().toBoolean());
    EXPECT_TRUE(Value::date(0).toBoolean());
}

TEST(ValueConversion, Texts) {
    // Inside an array null and undefined become empty text and a nested array is joined in, hence
    // "1,,a,,2,3". A typed object shows only the part of its alias after the last dot. The large
    // negative integer must not pass through a double, which would turn its last digit from 3 into
    // 2. Dates count milliseconds from 1970, so -86400000 is one day earlier.
    struct {
        Value v;
        const char* text;
    } cases[] = {
        {Value(), "undefined"},
        {nullptr, "null"},
        {true, "true"},
        {false, "false"},
        {int64_t{-9007199254740993}, "-9007199254740993"},
        {1.0, "1"},
        {-0.0, "0"},
        {0.1, "0.1"},
        {1.5, "1.5"},
        {123456789012.0, "123456789012"},
        {1e21, "1e+21"},
        {1.5e21, "1.5e+21"},
        {1e20, "100000000000000000000"},
        {0.000001, "0.000001"},
        {1e-7, "1e-7"},
        {-2.5e-8, "-2.5e-8"},
        {0.1 + 0.2, "0.30000000000000004"},
        {NaN, "NaN"},
        {Inf, "Infinity"},
        {-Inf, "-Infinity"},
        {Value::date(0), "Thu Jan 1 00:00:00 GMT+0000 1970"},
        {Value::date(1700000000000), "Tue Nov 14 22:13:20 GMT+0000 2023"},
        {Value::date(-86400000), "Wed Dec 31 00:00:00 GMT+0000 1969"},
        {Value::date(NaN), "Invalid Date"},
        {Value::bytes({'h', 'i'}), "hi"},
        {Value::array({1, nullptr, "a", Value(), Value::array({2, 3})}), "1,,a,,2,3"},
        {Value::object({{"a", 1}}), "[object Object]"},
        {Value::typedObject("com.corvane.vo.ProductVO"), "[object ProductVO]"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.v.toString(), c.text);
}

TEST(ValueConversion, ArrayHoldingItselfJoinsWithoutEndlessRecursion) {
    Value a = Value::array({1});
    // The second element is the array itself. Met again while it is being joined, it gives empty
    // text, hence "1,".
    a.push(a);
    EXPECT_EQ(a.toString(), "1,");
    a.asArray().clear();  // break the cycle
}

TEST(ValueConversion, Int64Reading) {
    EXPECT_EQ(Value(int64_t{1} << 40).toInt64(), int64_t{1} << 40);
    EXPECT_EQ(Value("-12.9").toInt64(), -12);
    EXPECT_EQ(Value(NaN).toInt64(), 0);
    // Out of range stops at the limit here, where toInt() would wrap.
    EXPECT_EQ(Value(1e30).toInt64(), INT64_MAX);
    // 2^64 - 1 is too large for the int64_t behind Kind::Integer, so the value is held as a real.
    EXPECT_EQ(Value(uint64_t{18446744073709551615u}).kind(), Value::Kind::Number);
}

// --- reference semantics and clone ----------------------------------------------

TEST(ValueReferences, CopiesShareContainersAndCloneDoesNot) {
    Value a = Value::object({{"list", Value::array({1, 2})}, {"n", 1}});
    Value alias = a;
    alias.set("n", 2);
    // get() gives a handle to the stored list and not a copy of it, so pushing onto the result
    // changes what a and alias both hold.
    a.get("list").push(3);
    EXPECT_EQ(a.get("n"), Value(2));
    EXPECT_EQ(alias.get("list").size(), 3u);

    // clone() goes all the way down: the nested list is new as well, so a push onto it leaves the
    // list in a at 3 entries.
    Value deep = a.clone();
    deep.get("list").push(4);
    deep.set("n", 3);
    EXPECT_EQ(a.get("list").size(), 3u);
    EXPECT_EQ(a.get("n"), Value(2));
    EXPECT_EQ(deep.get("list").size(), 4u);
}

TEST(ValueReferences, CloneKeepsSharingAndCyclesAndAlias) {
    Value shared = Value::array({1});
    // One array stands under two keys. The clone has to make one new array for both, or a later
    // change under "a" would no longer show under "b".
    Value root = Value::typedObject("x.Y", {{"a", shared}, {"b", shared}});
    // The object now holds itself. clone() has to point the inner reference at the new object and
    // must not copy without end.
    root.set("self", root);
    Value c = root.clone();
    EXPECT_EQ(c.asObject().classAlias(), "x.Y");
    EXPECT_TRUE(c.get("a").sameAs(c.get("b")));
    EXPECT_FALSE(c.get("a").sameAs(shared));
    EXPECT_TRUE(c.get("self").sameAs(c));
    // The object and its clone each hold themselves, so each cycle is undone on its own.
    root.remove("self");
    c.remove("self");
}

TEST(ValueReferences, ObjectsKeepInsertionOrderAndReplaceInPlace) {
    Value o = Value::object();
    for (int i = 20; i > 0; --i) o.set("k" + std::to_string(i), i);  // past the index threshold
    // The keys stand from k20 down to k1, which puts k15 at index 5. Setting it again replaces the
    // value and leaves the place alone.
    o.set("k15", "again");
    std::vector<std::string> keys = o.keys();
    ASSERT_EQ(keys.size(), 20u);
    EXPECT_EQ(keys.front(), "k20");
    EXPECT_EQ(keys[5], "k15");
    EXPECT_EQ(o["k15"], Value("again"));
    EXPECT_TRUE(o.remove("k20"));
    EXPECT_FALSE(o.remove("k20"));
    EXPECT_EQ(o.keys().front(), "k19");
    // With the front key gone the later entries have all moved up by one, and a lookup still has
    // to find the last of them.
    EXPECT_EQ(o["k1"], Value(1));
    EXPECT_TRUE(o["k20"].isUndefined());
}

TEST(ValueReferences, ReadingNeverThrowsWritingTheWrongKindDoes) {
    Value t = "text";
    // Indexing a value of the wrong kind or past the end gives undefined, so a reader can look
    // first and test the result afterwards.
    EXPECT_TRUE(t["x"].isUndefined());
    EXPECT_TRUE(t[3].isUndefined());
    EXPECT_TRUE(Value::array({1})[5].isUndefined());
    EXPECT_THROW(t.push(1), std::logic_error);
    EXPECT_THROW(t.set("k", 1), std::logic_error);
    // asText() does not convert: it throws on another kind, where toString() would give "1".
    EXPECT_THROW(Value(1).asText(), std::logic_error);
    Value a = Value::array();
    // Writing past the end grows the array and leaves undefined in the gap: index 2 on an empty
    // array makes the size 3.
    a.set(2, "c");
    EXPECT_EQ(a.size(), 3u);
    EXPECT_TRUE(a[0].isUndefined());
}

// --- JSON -----------------------------------------------------------------------------

TEST(ValueJson, RoundTripKeepsKindsAndOrder) {
    // 9223372036854775807 is the largest int64_t. Read through a double it would become 2^63, so
    // whole numbers need a kind of their own to come back exactly.
    const std::string text =
        R"({"z":1,"a":[true,false,null,-5,2.5,"t\u00e9xt",{"nested":{}},[]],"m":9223372036854775807,"e":""})";
    std::optional<Value> v = Value::parseJson(text);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->keys(), (std::vector<std::string>{"z", "a", "m", "e"}));
    EXPECT_EQ(v->get("z").kind(), Value::Kind::Integer);
    EXPECT_EQ(v->get("a")[2].kind(), Value::Kind::Null);
    EXPECT_EQ(v->get("a")[4].kind(), Value::Kind::Number);
    // The two bytes are U+00E9 in UTF-8, given as an escape in the source text. toJsonText()
    // writes the character itself and not the escape.
    EXPECT_EQ(v->get("a")[5].asText(), "t\xc3\xa9xt");
    EXPECT_EQ(v->get("m").asInteger(), INT64_MAX);
    EXPECT_EQ(v->toJsonText(), R"({"z":1,"a":[true,false,null,-5,2.5,"téxt",{"nested":{}},[]],"m":9223372036854775807,"e":""})");
    std::optional<Value> again = Value::parseJson(v->toJsonText(2));
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *v);
}

TEST(ValueJson, WritesScriptOnlyKindsAsJsonCan) {
    // An undefined member is left out of an object but becomes null in a list, where dropping it
    // would shift the later entries. NaN and infinity have no JSON form and become null too. 3.0
    // is written as 3 and so would read back as an Integer. Bytes go out as Base64: "Man" becomes
    // "TWFu".
    Value v = Value::object({{"skip", Value()},
                             {"nan", NaN},
                             {"whole", 3.0},
                             {"date", Value::date(1700000000123)},
                             {"bytes", Value::bytes({'M', 'a', 'n'})},
                             {"list", Value::array({Value(), Inf})}});
    EXPECT_EQ(v.toJsonText(),
              R"({"nan":null,"whole":3,"date":"2023-11-14T22:13:20.123Z","bytes":"TWFu","list":[null,null]})");
    EXPECT_EQ(Value().toJsonText(), "null");
    // The byte FF cannot occur in UTF-8, so it is replaced by U+FFFD, whose bytes are EF BF BD,
    // and the rest of the text is kept.
    EXPECT_EQ(Value("bad \xff utf8").toJsonText(), "\"bad \xef\xbf\xbd utf8\"");
}

TEST(ValueJson, CycleIsAProgrammingError) {
    Value o = Value::object();
    o.set("me", o);
    // toString() gives empty text for a container met inside itself, but JSON writing throws, as
    // it has no honest form for a cycle.
    EXPECT_THROW(o.toJson(), std::logic_error);
    o.remove("me");
}

TEST(ValueJson, MalformedInputFailsWithAMessage) {
    // Among these are near misses that a lenient parser might take: trailing commas, single
    // quotes, a leading zero, text after the value, and a byte that is not UTF-8.
    const char* bad[] = {"", "   ", "{", "[1,]", "{\"a\":1,}", "{'a':1}", "nul", "[1] x", "\"\xff\"",
                         "{\"a\" 1}", "01", "NaN"};
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(Value::parseJson(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    // The brackets are balanced, so only the depth can be refused, and that has to come from a
    // limit and not from running out of stack. 500 levels must still pass, so the limit lies
    // somewhere between.
    std::string deep(100000, '[');
    std::string error;
    EXPECT_FALSE(Value::parseJson(deep + std::string(100000, ']'), &error));
    EXPECT_NE(error.find("nesting"), std::string::npos) << error;
    EXPECT_TRUE(Value::parseJson(std::string(500, '[') + std::string(500, ']')));
}

TEST(ValueJson, DuplicateKeysKeepFirstPositionAndLastValue) {
    auto v = Value::parseJson(R"({"a":1,"b":2,"a":3})");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->keys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(v->get("a"), Value(3));
}

TEST(ValueJson, FromNlohmannDocuments) {
    // nlohmann::json sorts its keys, so the order of the text is lost before fromJson() sees it.
    // Only ordered_json, used below, can show that the order is kept.
    nlohmann::json j = nlohmann::json::parse(R"({"b":[1,2.5,"x"],"a":null})");
    Value v = Value::fromJson(j);
    EXPECT_EQ(v.get("b"), Value::array({1, 2.5, "x"}));
    EXPECT_TRUE(v.get("a").isNull());
    nlohmann::ordered_json o = nlohmann::ordered_json::parse(R"({"b":1,"a":2})");
    EXPECT_EQ(Value::fromJson(o).keys(), (std::vector<std::string>{"b", "a"}));
}

// Objects made with shared keys (one AMF traits, one transfer class) behave
// as any object: lookups, a member set later, a removal, a copy.
TEST(ValueObjectKeys, ObjectsMadeWithSharedKeysBehaveAsAnyObject) {
    std::vector<std::string> names;
    for (int i = 0; i < 12; ++i) names.push_back("field_" + std::to_string(i));
    // One constant key list is held by both objects, so an object that gains or loses a key must
    // do so without changing the list for the other.
    auto keys = std::make_shared<const Value::ObjectKeys>(names);
    Value a = Value::object(), b = Value::object();
    a.asObject().useKeys(keys);
    b.asObject().useKeys(keys);
    for (int i = 0; i < 12; ++i) {
        // append() takes no key: each value goes to the next unfilled key of the shared list, so
        // the one appended at step i lands under field_i.
        a.asObject().append(Value(i));
        b.asObject().append(Value(100 + i));
    }
    EXPECT_EQ(a["field_7"], Value(7));
    EXPECT_EQ(b["field_7"], Value(107));
    EXPECT_TRUE(a["missing"].isUndefined());
    // The shared list has no such key. It goes behind the 12 shared ones in a, at place 12, and
    // must not appear in b.
    a.set("extra", "x");
    a.set("field_3", "three");
    EXPECT_EQ(a["extra"], Value("x"));
    EXPECT_EQ(a["field_3"], Value("three"));
    EXPECT_EQ(a.asObject().keyAt(3), "field_3") << "setting a key keeps its place";
    EXPECT_EQ(a.asObject().keyAt(12), "extra");
    EXPECT_FALSE(b.has("extra"));
    // Taken while field_0 is still in a, so the removal that follows must not reach it.
    Value copy = a.clone();
    EXPECT_TRUE(a.asObject().remove("field_0"));
    EXPECT_TRUE(a["field_0"].isUndefined());
    EXPECT_EQ(a["field_11"], Value(11));
    EXPECT_EQ(a["extra"], Value("x"));
    EXPECT_EQ(copy["field_0"], Value(0)) << "the copy is its own";
    EXPECT_EQ(b["field_0"], Value(100));
    // Takes b from 12 keys to 32. Lookups must then work for the names that came with the shared
    // list as well as for those added one by one.
    for (int i = 0; i < 20; ++i) b.set("more_" + std::to_string(i), i);
    EXPECT_EQ(b["more_19"], Value(19));
    EXPECT_EQ(b["field_11"], Value(111));
    // No shared key of b is left unfilled, so a value without a name has nowhere to go.
    EXPECT_THROW(b.asObject().append(Value(1)), std::logic_error);
    // A list that repeats a name is refused when it is made, since a lookup of "a" would have two
    // places to choose from.
    EXPECT_THROW(Value::ObjectKeys({"a", "b", "a"}), std::logic_error);
}

// Objects of one traits hold their class alias once; each stays its own
// object, and a copy of a large one finds its members by its own index.
TEST(ValueObjectKeys, ASharedClassAliasIsHeldOnceAndCopiesStayTheirOwn) {
    auto alias = std::make_shared<const std::string>("com.example.ProductVO");
    Value a = Value::object(), b = Value::object();
    a.asObject().shareClassAlias(alias);
    b.asObject().shareClassAlias(alias);
    EXPECT_EQ(b.asObject().classAlias(), "com.example.ProductVO");
    // Compared by address, since equal text in two separate strings would not show that the alias
    // is held once.
    EXPECT_EQ(a.asObject().sharedClassAlias().get(), alias.get());
    EXPECT_EQ(a.clone().asObject().sharedClassAlias().get(), alias.get()) << "a clone shares it too";
    // An empty alias turns b back into a plain object. Only b lets go of the shared string, so a
    // keeps its class.
    b.asObject().setClassAlias("");
    EXPECT_TRUE(b.isPlainObject());
    EXPECT_EQ(a.asObject().classAlias(), "com.example.ProductVO");

    for (int i = 0; i < 20; ++i) a.set("k" + std::to_string(i), i);
    // This copies the Object itself and not a Value referring to it, so unlike a copied Value it
    // has members of its own.
    Value::Object copy = a.asObject();
    copy.set("k3", "changed");
    copy.set("new", 1);
    EXPECT_EQ(copy.get("k19"), Value(19));
    EXPECT_EQ(a["k3"], Value(3));
    EXPECT_FALSE(a.has("new"));
    // Removing the first key moves the later ones in copy, so k19 is looked up again, while a must
    // still have its k0.
    EXPECT_TRUE(copy.remove("k0"));
    EXPECT_EQ(copy.get("k19"), Value(19));
    EXPECT_EQ(a["k0"], Value(0));
}

}  // namespace
}  // namespace platform

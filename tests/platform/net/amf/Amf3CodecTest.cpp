/*
 * Pins the AMF3 codec to exact bytes and then checks what a round trip keeps: values, shared
 * identity and class aliases. Much of it rests on three tables that writer and reader must number
 * alike, for strings, objects and traits, since a reference is just an index into one of them.
 * Hand-written bytes cover forms a peer may send, and the last tests fix the error texts, byte
 * offsets and nesting limit.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/net/amf/Amf3Decoder.h"
#include "platform/net/amf/Amf3Encoder.h"
#include "platform/net/amf/AmfFormatError.h"
#include "platform/net/amf/ClassAliasRegistry.h"
#include "platform/net/amf/AmfTestBytes.h"
#include "support/ErrorText.h"

namespace platform {
namespace {

using amf_test::hexBytes;
using amf_test::toHex;

ClassAliasRegistry registryOf(std::initializer_list<const char*> aliases) {
    ClassAliasRegistry r;
    for (const char* a : aliases) r.registerAlias(a);
    return r;
}

struct GoldenCase {
    const char* name;
    Value value;
    const char* hex;
};

// Exact bytes, both directions: what we write must read back as the value.
TEST(Amf3Codec, GoldenEncodingsOfScalars) {
    // Integers are 29 bits in groups of seven, high group first, with the top bit meaning that
    // more follows: 128 becomes 81 00. A fourth byte carries eight full bits, so the range ends at
    // 268435455 and -268435456, and anything outside is written as a double. Lengths are shifted
    // left with the low bit set for inline data: "hi" has length 2, so 05. Object header 0b means
    // dynamic with no sealed members, and 23 means two sealed members and not dynamic.
    const GoldenCase cases[] = {
        {"undefined", Value(), "00"},
        {"null", nullptr, "01"},
        {"false", false, "02"},
        {"true", true, "03"},
        {"zero", 0, "04 00"},
        {"one-byte limit", 127, "04 7f"},
        {"two-byte start", 128, "04 81 00"},
        {"two-byte limit", 16383, "04 ff 7f"},
        {"three-byte start", 16384, "04 81 80 00"},
        {"three-byte limit", 2097151, "04 ff ff 7f"},
        {"four-byte start", 2097152, "04 80 c0 80 00"},
        {"largest integer", 268435455, "04 bf ff ff ff"},
        {"minus one", -1, "04 ff ff ff ff"},
        {"smallest integer", -268435456, "04 c0 80 80 00"},
        {"beyond the largest integer goes double", 268435456, "05 41 b0 00 00 00 00 00 00"},
        {"below the smallest integer goes double", -268435457, "05 c1 b0 00 00 01 00 00 00"},
        {"real", 1.5, "05 3f f8 00 00 00 00 00 00"},
        {"empty text", "", "06 01"},
        {"text", "hi", "06 05 68 69"},
        {"utf-8 text", "\xc3\xa9", "06 05 c3 a9"},
        {"date", Value::date(1000), "08 01 40 8f 40 00 00 00 00 00"},
        {"bytes", Value::bytes({1, 2}), "0c 05 01 02"},
        {"dense array", Value::array({1, "a"}), "09 05 01 04 01 06 03 61"},
        {"plain object", Value::object({{"a", 1}}), "0a 0b 01 03 61 04 01 01"},
        {"typed object", Value::typedObject("P", {{"a", 1}, {"b", "x"}}), "0a 23 03 50 03 61 03 62 04 01 06 03 78"},
    };
    // Without this registration the typed case would decode as a plain object and the comparison
    // would fail.
    auto aliases = registryOf({"P"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(toHex(encodeAmf3(c.value)), toHex(hexBytes(c.hex)));
        Value back = decodeAmf3(hexBytes(c.hex), aliases);
        EXPECT_EQ(back, c.value);
    }
}

TEST(Amf3Codec, IntegersDecodeAsIntegersAndDoublesAsReals) {
    ClassAliasRegistry none;
    EXPECT_TRUE(decodeAmf3(hexBytes("04 01"), none).isInteger());
    // The marker decides the kind, not the number: a whole 1.0 sent as a double must stay real.
    Value real = decodeAmf3(hexBytes("05 3f f0 00 00 00 00 00 00"), none);
    EXPECT_TRUE(real.isReal());
    EXPECT_EQ(real.asDouble(), 1.0);
    // NaN is not equal to itself, so it needs isnan instead of a comparison.
    EXPECT_TRUE(std::isnan(decodeAmf3(hexBytes("05 7f f8 00 00 00 00 00 00"), none).asDouble()));
}

TEST(Amf3Codec, XmlAndXmlDocumentArriveAsText) {
    ClassAliasRegistry none;
    // The text is not well-formed XML, which shows that the payload is passed through without
    // parsing.
    EXPECT_EQ(decodeAmf3(hexBytes("0b 07 3c 61 2f"), none), Value("<a/"));
    EXPECT_EQ(decodeAmf3(hexBytes("07 07 3c 61 2f"), none), Value("<a/"));
}

// --- references ---------------------------------------------------------------

TEST(Amf3Codec, RepeatedStringsAreWrittenAsReferencesButNeverTheEmptyOne) {
    Value v = Value::array({"ab", "", "ab", "", "cd", "cd"});
    // "ab" takes string index 0, so its repeat is 06 00. The empty string is 06 01 both times and
    // takes no index; if it did, "cd" would be index 2 and its repeat 06 04 instead of 06 02.
    EXPECT_EQ(toHex(encodeAmf3(v)), toHex(hexBytes("09 0d 01 06 05 61 62 06 01 06 00 06 01 06 05 63 64 06 02")));
}

TEST(Amf3Codec, SharedContainersKeepTheirIdentityAcrossTheTrip) {
    Value shared = Value::object({{"n", 1}});
    Value bytes = Value::bytes({9});
    Value v = Value::array({shared, bytes, shared, bytes});
    // The outer array is object 0, so the shared object is 1 and the bytes 2.
    auto encoded = encodeAmf3(v);
    // A reference is the index shifted left with the low bit clear, so object 1 gives 0a 02 and
    // the bytes at index 2 give 0c 04.
    EXPECT_EQ(toHex(encoded), toHex(hexBytes("09 09 01 0a 0b 01 03 6e 04 01 01 0c 03 09 0a 02 0c 04")));
    Value back = decodeAmf3(encoded, ClassAliasRegistry());
    // sameAs is needed here because two equal copies would also pass a plain comparison.
    EXPECT_TRUE(back[0].sameAs(back[2]));
    EXPECT_TRUE(back[1].sameAs(back[3]));
    EXPECT_FALSE(back[0].sameAs(back[1]));
}

TEST(Amf3Codec, DatesCountInTheObjectTableSoLaterReferencesStillMatch) {
    Value shared = Value::array({});
    // The outer array is object 0, the date 1 and this array 2. If one side left the date out of
    // its table, the second occurrence would resolve to the wrong entry.
    Value v = Value::array({Value::date(0), shared, shared});
    Value back = decodeAmf3(encodeAmf3(v), ClassAliasRegistry());
    EXPECT_TRUE(back[1].sameAs(back[2]));
    // A date reference from the peer yields the same date.
    Value fromPeer = decodeAmf3(hexBytes("09 05 01 08 01 00 00 00 00 00 00 00 00 08 02"), ClassAliasRegistry());
    // 08 02 refers to object 1, the first date, because the enclosing array holds index 0.
    EXPECT_EQ(fromPeer[1], Value::date(0));
}

// A cycle of Values is never freed, so one sent by a peer would leak: it is
// refused, while shared containers that are complete stay references.
TEST(Amf3Codec, ACycleIsWrittenButRefusedOnReading) {
    Value outer = Value::object();
    outer.set("self", outer);
    auto bytes = encodeAmf3(outer);
    // Breaks the cycle so that the object can be freed; the encoded bytes were taken beforehand.
    outer.remove("self");
    EXPECT_EQ(toHex(bytes), toHex(hexBytes("0a 0b 01 09 73 65 6c 66 0a 00 01")));
    // The inner 0a 00 points at object 0, whose members are still being read. The offset is the
    // position just after the reference: eight bytes up to the end of "self", then two more.
    EXPECT_EQ(test_support::errorOf([&] { decodeAmf3(bytes, ClassAliasRegistry()); }),
              "AMF3 reference to an unfinished object at byte 10");
    // An array holding itself, and an ArrayCollection holding itself.
    EXPECT_EQ(test_support::errorOf([&] { decodeAmf3(hexBytes("09 03 01 09 00"), ClassAliasRegistry()); }),
              "AMF3 reference to an unfinished object at byte 5");
}

TEST(Amf3Codec, TypedObjectsOfOneShapeShareTheirTraits) {
    // Header 13 is one sealed member with inline traits. The second object's 01 is traits index 0,
    // so just its value follows. The third has the same alias but another member name, which is
    // enough to need new traits.
    Value v = Value::array({Value::typedObject("P", {{"a", 1}}), Value::typedObject("P", {{"a", 2}}),
                            Value::typedObject("P", {{"b", 3}})});
    // Second object: traits reference 0; third: new traits, alias by string reference.
    EXPECT_EQ(toHex(encodeAmf3(v)),
              toHex(hexBytes("09 07 01 0a 13 03 50 03 61 04 01 0a 01 04 02 0a 13 00 03 62 04 03")));
    Value back = decodeAmf3(encodeAmf3(v), registryOf({"P"}));
    EXPECT_EQ(back, v);
}

// --- class aliases, arrays, externalizables -----------------------------------

TEST(Amf3Codec, AnUnregisteredAliasArrivesAsAPlainObject) {
    auto bytes = encodeAmf3(Value::typedObject("com.x.Unknown", {{"a", 1}}));
    Value back = decodeAmf3(bytes, registryOf({"com.x.Known"}));
    // The alias is dropped but the members stay. The same bytes keep the alias once it is
    // registered, so the registry decides, not the data.
    EXPECT_TRUE(back.isPlainObject());
    EXPECT_EQ(back["a"], Value(1));
    EXPECT_EQ(decodeAmf3(bytes, registryOf({"com.x.Unknown"})).asObject().classAlias(), "com.x.Unknown");
}

TEST(Amf3Codec, DynamicMembersFollowTheSealedOnes) {
    // Typed, dynamic, one sealed member "a", then dynamic "b".
    Value v = decodeAmf3(hexBytes("0a 1b 03 50 03 61 04 01 03 62 04 02 01"), registryOf({"P"}));
    // Dynamic members are name and value pairs that run until an empty name, the final 01. Both
    // kinds end up in one member list.
    EXPECT_EQ(v, Value::typedObject("P", {{"a", 1}, {"b", 2}}));
}

TEST(Amf3Codec, AnAssociativeArrayBecomesAnObjectWithNamedMembersFirst) {
    // 09 05 announces two dense items, but the named pair k comes first and 01 ends the names. The
    // dense items then become members keyed by their positions, "0" and "1".
    Value v = decodeAmf3(hexBytes("09 05 03 6b 06 03 76 01 04 01 04 02"), ClassAliasRegistry());
    ASSERT_TRUE(v.isPlainObject());
    EXPECT_EQ(v.keys(), (std::vector<std::string>{"k", "0", "1"}));
    EXPECT_EQ(v["k"], Value("v"));
    EXPECT_EQ(v["1"], Value(2));
}

TEST(Amf3Codec, ArrayCollectionIsUnwrappedToItsArray) {
    // Externalizable ArrayCollection holding [1]; then a reference to it.
    std::string alias = "43 66 6c 65 78 2e 6d 65 73 73 61 67 69 6e 67 2e 69 6f 2e 41 72 72 61 79 43 6f 6c 6c 65 63 74 69 6f 6e";
    // The collection is object 1 and its inner array object 2. The closing 0a 02 refers to the
    // collection, yet must give the same unwrapped array as the first item.
    Value v = decodeAmf3(hexBytes("09 05 01 0a 07 " + alias + " 09 03 01 04 01 0a 02"), ClassAliasRegistry());
    EXPECT_EQ(v[0], Value::array({1}));
    EXPECT_TRUE(v[0].sameAs(v[1]));
}

TEST(Amf3Codec, VectorsArriveAsArrays) {
    ClassAliasRegistry none;
    EXPECT_EQ(decodeAmf3(hexBytes("0d 05 00 ff ff ff ff 00 00 00 02"), none), Value::array({-1, 2}));
    // The same four bytes read as -1 in the signed vector above; unsigned they need a 64-bit
    // integer.
    EXPECT_EQ(decodeAmf3(hexBytes("0e 03 00 ff ff ff ff"), none), Value::array({std::int64_t{4294967295}}));
    EXPECT_EQ(decodeAmf3(hexBytes("10 05 00 01 06 03 61 04 01"), none), Value::array({"a", 1}));
}

// --- bad input ----------------------------------------------------------------

struct BadCase {
    const char* name;
    const char* hex;
    const char* error;
};

TEST(Amf3Codec, MalformedInputFailsWithItsReason) {
    // Offsets tell how far the reader got. Where a payload is too short, it is the start of that
    // payload: text 06 09 61 promises four bytes, and the error names byte 2. Bad references are
    // reported just after their header. The huge array length is refused at byte 5, right behind
    // the length, before an item is read; the member count is refused after the class name, at
    // byte 6.
    const BadCase cases[] = {
        {"empty", "", "data ends early at byte 0"},
        {"unknown marker", "11", "unknown AMF3 marker 17 at byte 1"},
        {"truncated integer", "04 81", "data ends early at byte 2"},
        {"text longer than the data", "06 09 61", "data ends early at byte 2"},
        {"string reference out of range", "06 02", "AMF3 string reference out of range at byte 2"},
        {"string reference into an empty table", "06 00", "AMF3 string reference out of range at byte 2"},
        {"object reference out of range", "0a 00", "AMF3 object reference out of range at byte 2"},
        {"traits reference out of range", "0a 05", "AMF3 traits reference out of range at byte 2"},
        {"traits reference into an empty table", "0a 01", "AMF3 traits reference out of range at byte 2"},
        {"array longer than the data", "09 ff ff ff 7f 01", "AMF3 array length past the end at byte 5"},
        {"member count past the end", "0a ff ff ff 73 01", "AMF3 member count past the end at byte 6"},
        {"bytes longer than the data", "0c 07 01", "data ends early at byte 2"},
        {"unknown externalizable", "0a 07 03 58", "unsupported externalizable AMF3 class at byte 4"},
        {"dynamic object without its end", "0a 0b 01 03 61 04 01", "data ends early at byte 7"},
        {"trailing bytes", "01 01", "trailing bytes after the AMF3 value at byte 1"},
        {"date truncated", "08 01 00 00", "data ends early at byte 2"},
    };
    ClassAliasRegistry none;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto bytes = hexBytes(c.hex);
        EXPECT_EQ(test_support::errorOf([&] { decodeAmf3(bytes, none); }), c.error);
    }
}

TEST(Amf3Codec, NestingIsLimitedOnBothSidesOfTheLimit) {
    // Each level is three bytes, an array of one item with no named members, and the innermost
    // item is null. The level past the limit is refused after its marker and length, hence the 2
    // added to the offset below.
    auto nested = [](int depth) {
        std::vector<std::uint8_t> bytes;
        for (int i = 0; i < depth; ++i) bytes.insert(bytes.end(), {0x09, 0x03, 0x01});
        bytes.push_back(0x01);
        return bytes;
    };
    ClassAliasRegistry none;
    EXPECT_NO_THROW(decodeAmf3(nested(Amf3Decoder::kMaxDepth), none));
    EXPECT_EQ(test_support::errorOf([&] { decodeAmf3(nested(Amf3Decoder::kMaxDepth + 1), none); }),
              "AMF3 nesting too deep at byte " + std::to_string(3 * Amf3Decoder::kMaxDepth + 2));

    Value deep = Value::array();
    Value inner = deep;
    // deep is already the first level, so counting from 1 gives kMaxDepth + 1 arrays, one too
    // many.
    for (int i = 1; i < Amf3Decoder::kMaxDepth + 1; ++i) {
        Value next = Value::array();
        // A Value shares its container when copied, so pushing through inner also grows deep.
        inner.push(next);
        inner = next;
    }
    EXPECT_EQ(test_support::errorOf([&] { encodeAmf3(deep); }), "AMF3 value nested too deep to encode");
}

}  // namespace
}  // namespace platform

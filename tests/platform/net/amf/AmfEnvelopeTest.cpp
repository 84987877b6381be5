/*
 * Checks the AMF envelope, the outer layer that carries headers and messages around AMF0 or AMF3
 * bodies. The encoder is pinned by exact bytes and a round trip, while AMF0 answers are
 * hand-written hex read by the decoder. The remaining tests fix the error text and byte offset for
 * broken, cyclic or too deeply nested input. Offsets count from the start of the envelope, even
 * for errors inside a body.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/net/amf/AmfEnvelope.h"
#include "platform/net/amf/AmfFormatError.h"
#include "platform/net/amf/AmfTestBytes.h"
#include "platform/net/amf/ClassAliasRegistry.h"
#include "support/ErrorText.h"

namespace platform {
namespace {

using amf_test::hexBytes;
using amf_test::toHex;

// Builds a call with one message and response name "/1"; the version keeps its default, which is
// written as 3.
AmfEnvelope callOf(std::string target, Value arguments) {
    AmfEnvelope e;
    e.messages.push_back({std::move(target), "/1", std::move(arguments)});
    return e;
}

TEST(AmfEnvelope, ACallIsAStrictArrayOfSwitchedArgumentsSharingOneContext) {
    auto bytes = encodeAmfEnvelope(callOf("S.m", Value::array({"ab", "ab"})));
    // The body length 0d is 13: five bytes for the AMF0 array header, five for the first argument
    // and three for the second. Each argument has its own 11 switch to AMF3, yet the second "ab"
    // is 06 00, a reference to the first, so the string table must outlive a switch.
    EXPECT_EQ(toHex(bytes), toHex(hexBytes("0003 0000 0001 0003 532e6d 0002 2f31 0000000d"
                                           "0a 00000002 11 06 05 61 62 11 06 00")));
}

TEST(AmfEnvelope, HeadersAndMessagesSurviveTheTripInOrder) {
    AmfEnvelope e = callOf("S.first", Value::array({1, Value::typedObject("P", {{"a", "x"}})}));
    // This body is an object instead of an argument array, as in a reply, and must survive too.
    e.messages.push_back({"/1/onResult", "null", Value::object({{"ok", true}})});
    e.headers.push_back({"Credentials", true, Value::object({{"userid", "u"}})});
    ClassAliasRegistry aliases;
    aliases.registerAlias("P");
    AmfEnvelope back = decodeAmfEnvelope(encodeAmfEnvelope(e), aliases);
    EXPECT_EQ(back.version, 3);
    ASSERT_EQ(back.headers.size(), 1u);
    EXPECT_EQ(back.headers[0].name, "Credentials");
    EXPECT_TRUE(back.headers[0].mustUnderstand);
    EXPECT_EQ(back.headers[0].value, e.headers[0].value);
    ASSERT_EQ(back.messages.size(), 2u);
    EXPECT_EQ(back.messages[0].target, "S.first");
    EXPECT_EQ(back.messages[0].response, "/1");
    EXPECT_EQ(back.messages[0].body, e.messages[0].body);
    EXPECT_EQ(back.messages[1].target, "/1/onResult");
    EXPECT_EQ(back.messages[1].body, e.messages[1].body);
}

// A gateway answering in AMF0 (no AVM+ switch): objects, typed objects,
// ECMA arrays, references, dates, long strings.
TEST(AmfEnvelope, Amf0BodiesAreRead) {
    std::string body =
        "0a 00000005"
        "03 0001 61 00 3ff0000000000000 0000 09"  // {a: 1}
        "10 0001 50 0001 62 02 0001 78 0000 09"   // typed P {b: "x"}
        "08 00000001 0001 6b 01 01 0000 09"       // ECMA array {k: true}
        "07 0002"                                 // reference to the typed object (the array is 0)
        "0b 0000000000000000 0000";               // date 0
    // ffffffff stands in the body length field although the body is far shorter, so decoding must
    // not depend on that length.
    std::string hex = "0000 0000 0001 0002 2f31 0004 6e756c6c ffffffff " + body;
    ClassAliasRegistry aliases;
    aliases.registerAlias("P");
    AmfEnvelope e = decodeAmfEnvelope(hexBytes(hex), aliases);
    EXPECT_EQ(e.version, 0);
    Value b = e.messages.at(0).body;
    EXPECT_EQ(b[0], Value::object({{"a", 1.0}}));
    EXPECT_EQ(b[1], Value::typedObject("P", {{"b", "x"}}));
    EXPECT_EQ(b[2], Value::object({{"k", true}}));
    // Objects are numbered as they open: the array 0, {a: 1} 1, the typed object 2. Reference 0002
    // must therefore give that same object, not an equal copy.
    EXPECT_TRUE(b[3].sameAs(b[1]));
    EXPECT_EQ(b[4], Value::date(0));
}

TEST(AmfEnvelope, MalformedEnvelopesFailWithTheirReason) {
    // In the cases with a body, the envelope fields take 14 bytes, so a body's marker is byte 14
    // and an unknown one is reported just after it, at 15. The bad AMF3 string reference is
    // likewise reported at 17, not at its offset within the AMF3 value.
    const struct {
        const char* name;
        const char* hex;
        const char* error;
    } cases[] = {
        {"empty", "", "data ends early at byte 0"},
        {"target longer than the data", "0003 0000 0001 0009 41", "data ends early at byte 8"},
        {"no body", "0003 0000 0001 0000 0000", "data ends early at byte 10"},
        {"unknown AMF0 marker", "0003 0000 0001 0000 0000 00000001 04", "unknown AMF0 marker 4 at byte 15"},
        {"AMF0 reference out of range", "0003 0000 0001 0000 0000 00000003 07 0000",
         "AMF0 reference out of range at byte 17"},
        {"object without its end marker", "0003 0000 0001 0000 0000 00000003 03 0000 05",
         "AMF0 object without its end marker at byte 18"},
        {"strict array longer than the data", "0003 0000 0001 0000 0000 00000005 0a ffffffff",
         "AMF0 array length past the end at byte 19"},
        {"trailing bytes", "0003 0000 0001 0000 0000 00000001 05 00",
         "trailing bytes after the AMF envelope at byte 15"},
        {"bad AMF3 inside", "0003 0000 0001 0000 0000 00000002 11 06 02",
         "AMF3 string reference out of range at byte 17"},
    };
    ClassAliasRegistry none;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto bytes = hexBytes(c.hex);
        EXPECT_EQ(test_support::errorOf([&] { decodeAmfEnvelope(bytes, none); }), c.error);
    }
}

TEST(AmfEnvelope, AnAmf0CycleIsRefused) {
    ClassAliasRegistry none;
    // The object opens at byte 14 and its member "a" refers back to index 0, the object itself,
    // before the end marker. The reference ends at byte 21.
    auto bytes = hexBytes("0003 0000 0001 0000 0000 ffffffff 03 0001 61 07 0000 0000 09");
    EXPECT_EQ(test_support::errorOf([&] { decodeAmfEnvelope(bytes, none); }),
              "AMF0 reference to an unfinished object at byte 21");
}

TEST(AmfEnvelope, DeepAmf0NestingIsRefused) {
    std::string hex = "0003 0000 0001 0000 0000 ffffffff";
    // Each level takes five bytes, a marker and a four-byte count. 256 levels are accepted and the
    // next is refused right after its marker, so 300 is enough to cross the limit.
    for (int i = 0; i < 300; ++i) hex += " 0a 00000001";
    hex += " 05";
    ClassAliasRegistry none;
    EXPECT_EQ(test_support::errorOf([&] { decodeAmfEnvelope(hexBytes(hex), none); }),
              "AMF0 nesting too deep at byte " + std::to_string(14 + 5 * 256 + 1));
}

}  // namespace
}  // namespace platform

/*
 * Checks the emulated "SVGRenderer" context, which registers fonts and draws text into PNG files.
 * Each test makes its own runtime and context, and these calls answer directly, with no status to
 * wait for. "render" takes spans that already have positions, while "renderText" lays out a plain
 * text itself; both answer with the placed spans, which the tests compare by position.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/display/ImageCodec.h"
#include "platform/native/emulation/EmulatedDeviceRuntime.h"
#include "support/ScopedTempFolder.h"

using namespace platform;

namespace {
// The source folder comes from the build as a macro, so the tests find the font whatever the
// working directory is.
const std::string kFont = std::string(BRISOLA_SOURCE_DIR) + "/app/fonts/DejaVuSans.ttf";

Value style(int fill, double size, const std::string& font) {
    return Value::object({{"fill", fill}, {"fontSize", size}, {"fontFile", font}});
}
}  // namespace

TEST(EmulatedSvgTest, RegistersFontFilesOnly) {
    EmulatedDeviceRuntime rt;
    auto svg = rt.createContext("id", "SVGRenderer");
    EXPECT_TRUE(svg->call("registerFont", {Value(kFont)}).asBool());
    test_support::ScopedTempFolder tmp;
    auto junk = tmp.write("junk.ttf", "not a font");
    // The junk file has a .ttf name, so the refusal must come from reading its content. It shows
    // as a false result, not as an exception.
    EXPECT_FALSE(svg->call("registerFont", {Value(junk.string())}).asBool());
}

TEST(EmulatedSvgTest, RenderTextWrapsIntoLinesAndWritesAPng) {
    EmulatedDeviceRuntime rt;
    auto svg = rt.createContext("id", "SVGRenderer");
    svg->call("registerFont", {Value(kFont)});
    test_support::ScopedTempFolder tmp;
    auto file = (tmp / "text.png").string();
    auto params = Value::object({{"width", 120}, {"height", 0}, {"align", 2}, {"multiline", true},
                                 {"file", file}, {"style", style(0x336699, 20, kFont)}});
    auto answer = svg->call("renderText", {Value("Happy birthday to you all"), params});
    ASSERT_TRUE(answer.isObject());
    auto spans = answer.get("tspans");
    ASSERT_GE(spans.size(), 2u);  // wrapped in a 120 wide box
    // A larger y is lower on the page, so the second line must lie below the first.
    EXPECT_LT(spans.at(0).get("y").toNumber(), spans.at(1).get("y").toNumber());
    auto rect = answer.get("rect");
    EXPECT_GT(rect.get("width").toNumber(), 10);
    EXPECT_LE(rect.get("width").toNumber(), 121);
    auto png = ImageCodec::decodeFile(file);
    ASSERT_TRUE(png.ok());
    EXPECT_EQ(png.format, ImageFormat::PNG);
    EXPECT_TRUE(png.bitmap->transparent());
    // The top byte of the 32-bit pixel is alpha; 0 means the background was left undrawn.
    EXPECT_EQ(png.bitmap->getPixel32(0, 0) >> 24, 0u);  // transparent around the text
}

TEST(EmulatedSvgTest, RenderPlacesSpansRelativeToEachOther) {
    EmulatedDeviceRuntime rt;
    auto svg = rt.createContext("id", "SVGRenderer");
    test_support::ScopedTempFolder tmp;
    auto file = (tmp / "spans.png").string();
    // The second span has no x or y of its own and continues from the first: y is 30 + 25 = 55,
    // and x starts where "Line" ended, so beyond 10.
    auto spans = Value::array({Value::object({{"text", "Line"}, {"x", 10}, {"y", 30}, {"dx", 0}, {"dy", 0}}),
                               Value::object({{"text", "Next"}, {"dx", 0}, {"dy", 25}})});
    auto answer = svg->call("render", {spans, Value(file), style(0, 18, "")});
    ASSERT_TRUE(answer.isObject());
    auto out = answer.get("tspans");
    EXPECT_EQ(out.at(1).get("y").toNumber(), 55);
    EXPECT_GT(out.at(1).get("x").toNumber(), 10);  // after the first run
    EXPECT_TRUE(std::filesystem::exists(file));
    // An empty list of spans gives no answer object. The file check comes before this call, so it
    // speaks for the first one only.
    EXPECT_TRUE(svg->call("render", {Value::array(), Value(file), style(0, 18, "")}).isNullish());
}

// A laid-out text comes back as a block starting at 0, its lines aligned with
// each other: the caller places the block in its box, so a box much wider
// than the text leaves no gap before it.
TEST(EmulatedSvgTest, RenderTextAlignsItsLinesWithinTheBlockNotTheBox) {
    EmulatedDeviceRuntime rt;
    auto svg = rt.createContext("id", "SVGRenderer");
    svg->call("registerFont", {Value(kFont)});
    test_support::ScopedTempFolder tmp;
    struct Row {
        int align;
        const char* text;
    };
    for (const Row& row : {Row{0, "Left"}, Row{1, "Right"}, Row{2, "Centre"}}) {
        SCOPED_TRACE(row.text);
        auto params = Value::object({{"width", 400}, {"height", 30}, {"align", row.align}, {"multiline", false},
                                     {"file", (tmp / "one.png").string()}, {"style", style(0, 20, kFont)}});
        auto answer = svg->call("renderText", {Value(row.text), params});
        ASSERT_TRUE(answer.isObject());
        // Were the text placed in the 400 px box, "Right" and "Centre" would start far from 0; the
        // block itself starts at 0 for each align value.
        EXPECT_EQ(answer.get("tspans").at(0).get("x").toNumber(), 0);
        EXPECT_LT(answer.get("rect").get("x").toNumber(), 4);  // the first glyph's bearing only
    }
    // Two lines of different lengths: the widest starts at 0, the other sits
    // centred (align 2) or flush right (align 1) against it.
    for (int align : {1, 2}) {
        SCOPED_TRACE(align);
        auto params = Value::object({{"width", 150}, {"height", 60}, {"align", align}, {"multiline", true},
                                     {"file", (tmp / "two.png").string()}, {"style", style(0, 20, kFont)}});
        auto answer = svg->call("renderText", {Value("A considerably longer line\nShort"), params});
        ASSERT_TRUE(answer.isObject());
        auto spans = answer.get("tspans");
        ASSERT_GE(spans.size(), 2u);
        // Despite its name this ends up as the smallest x, the start of the widest line. The 1e9
        // is just larger than any real position. "Short" is the last span, however many lines the
        // long text wraps into.
        double widest = 1e9, shortX = spans.at(spans.size() - 1).get("x").toNumber();
        for (size_t i = 0; i < spans.size(); ++i) widest = std::min(widest, spans.at(i).get("x").toNumber());
        EXPECT_EQ(widest, 0);
        EXPECT_GT(shortX, 10);
        EXPECT_LT(shortX, 150);
    }
}

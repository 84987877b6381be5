/*
 * Drives `SVGRenderer` against a scripted native context: a test stores the answer for a native
 * method, calls the renderer, then checks the converted result and the arguments that were sent.
 * Incomplete input must fail before the native call. A renderer on the desktop reports failure
 * instead of throwing.
 */
#include <gtest/gtest.h>

#include "AneFixture.h"
#include "mobile/ane/svg/SVGRenderer.h"

using namespace mobile::ane;
using namespace mobile::ane::svg;
using ane_test::AneFixture;

namespace {
// A complete set of parameters. The tests for missing input blank one field of a copy, so the
// failure can only come from that field.
SVGTextRenderingParams params() {
    SVGTextRenderingParams p;
    p.width = 200;
    p.align = SVGTextRenderingParams::ALIGN_CENTER;
    p.multiline = true;
    p.file = "/tmp/out.png";
    p.style = TSpanStyle{0xFF0000, 24, "/fonts/a.ttf"};
    return p;
}
}  // namespace

TEST_F(AneFixture, SvgInputThatIsMissingNeverReachesTheNativeSide) {
    init();
    SVGRenderer r;
    auto c = ctx("SVGRenderer");
    auto noStyle = params();
    noStyle.style.reset();
    auto noFile = params();
    noFile.file.clear();
    EXPECT_FALSE(r.renderText("", params()).success);
    EXPECT_FALSE(r.renderText("text", std::nullopt).success);
    EXPECT_FALSE(r.renderText("text", noStyle).success);
    EXPECT_FALSE(r.renderText("text", noFile).success);
    EXPECT_FALSE(r.render({}, "/tmp/x.png", TSpanStyle{}).success);
    EXPECT_FALSE(r.render({TSpan{"a"}}, "", TSpanStyle{}).success);
    EXPECT_FALSE(r.render({TSpan{"a"}}, "/tmp/x.png", std::nullopt).success);
    // A failed result alone could also come from an unanswered native call. The empty call list
    // shows that the check came first.
    EXPECT_TRUE(c->calls().empty());
}

TEST_F(AneFixture, SvgRenderTextConvertsTheAnswer) {
    init();
    SVGRenderer r;
    auto c = ctx("SVGRenderer");
    c->answer("renderText", NativeValue::parseJson(R"({"tspans":[{"text":"Hello","x":4,"y":20,"dx":0,"dy":0}],
                                                      "rect":{"x":4,"y":2,"width":50,"height":22}})").value());
    auto result = r.renderText("Hello", params());
    ASSERT_TRUE(result.success);
    EXPECT_EQ(result.file, "/tmp/out.png");
    ASSERT_EQ(result.tspans.size(), 1u);
    EXPECT_EQ(result.tspans[0].text, "Hello");
    EXPECT_EQ(result.tspans[0].x, 4);
    EXPECT_EQ(result.rect.width, 50);
    auto& sent = c->lastArgs("renderText")[1];
    // `ALIGN_CENTER` crosses over as the number 2, and the style as a nested object with its own
    // keys.
    EXPECT_EQ(sent.get("align").toInt(), 2);
    EXPECT_EQ(sent.get("style").get("fill").toInt(), 0xFF0000);
    EXPECT_EQ(sent.get("style").get("fontFile").asText(), "/fonts/a.ttf");
    // A missing `rect` still counts as success and leaves the four numbers at zero; only the null
    // answer further down is a failure.
    c->answer("renderText", NativeValue::object({{"tspans", NativeValue::array()}}));
    auto noRect = r.renderText("Hello", params());
    EXPECT_TRUE(noRect.success);
    EXPECT_EQ(noRect.rect.x + noRect.rect.y + noRect.rect.width + noRect.rect.height, 0);
    c->answer("renderText", NativeValue());
    EXPECT_FALSE(r.renderText("Hello", params()).success);
}

TEST_F(AneFixture, SvgRenderSendsSetFieldsOnlyAndAnswersTheCallersSpans) {
    init();
    SVGRenderer r;
    auto c = ctx("SVGRenderer");
    // The answer names a different span on purpose: "other" must not show up in the result, while
    // the width of 9 must.
    c->answer("render", NativeValue::parseJson(R"({"tspans":[{"text":"other"}],"rect":{"width":9}})").value());
    TSpan a{"Line"};
    a.dx = 5;
    TSpan b{"Two"};
    b.x = 1;
    b.y = 2;
    b.style = TSpanStyle{0x00FF00, 10, "f.ttf"};
    auto result = r.render({a, b}, "/tmp/r.png", TSpanStyle{});
    ASSERT_TRUE(result.success);
    ASSERT_EQ(result.tspans.size(), 2u);
    EXPECT_EQ(result.tspans[0].text, "Line");  // the caller's own list
    EXPECT_EQ(result.rect.width, 9);
    auto& list = c->lastArgs("render")[0];
    // `x` and `y` were never set on the first span, so their keys are absent. `dx` and `dy` are
    // sent even when untouched, here 5 and 0.
    EXPECT_EQ(list.at(0).keys(), (std::vector<std::string>{"text", "dx", "dy"}));
    EXPECT_EQ(list.at(0).get("dx").toNumber(), 5);
    EXPECT_EQ(list.at(0).get("dy").toNumber(), 0);
    EXPECT_EQ(list.at(1).keys(), (std::vector<std::string>{"text", "x", "y", "dx", "dy", "style"}));
    EXPECT_EQ(c->lastArgs("render")[1].asText(), "/tmp/r.png");
}

TEST_F(AneFixture, SvgFontRegistrationAndTheDesktop) {
    init();
    SVGRenderer r;
    ctx("SVGRenderer")->answer("registerFont", true);
    EXPECT_TRUE(r.registerFont("/fonts/a.ttf"));
    // The phone's renderer is disposed before the platform changes, and `init` runs again so that
    // the next renderer meets the desktop.
    r.dispose();
    use("Desktop");
    init();
    SVGRenderer desktop;
    EXPECT_FALSE(desktop.registerFont("/fonts/a.ttf"));
    EXPECT_FALSE(desktop.renderText("Hello", params()).success);
}

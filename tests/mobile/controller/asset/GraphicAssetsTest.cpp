/*
 * Tests how a graphic library file becomes display objects. `GraphicLibraryFile::parse` turns JSON
 * text and a base folder into definitions whose `newInstance` builds a sprite, and
 * `GraphicAssetsManagerImpl` loads such a file through the frame loop and hands the graphics out
 * by name. A broken graphic costs only itself and is listed as a problem, while a file of the
 * wrong form is refused whole. The last tests read the library in the application's source folder,
 * and check it for names and for details that survive tinting.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "common/util/io/FileUtil.h"
#include "mobile/controller/asset/GraphicAssetsManagerImpl.h"
#include "mobile/controller/asset/GraphicLibraryFile.h"
#include "platform/core/FrameLoop.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Geometry.h"
#include "platform/display/ImageCodec.h"
#include "platform/display/Sprite.h"
#include "support/ScopedTempFolder.h"

using common::util::io::FileUtil;
using mobile::controller::asset::GraphicAssetsManagerImpl;
using mobile::controller::asset::GraphicLibraryFile;
namespace fs = std::filesystem;

namespace {

// Nine graphics: the first four are readable and the other five each break one rule, namely a
// bitmap outside the library folder, an unknown shape, a colour that is no colour value, a path
// command short of a number, and a `cut` that is a number. Adding a graphic here changes the
// counts and name lists expected below.
const char* kLibrary = R"({
  "format": "brisola-graphic-library", "version": 1,
  "graphics": {
    "redBox": {"width": 20, "height": 10,
               "parts": [{"name": "background", "fill": "#FF0000", "shapes": [["rect", 0, 0, 10, 10]]},
                         {"fill": 255, "shapes": [["circle", 15, 5, 3]]}]},
    "allShapes": {"parts": [{"fill": "#0000FF", "fillAlpha": 0.5, "stroke": {"width": 1, "color": "#00FF00", "alpha": 1},
                             "shapes": [["path", "M 11 0 L 19 0 L 19 2 Z"], ["polygon", 0, 0, 1, 0, 1, 1],
                                        ["roundRect", 0, 0, 4, 4, 1], ["ellipse", 0, 0, 4, 2],
                                        ["path", "M0,0 Q 1 1 2 0 C 3 1 4 1 5 0 H 6 V 1"]]}]},
    "picture": {"bitmap": "pics/dot.png"},
    "pkg::Internal": {"parts": []},
    "escaping": {"bitmap": "../outside.png"},
    "badShape": {"parts": [{"shapes": [["star", 1, 2]]}]},
    "badColour": {"parts": [{"fill": "red", "shapes": []}]},
    "badPath": {"parts": [{"shapes": [["path", "M 1"]]}]},
    "badCut": {"parts": [{"cut": 1, "shapes": []}]}
  }})";

// Lays out a library folder with its picture and puts `outside.png` next to that folder. The file
// behind "../outside.png" therefore exists and is a valid PNG, so "escaping" is refused for where
// it points and not because reading failed.
class GraphicLibraryFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Opaque blue, alpha first: the same value is expected back from the picture after the
        // trip through the PNG.
        platform::BitmapData dot(2, 2, true, 0xFF0000FF);
        fs::create_directories(tmp / "lib/pics");
        ASSERT_TRUE(platform::ImageCodec::writePNG(dot, (tmp / "lib/pics/dot.png").string()));
        platform::BitmapData outside(1, 1);
        ASSERT_TRUE(platform::ImageCodec::writePNG(outside, (tmp / "outside.png").string()));
    }
    test_support::ScopedTempFolder tmp{"fnd2-gfx"};
};

TEST_F(GraphicLibraryFileTest, ReadsVectorAndBitmapGraphicsAndLeavesOutBrokenOnes) {
    auto result = GraphicLibraryFile::parse(kLibrary, tmp / "lib");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.definitions.size(), 4u);
    EXPECT_TRUE(result.definitions.count("allShapes"));
    EXPECT_TRUE(result.definitions.count("redBox"));
    EXPECT_TRUE(result.definitions.count("picture"));
    EXPECT_TRUE(result.definitions.count("pkg::Internal"));
    EXPECT_EQ(result.problems.size(), 5u);  // escaping, badShape, badColour, badPath, badCut

    auto box = std::dynamic_pointer_cast<platform::Sprite>(result.definitions.at("redBox")->newInstance());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->name(), "redBox");
    ASSERT_EQ(box->numChildren(), 2);
    EXPECT_EQ(box->getChildAt(0)->name(), "background");
    // A part without a name is called "part" plus its index, and this one is second, so index 1.
    EXPECT_EQ(box->getChildAt(1)->name(), "part1");
    // The shapes alone reach only to x = 18, the circle's centre 15 plus its radius 3. A width of
    // 20 can therefore only come from the size written in the library.
    EXPECT_EQ(box->width(), 20);  // the nominal size
    EXPECT_EQ(box->height(), 10);

    platform::BitmapData canvas(20, 10, true, 0);
    canvas.draw(*box);
    // (5, 5) lies in the 10 by 10 rectangle and (15, 5) is the circle's centre. Their fills are
    // written in two ways, as "#FF0000" and as the number 255, which is 0x0000FF and so blue.
    EXPECT_EQ(canvas.getPixel32(5, 5), 0xFFFF0000u);
    EXPECT_EQ(canvas.getPixel32(15, 5) & 0xFF, 0xFFu);  // the blue circle

    auto picture = std::dynamic_pointer_cast<platform::Sprite>(result.definitions.at("picture")->newInstance());
    ASSERT_TRUE(picture);
    auto bitmap = std::dynamic_pointer_cast<platform::Bitmap>(picture->getChildAt(0));
    ASSERT_TRUE(bitmap && bitmap->bitmapData());
    EXPECT_EQ(bitmap->bitmapData()->width(), 2);
    EXPECT_EQ(bitmap->bitmapData()->getPixel32(1, 1), 0xFF0000FFu);
}

TEST_F(GraphicLibraryFileTest, RefusesFilesThatAreNoGraphicLibrary) {
    // In order: empty text, JSON that breaks off, a list at the top level, a foreign format name,
    // another version, and `graphics` as a list instead of an object.
    for (const char* text : {"", "{", "[]", R"({"format": "other", "version": 1, "graphics": {}})",
                             R"({"format": "brisola-graphic-library", "version": 2, "graphics": {}})",
                             R"({"format": "brisola-graphic-library", "version": 1, "graphics": []})"}) {
        auto result = GraphicLibraryFile::parse(text, tmp.path());
        EXPECT_FALSE(result.ok) << text;
        // A refused file explains itself in `error`; `problems` is for single graphics in a file
        // that was accepted.
        EXPECT_FALSE(result.error.empty()) << text;
        EXPECT_TRUE(result.definitions.empty()) << text;
    }
}

// Turns the loop until no file operation is pending. The limit of 20 turns makes a stuck operation
// show up as a failed expectation instead of a hanging test.
void pump() {
    for (int i = 0; i < 20 && FileUtil::pendingOperations() > 0; ++i) platform::FrameLoop::main().turn(false);
}

// The manager is one object for the whole process and loading is final, so
// its life is followed in one test, in order.
TEST(GraphicAssetsManagerTest, LoadsOnceForTheProcessAndHandsOutFreshGraphics) {
    auto& manager = *GraphicAssetsManagerImpl::instance();
    EXPECT_EQ(&manager.graphicLibrary(), static_cast<mobile::controller::asset::GraphicLibrary*>(&manager));
    // The instance exists already, and constructing a second manager throws.
    EXPECT_THROW(GraphicAssetsManagerImpl{}, std::logic_error);
    ASSERT_FALSE(manager.isLoaded()) << "another test loaded the library first";

    EXPECT_EQ(manager.getGraphic("redBox"), nullptr);  // not loaded
    test_support::ScopedTempFolder tmp("fnd2-gfxmgr");

    // Empty means that the callback has not run yet, which a plain bool could not tell from a
    // failed load.
    std::optional<bool> outcome;
    manager.load(tmp / "missing.gfxlib", [&](bool ok) { outcome = ok; });
    pump();
    EXPECT_EQ(outcome, false);
    EXPECT_FALSE(manager.isLoaded());

    // Neither a missing nor an unreadable file uses up the one load: the manager stays unloaded
    // and accepts the good file below.
    tmp.write("broken.gfxlib", "{ not json");
    outcome.reset();
    manager.load(tmp / "broken.gfxlib", [&](bool ok) { outcome = ok; });
    pump();
    EXPECT_EQ(outcome, false);

    const fs::path file = tmp.write("lib/default.gfxlib", kLibrary);
    fs::create_directories(tmp / "lib/pics");
    // "picture" needs this file. Without it the graphic would be missing from the list of
    // definitions expected below.
    ASSERT_TRUE(platform::ImageCodec::writePNG(platform::BitmapData(1, 1), (tmp / "lib/pics/dot.png").string()));
    outcome.reset();
    std::optional<bool> second;
    manager.load(file, [&](bool ok) { outcome = ok; });
    manager.load(file, [&](bool ok) { second = ok; });  // while the first is under way
    // Nothing is answered before the loop turns. After that both callers get true, so the second
    // request is neither dropped nor refused.
    EXPECT_FALSE(outcome);
    pump();
    EXPECT_EQ(outcome, true);
    EXPECT_EQ(second, true);
    ASSERT_TRUE(manager.isLoaded());

    auto a = manager.getGraphic("redBox");
    auto b = manager.getGraphic("redBox");
    ASSERT_TRUE(a && b);
    // Two requests give two objects, so a caller can place or tint one without changing the other.
    EXPECT_NE(a, b);
    EXPECT_TRUE(manager.getGraphicType("redBox"));
    EXPECT_EQ(manager.getGraphic("NaN"), nullptr);
    EXPECT_EQ(manager.getGraphic("noSuchGraphic"), nullptr);
    EXPECT_EQ(manager.getGraphic("badShape"), nullptr);
    // Sorted by name and without "pkg::Internal", although `parse` does keep a definition for it.
    EXPECT_EQ(manager.getAllDefinitions(), (std::vector<std::string>{"allShapes", "picture", "redBox"}));

    fs::remove(file);  // loaded already: answered at once, without reading
    outcome.reset();
    manager.load(file, [&](bool ok) { outcome = ok; });
    EXPECT_EQ(outcome, true);
}

TEST(GraphicAssetsManagerTest, TheShippedLibraryHoldsTheGraphicsTheApplicationNames) {
    const fs::path file = fs::path(BRISOLA_SOURCE_DIR) / "app/style/assets/default.gfxlib";
    auto text = FileUtil::readUTFBytes(file, std::nullopt);
    ASSERT_TRUE(text) << file;
    // Parses directly and leaves the manager alone, so the one load of the process stays free for
    // the test above, whichever runs first.
    auto result = GraphicLibraryFile::parse(*text, file.parent_path());
    ASSERT_TRUE(result.ok) << result.error;
    // Reported one by one, so a single run names every graphic that could not be read.
    for (const auto& problem : result.problems) ADD_FAILURE() << problem;
    for (const char* name : {"brokenImageIcon", "icon_cart", "fillIcon", "shrinkToFitIcon", "lowResRed", "lowResYellow",
                             "tick", "back", "right-arrow", "cross", "plusIcon", "minusIcon", "preloader", "low_res",
                             "icon_home", "icon_account", "icon_upload", "icon_sidemenu", "icon_edit", "icon_delete",
                             "icon_plus", "icon_photo_holder", "icon_broken_image", "dropDownArrow", "giantTick"})
        EXPECT_TRUE(result.definitions.count(name)) << name;
}

// Styles draw an icon in one colour (the transfer's tick in the retailer's
// title colour, the contact panel's phone and e-mail icons, the Facebook
// login's icon, the error triangle): what sets a detail apart must be a hole,
// or the icon reads as a plain disc, square or bar.
TEST(GraphicAssetsManagerTest, ShippedIconsKeepTheirDetailWhenAStyleDrawsThemInOneColour) {
    const fs::path file = fs::path(BRISOLA_SOURCE_DIR) / "app/style/assets/default.gfxlib";
    auto text = FileUtil::readUTFBytes(file, std::nullopt);
    ASSERT_TRUE(text) << file;
    auto result = GraphicLibraryFile::parse(*text, file.parent_path());
    ASSERT_TRUE(result.ok) << result.error;
    // One icon with two sample points, given in pixels of the canvas drawn below.
    struct Case {
        const char* graphic;
        int bodyX, bodyY;      // a point of the icon's body
        int detailX, detailY;  // a point of the detail drawn on it
    };
    const Case cases[] = {
        {"giantTick", 48, 16, 42, 64},       // the tick on the disc
        {"low_res", 12, 40, 24, 22},         // the "!" in the transfer's error triangle
        {"lowResRed", 12, 40, 24, 22},
        {"lowResYellow", 12, 40, 24, 35},
        {"icon_facebook", 10, 10, 24, 32},   // the "f"
        {"facebookIcon", 10, 10, 24, 32},
        {"phoneIcon", 24, 6, 24, 20},        // the screen
        {"emailIcon", 10, 34, 24, 27},       // the flap
        {"info", 24, 40, 24, 28},            // the "i"
        {"icon_map_pin", 24, 32, 24, 18},    // the pin's eye
        {"brokenImageIcon", 5, 20, 25, 14},  // the crack
    };
    const uint32_t tint = 0x2E9E4F, paper = 0xFFFFFF;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.graphic);
        ASSERT_TRUE(result.definitions.count(c.graphic));
        // The holder is what gets drawn, so the icon's colour transform takes effect as that of a
        // child.
        auto holder = std::make_shared<platform::Sprite>();
        auto icon = result.definitions.at(c.graphic)->newInstance();
        // `ct` is a copy: the tint reaches the icon only once the transform is set again.
        platform::ColorTransform ct = icon->colorTransform();
        ct.setColor(tint);
        icon->setColorTransform(ct);
        holder->addChild(icon);
        // Opaque white, so a place the icon leaves open shows as paper.
        platform::BitmapData canvas(96, 96, false, 0xFF000000u | paper);
        canvas.draw(*holder);
        EXPECT_EQ(canvas.getPixel32(c.bodyX, c.bodyY) & 0xFFFFFF, tint);
        // A detail painted in a second colour would be tinted like the body. For "giantTick", (48,
        // 16) must be 0x2E9E4F and (42, 64) must still be white, which takes a real hole. The mask
        // leaves alpha out of the comparison.
        EXPECT_EQ(canvas.getPixel32(c.detailX, c.detailY) & 0xFFFFFF, paper);
    }
}

}  // namespace

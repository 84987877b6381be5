// The window's picture against the stage drawn afresh: a render that
// misses the region a change left keeps the old pixels there, which the
// check finds (and names), while the antialiasing of an edge does not count.
#include "mobile/module/RedrawCheck.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Shape.h"
#include "platform/display/Stage.h"

namespace {

using mobile::module::RedrawCheck;
using platform::Rectangle;

std::shared_ptr<platform::Shape> rect(uint32_t colour, double x, double y, double w, double h) {
    auto s = std::make_shared<platform::Shape>();
    s->graphics().beginFill(colour);
    s->graphics().drawRect(0, 0, w, h);
    s->setX(x);
    s->setY(y);
    return s;
}

// A designer's header (a green bar with a dark title) and a page below it
// that turns over the header and back.
struct Scene {
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(240, 320);
    std::shared_ptr<platform::Shape> title = rect(0x202020, 20, 14, 120, 12);
    std::shared_ptr<platform::Shape> page = rect(0xF0F0F0, 10, 60, 200, 200);
    Scene() {
        stage->addChild(rect(0x2E8B57, 0, 0, 240, 40));
        stage->addChild(title);
        stage->addChild(page);
        stage->render();
    }
    // Puts `old`'s pixels back over `area` of the stage's picture: what a
    // render that misses that region leaves.
    void keepOld(const platform::BitmapData& old, const Rectangle& area) {
        cairo_t* cr = cairo_create(stage->surface());
        cairo_rectangle(cr, area.x, area.y, area.width, area.height);
        cairo_clip(cr);
        cairo_set_source_surface(cr, old.surface(), 0, 0);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_mark_dirty(stage->surface());
    }
    // The page turned over the header and back, each a frame.
    void turnOverAndBack(bool missTheRegionLeft) {
        page->setY(0);
        stage->render();
        const auto covered = stage->snapshot();
        page->setY(60);
        stage->render();
        if (missTheRegionLeft) keepOld(*covered, Rectangle(10, 0, 200, 60));
    }
};

TEST(RedrawCheck, FindsWhereTheFramesLeftWhatAFullRedrawDoesNotShow) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> frames;
        // The differences' box, when one is expected.
        std::optional<Rectangle> differs;
    };
    const std::vector<Case> cases = {
        {"every region a change left redrawn", [](Scene& s) { s.turnOverAndBack(false); }, std::nullopt},
        {"the region the page left not redrawn", [](Scene& s) { s.turnOverAndBack(true); }, Rectangle(10, 0, 200, 40)},
        {"a few pixels of an edge drawn otherwise",
         [](Scene& s) {
             s.turnOverAndBack(false);
             auto old = s.stage->snapshot();
             for (int i = 0; i < 10; ++i) old->setPixel32(30 + i, 100, 0xFF000000u);
             s.keepOld(*old, Rectangle(30, 100, 10, 1));
         },
         std::nullopt},
        {"a line of stray pixels across a cell's border",
         [](Scene& s) {
             auto old = s.stage->snapshot();
             for (int i = 0; i < 40; ++i) old->setPixel32(100 + i, 200, 0xFF000000u);
             s.keepOld(*old, Rectangle(100, 200, 40, 1));
         },
         Rectangle(100, 200, 40, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s;
        c.frames(s);
        platform::BitmapDataPtr drawn, redrawn;
        const auto differences = RedrawCheck::check(*s.stage, &drawn, &redrawn);
        if (!c.differs) {
            EXPECT_TRUE(differences.empty()) << differences.size() << " regions, the first at "
                                             << differences.front().box.x << "," << differences.front().box.y;
            continue;
        }
        ASSERT_EQ(differences.size(), 1u);
        EXPECT_EQ(differences[0].box, *c.differs);
        // The redraw is the window's picture from then on.
        EXPECT_TRUE(RedrawCheck::compare(*redrawn, *s.stage->snapshot()).empty());
    }
}

// A title over which the page turned and whose region was missed shows no
// ink in the picture as drawn (its box, the title's letters on the bar, is
// all the page's colour), and shows it again in the full redraw.
TEST(RedrawCheck, ATitleInARegionMissedShowsNoInk) {
    Scene s;
    s.turnOverAndBack(true);
    const Rectangle titleBox(16, 10, 130, 20);
    platform::BitmapDataPtr drawn, redrawn;
    RedrawCheck::check(*s.stage, &drawn, &redrawn);
    EXPECT_FALSE(RedrawCheck::showsInk(*drawn, titleBox)) << "the title's hole";
    EXPECT_TRUE(RedrawCheck::showsInk(*redrawn, titleBox));
    EXPECT_TRUE(RedrawCheck::showsInk(*drawn, Rectangle(0, 0, 240, 60))) << "the page beside the bar";
}

}  // namespace

namespace {

// Every channel counts, the lowest byte's as much as the others: a patch
// left in another shade of blue, green, red or transparency alone differs,
// while a shade within the tolerance does not.
TEST(RedrawCheck, AChangeOfAnyOneChannelAloneDiffers) {
    const struct {
        const char* channel;
        uint32_t colour;
        bool differs;
    } cases[] = {
        {"blue, the lowest byte", 0xFF808040u, true}, {"green", 0xFF804080u, true},  {"red", 0xFF408080u, true},
        {"alpha", 0x40808080u, true},                 {"blue within the tolerance", 0xFF808070u, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.channel);
        platform::BitmapData redrawn(64, 64, true, 0xFF808080u), drawn(64, 64, true, 0xFF808080u);
        for (int y = 10; y < 30; ++y)
            for (int x = 10; x < 30; ++x) drawn.setPixel32(x, y, c.colour);
        const auto found = RedrawCheck::compare(drawn, redrawn);
        EXPECT_EQ(found.size(), c.differs ? 1u : 0u);
        if (c.differs && found.size() == 1) {
            EXPECT_EQ(found[0].pixels, 400);
        }
    }
}

}  // namespace

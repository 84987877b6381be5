/*
 * Checks that an outline's untouched inside is left out of redrawing, at three levels. First
 * Graphics::hollow() must report the rectangle that the strokes leave free, or an empty one when
 * something may draw inside. Then Stage::render(), which returns the regions it redrew, must
 * return strips around that inside and not the whole box. Last, a stage redrawn piece by piece
 * must show the same pixels as a twin redrawn whole after the same changes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DisplayTestUtil.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

using namespace platform;

namespace {

// Overlaps are counted twice, so the sum is never less than the area really covered and an upper
// bound on it holds for both.
double totalArea(const std::vector<Rectangle>& rs) {
    double a = 0;
    for (auto& r : rs) a += r.width * r.height;
    return a;
}

bool touches(const std::vector<Rectangle>& rs, double x, double y) {
    for (auto& r : rs)
        if (r.contains(x, y)) return true;
    return false;
}

// Clearing first lets a repeated call replace the old outline. The stroke is centred on the
// rectangle's edge, so half the thickness falls inside it.
void frame(Graphics& g, double w, double h, double thickness, uint32_t color = 0x4CB481) {
    g.clear();
    g.lineStyle(thickness, color);
    g.drawRect(0, 0, w, h);
}

// --- what an outline leaves untouched

TEST(OutlineHollow, IsTheInsideOfStrokesOfUprightLinesOnly) {
    Graphics g;
    frame(g, 100, 60, 4);
    // A stroke 4 thick reaches 2 inwards from each side: 100 - 2 * 2 = 96 wide and 60 - 2 * 2 = 56
    // high, starting at (2, 2).
    EXPECT_EQ(g.hollow(), Rectangle(2, 2, 96, 56));

    // Dashes along the sides (a highlight's dashed frame), in several runs.
    Graphics dashed;
    dashed.lineStyle(2, 0);
    for (double x = 0; x < 100; x += 10) {
        dashed.moveTo(x, 0), dashed.lineTo(x + 5, 0);
        dashed.moveTo(x, 60), dashed.lineTo(x + 5, 60);
    }
    dashed.lineStyle(3, 0);
    for (double y = 0; y < 60; y += 10) {
        dashed.moveTo(0, y), dashed.lineTo(0, y + 5);
        dashed.moveTo(100, y), dashed.lineTo(100, y + 5);
    }
    // The two thicknesses count separately. The upright dashes, 3 thick, take 1.5 at left and
    // right (100 - 3 = 97); the level ones, 2 thick, take 1 at top and bottom (60 - 2 = 58). The
    // gaps between dashes do not matter.
    EXPECT_EQ(dashed.hollow(), Rectangle(1.5, 1, 97, 58));

    // Anything else may draw inside: none.
    const std::vector<std::pair<const char*, std::function<void(Graphics&)>>> others = {
        {"filled", [](Graphics& o) { o.lineStyle(2, 0); o.beginFill(0, 0); o.drawRect(0, 0, 50, 50); }},
        {"a slanted line", [](Graphics& o) { frame(o, 50, 50, 2); o.lineTo(50, 50); }},
        {"a curve", [](Graphics& o) { o.lineStyle(2, 0); o.drawRoundRect(0, 0, 50, 50, 10); }},
        {"a hairline", [](Graphics& o) { frame(o, 50, 50, 0); }},
        {"strokes as thick as the frame", [](Graphics& o) { frame(o, 50, 50, 50); }},
        {"triangles", [](Graphics& o) { frame(o, 50, 50, 2); o.beginFill(0); o.drawTriangles({1, 1, 9, 1, 1, 9}); }},
    };
    // Each drawing gets a Graphics of its own, so nothing carries over. In the thick case, strokes
    // of 50 on a 50 x 50 frame reach 25 inwards from every side and meet in the middle, leaving
    // nothing.
    for (auto& [what, draw] : others) {
        Graphics o;
        draw(o);
        EXPECT_TRUE(o.hollow().isEmpty()) << what;
    }
    // A line across the middle leaves the larger side.
    frame(g, 100, 60, 2);
    // The line covers x 69 to 71. To its left 1 to 69 stays free, 68 wide; to its right 71 to 99,
    // just 28, so the left part is the answer.
    g.moveTo(70, 0), g.lineTo(70, 60);
    EXPECT_EQ(g.hollow(), Rectangle(1, 1, 68, 58));
    g.clear();
    EXPECT_TRUE(g.hollow().isEmpty());
}

// --- damage

struct OutlineScene {
    displaytest::StageFixture f{400, 300};
    std::shared_ptr<Shape> outline = std::make_shared<Shape>();
    OutlineScene() {
        f.stage->addChild(displaytest::block(0x224433, 0, 0, 400, 300));
        outline->setX(20);
        outline->setY(30);
        frame(outline->graphics(), 300, 200, 3);
        f.stage->addChild(outline);
        // This first render uses up the damage of building the scene, so the next one reports just
        // what a test changes.
        f.stage->render();
    }
};

TEST(OutlineDamage, AnOutlineShownChangedOrHiddenRedrawsTheStripsAroundItsInside) {
    OutlineScene s;
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"hidden", [&] { s.outline->setVisible(false); }},
        {"shown", [&] { s.outline->setVisible(true); }},
        {"recoloured", [&] { frame(s.outline->graphics(), 300, 200, 3, 0xFF0000); }},
        {"made larger", [&] { frame(s.outline->graphics(), 320, 210, 3); }},
        {"moved", [&] { s.outline->setX(30); }},
    };
    // The changes build on one another in this order, all on one scene: the outline has to be
    // shown again before recolouring it can cause damage.
    for (auto& [what, change] : changes) {
        change();
        const auto regions = s.f.stage->render();
        // These points lie on the outline's first place. They must be redrawn even after it moves
        // to x 30, because the old strokes have to be wiped there.
        EXPECT_TRUE(touches(regions, 20, 30)) << what;  // a corner
        EXPECT_TRUE(touches(regions, 20, 80)) << what;  // the left side
        EXPECT_TRUE(touches(regions, 80, 30)) << what;  // the top
        EXPECT_FALSE(touches(regions, 150, 120)) << what;  // well inside
        // The strokes of a 300 x 200 frame cover about 2 * 500 * 3 = 3000. Enlarging it needs old
        // and new ones, about 3000 + 3180, so the limit leaves room for rounding and joined strips
        // but not for the inside.
        EXPECT_LT(totalArea(regions), 13000) << what;           // the inside is 60000
    }
}

TEST(OutlineDamage, AGraphicMovingAcrossTheStripsDoesNotMergeThemIntoTheWhole) {
    OutlineScene s;
    auto graphic = s.f.stage->addChild(displaytest::block(0x3366CC, 200, 10, 40, 40));
    s.f.stage->render();
    // The block spans y 10 to 50 and so crosses the outline's top side at y 30. Both change before
    // one render, which is where their damage could be joined into one large box.
    s.outline->setVisible(false);
    graphic->setX(204);
    graphic->setY(14);
    const auto regions = s.f.stage->render();
    EXPECT_FALSE(touches(regions, 150, 120));
    EXPECT_TRUE(touches(regions, 220, 30));
    EXPECT_TRUE(touches(regions, 100, 30));
    EXPECT_LT(totalArea(regions), 9000);  // the strips and the graphic's two places
    // Starting j at i + 1 compares each pair once. Regions that overlapped would have the shared
    // pixels painted twice.
    for (size_t i = 0; i < regions.size(); ++i)
        for (size_t j = i + 1; j < regions.size(); ++j)
            EXPECT_FALSE(regions[i].intersects(regions[j])) << regions[i].toString() << " " << regions[j].toString();
}

// --- pixels

using displaytest::samePixels;

// A page as the designer shows one: a masked sprite with its background,
// photos drawn smaller than their pixels in frames that clip them, an
// outline (the selection) and a dashed one (a highlight) over them, and a
// faded photo following the finger above it all.
struct Page {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(240, 200);
    std::shared_ptr<Sprite> page = std::make_shared<Sprite>();
    std::vector<std::shared_ptr<Sprite>> holders;
    std::shared_ptr<Shape> selection = std::make_shared<Shape>();
    std::shared_ptr<Shape> highlight = std::make_shared<Shape>();
    std::shared_ptr<Bitmap> lifted;

    Page(const std::shared_ptr<BitmapData>& photo, const std::shared_ptr<BitmapData>& liftedPixels) {
        // Rendering happens just where the test asks for it, so both pages are compared at the
        // same moment.
        stage->setAutoRender(false);
        stage->addChild(displaytest::block(0xE6E6E6, 0, 0, 240, 200));
        page->graphics().beginFill(0xFFFFFF);
        page->graphics().drawRect(0, 0, 230, 190);
        page->graphics().endFill();
        page->setX(5.5);
        page->setY(4);
        stage->addChild(page);
        // The mask is a child of the stage, not of the page, so it stays in place when the page
        // moves beneath it. Its rectangle repeats the page's starting position, half a pixel
        // included.
        auto mask = std::make_shared<Shape>();
        mask->graphics().beginFill(0);
        mask->graphics().drawRect(5.5, 4, 230, 190);
        stage->addChild(mask);
        page->setMask(mask);
        for (int k = 0; k < 4; ++k) {
            auto holder = std::make_shared<Sprite>();
            holder->setX(k % 2 ? 120 : 10);
            holder->setY(10 + (k / 2) * 90);
            // The picture is scaled to 100 x 90 but the holder shows 100 x 80, so its lowest 10
            // rows are always clipped.
            holder->setScrollRect(Rectangle(0, 0, 100, 80));
            auto picture = std::make_shared<Bitmap>(photo, PixelSnapping::Auto, true);
            picture->setScaleX(100.0 / photo->width());
            picture->setScaleY(90.0 / photo->height());
            holder->addChild(picture);
            page->addChild(holder);
            holders.push_back(holder);
        }
        // Child order is drawing order: the outlines come after the holders and so lie over the
        // photos, and the lifted photo is added to the stage after the page to lie over
        // everything.
        page->addChild(selection);
        page->addChild(highlight);
        highlight->setVisible(false);
        lifted = std::make_shared<Bitmap>(liftedPixels, PixelSnapping::Auto, true);
        lifted->setAlpha(0.5);
        lifted->setX(-20);
        lifted->setY(-10);
        stage->addChild(lifted);
    }

    // A negative k hides the outline and keeps its drawing. Otherwise the frame sits 1 pixel
    // outside the 100 x 80 holder, hence 102 x 82, in page coordinates since both are children of
    // the page.
    void select(int k, double scale = 1) {
        if (k < 0) {
            selection->setVisible(false);
            return;
        }
        selection->setVisible(true);
        selection->setX(holders[k]->x() - 1);
        selection->setY(holders[k]->y() - 1);
        frame(selection->graphics(), 102, 82, 3 * scale);
    }

    void highlightHolder(int k) {
        highlight->setVisible(k >= 0);
        if (k < 0) return;
        Graphics& g = highlight->graphics();
        g.clear();
        g.lineStyle(2, 0x4CB481);
        const Rectangle r(holders[k]->x() + 1.5, holders[k]->y() + 1.5, 97, 77);
        // Dashes are 4 long with gaps of 4. The side is 97 long, so the last dash starts at 96 and
        // is cut to 1 by std::min instead of passing the corner.
        for (double x = r.x; x < r.right(); x += 8) {
            g.moveTo(x, r.y), g.lineTo(std::min(x + 4, r.right()), r.y);
            g.moveTo(x, r.bottom()), g.lineTo(std::min(x + 4, r.right()), r.bottom());
        }
        for (double y = r.y; y < r.bottom(); y += 8) {
            g.moveTo(r.x, y), g.lineTo(r.x, std::min(y + 4, r.bottom()));
            g.moveTo(r.right(), y), g.lineTo(r.right(), std::min(y + 4, r.bottom()));
        }
    }
};

// The stage drawn frame by frame, redrawing what changed, shows the pixels
// of the same scene drawn whole every frame, while the selection and the
// highlight move from holder to holder (shown, hidden, redrawn, thicker)
// under a faded photo dragged across them.
TEST(OutlineDamagePixels, FramesOfOutlineChangesUnderADraggedPhotoEqualFullRedraws) {
    ScopedVirtualClock clock;
    const auto photo = displaytest::noisyPixels(300, 270, 4242, 12, 0x80);
    const auto liftedPixels = displaytest::noisyPixels(70, 60, 99, 10, 0xC0);
    // Both pages share the same pixel data and must receive identical changes, so a difference can
    // come only from how they are redrawn.
    Page drawn(photo, liftedPixels), whole(photo, liftedPixels);
    whole.stage->setKeepsScaledBitmaps(false);
    int steps = 0;
    const auto step = [&](const std::string& what, const std::function<void(Page&)>& change, bool settle = false) {
        change(drawn);
        change(whole);
        drawn.stage->render();
        // A photo drawn moved is drawn once more where it rests.
        if (settle) drawn.stage->render();
        // Marking everything as changed makes the reference independent of the damage tracking
        // under test.
        whole.stage->invalidateAll();
        whole.stage->render();
        ++steps;
        EXPECT_TRUE(samePixels(*drawn.stage, *whole.stage)) << what << " (step " << steps << ")";
    };
    step("first drawn", [](Page& p) { p.select(0); });
    for (int i = 1; i <= 24; ++i) {
        // Steps 1 and 2 give -1, steps 3 to 5 give 0, 6 to 8 give 1, and so on up to 3; step 15
        // starts again at -1, which hides the selection.
        const int k = (i / 3) % 5 - 1;  // none, then each holder in turn
        step("lifted moved " + std::to_string(i), [i, k](Page& p) {
            // The photo travels from (-11, -3) to (196, 158), so it hangs over the stage's edge at
            // both ends of the drag.
            p.lifted->setX(-20 + 9 * i);
            p.lifted->setY(-10 + 7 * i);
            if (i % 3 == 0) p.select(k, i % 2 ? 1 : 1.5);
            // The highlight goes to the holder after k, so that the two outlines sit on different
            // holders; after 3 it wraps to 0, as there is no holder 4.
            if (i % 4 == 0) p.highlightHolder(k == 3 ? 0 : k + 1);
        });
    }
    step("selection moved by a fraction", [](Page& p) { p.selection->setX(p.selection->x() + 0.5); });
    step("selection hidden, lifted at rest", [](Page& p) { p.select(-1); });
    // The page slides 3 pixels under its fixed mask, taking photos and highlight along, so the
    // drawn stage gets a second render to settle before comparing.
    step("page moved", [](Page& p) { p.page->setX(p.page->x() + 3); }, true);
    step("selection shown on the moved page", [](Page& p) { p.select(2); });
}

}  // namespace

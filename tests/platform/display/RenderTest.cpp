#include <gtest/gtest.h>

#include <functional>

#include "DisplayTestUtil.h"
#include "platform/core/FrameLoop.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/ImageCodec.h"
#include "platform/display/PerspectiveQuad.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"

using namespace platform;
using displaytest::hex;
using displaytest::near;
using displaytest::StageFixture;

namespace {

std::shared_ptr<Shape> rect(uint32_t color, double x, double y, double w, double h, double alpha = 1) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(color, alpha);
    s->graphics().drawRect(0, 0, w, h);
    s->setX(x);
    s->setY(y);
    return s;
}

bool covers(const std::vector<Rectangle>& regions, const Rectangle& r) {
    // every pixel of r lies in some region
    for (int y = int(r.y); y < int(r.bottom()); ++y)
        for (int x = int(r.x); x < int(r.right()); ++x) {
            bool in = false;
            for (auto& g : regions)
                if (g.contains(x + 0.5, y + 0.5)) in = true;
            if (!in) return false;
        }
    return true;
}

double area(const std::vector<Rectangle>& regions) {
    double a = 0;
    for (auto& r : regions) a += r.width * r.height;
    return a;
}

struct RenderTest : ::testing::Test, StageFixture {
    RenderTest() : StageFixture(100, 100) { stage->setQuality(StageQuality::Low); }
};

TEST_F(RenderTest, OnlyTheDamagedRegionsAreRedrawn) {
    auto a = stage->addChild(rect(0xFF0000, 0, 0, 10, 10));
    auto b = stage->addChild(rect(0x00FF00, 80, 80, 10, 10));
    auto first = stage->render();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0], Rectangle(0, 0, 100, 100));
    EXPECT_TRUE(stage->render().empty());  // nothing changed

    a->setX(20);
    auto regions = stage->render();
    EXPECT_TRUE(covers(regions, {0, 0, 10, 10}));   // where it was
    EXPECT_TRUE(covers(regions, {20, 0, 10, 10}));  // where it is
    EXPECT_FALSE(covers(regions, {80, 80, 10, 10}));
    EXPECT_LT(area(regions), 1200);
    EXPECT_EQ(displaytest::rgb(stage->surface(), 5, 5), 0xFFFFFFu);
    EXPECT_EQ(displaytest::rgb(stage->surface(), 25, 5), 0xFF0000u);
    EXPECT_EQ(displaytest::rgb(stage->surface(), 85, 85), 0x00FF00u);
}

TEST_F(RenderTest, DamageFollowsEveryKindOfChange) {
    auto holder = stage->addChild(std::make_shared<Sprite>());
    auto s = holder->addChild(rect(0xFF0000, 40, 40, 10, 10));
    stage->render();
    struct Change {
        const char* name;
        std::function<void()> apply;
        Rectangle mustCover;
    } changes[] = {
        {"graphics", [&] { s->graphics().beginFill(0); s->graphics().drawRect(20, 0, 5, 5); }, {60, 40, 5, 5}},
        {"alpha", [&] { s->setAlpha(0.5); }, {40, 40, 10, 10}},
        {"visible", [&] { s->setVisible(false); }, {40, 40, 10, 10}},
        {"shown", [&] { s->setVisible(true); }, {40, 40, 10, 10}},
        {"parent moved", [&] { holder->setY(30); }, {40, 70, 10, 10}},
        {"removed", [&] { holder->removeChild(s); }, {40, 70, 10, 10}},
        {"added", [&] { stage->addChild(s); }, {40, 40, 10, 10}},
        {"order", [&] { stage->setChildIndex(s, 0); }, {40, 40, 10, 10}},
        {"filters", [&] { s->setFilters({std::make_shared<BlurFilter>(8, 8)}); }, {36, 36, 18, 18}},
    };
    for (auto& c : changes) {
        c.apply();
        auto regions = stage->pendingDamage();
        EXPECT_TRUE(covers(regions, c.mustCover)) << c.name;
        EXPECT_LT(area(regions), 5000) << c.name;
        stage->render();
    }
}

TEST_F(RenderTest, RenderedResultEqualsAFullRedrawAfterManyChanges) {
    std::vector<std::shared_ptr<Shape>> shapes;
    for (int i = 0; i < 12; ++i)
        shapes.push_back(stage->addChild(rect(0x102030 * (i + 1), i * 7, i * 5, 20, 15, 0.7)));
    stage->render();
    for (int step = 0; step < 5; ++step) {
        for (size_t i = 0; i < shapes.size(); i += 2) {
            shapes[i]->setX(shapes[i]->x() + 3);
            shapes[i]->setRotation(step * 10);
        }
        stage->setChildIndex(shapes[step], 11);
        stage->render();
    }
    auto incremental = stage->snapshot();
    stage->invalidateAll();
    auto full = stage->snapshot();
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(incremental->getPixel32(x, y), full->getPixel32(x, y)) << x << "," << y;
}

TEST_F(RenderTest, APictureMovedInsideAScrollRectangleDamagesOnlyWhatTheRectangleShows) {
    // A frame of 30 x 30 at (10, 10) showing part of a 100 x 100 picture, in a
    // scrolled and in a moved container, as a panned photo in its frame.
    auto frame = stage->addChild(std::make_shared<Sprite>());
    frame->setX(10);
    frame->setY(10);
    auto clipped = frame->addChild(std::make_shared<Sprite>());
    clipped->setScrollRect(Rectangle(0, 0, 30, 30));
    auto picture = clipped->addChild(rect(0xFF0000, -15, -15, 100, 100));
    auto other = stage->addChild(rect(0x00FF00, 60, 60, 20, 20));
    stage->render();
    for (int step = 0; step < 3; ++step) {
        picture->setX(picture->x() + 2);
        auto regions = stage->pendingDamage();
        EXPECT_TRUE(covers(regions, {10, 10, 30, 30}));
        EXPECT_FALSE(covers(regions, {60, 60, 20, 20})) << "the picture's hidden part reaches there";
        stage->render();
    }
    auto incremental = stage->snapshot();
    stage->invalidateAll();
    auto full = stage->snapshot();
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) ASSERT_EQ(incremental->getPixel32(x, y), full->getPixel32(x, y)) << x << "," << y;
}

// An object folded onto a line (a page turned edge-on, its x axis laid along
// y) shows nothing, and whatever is drawn after it in the frame still shows:
// folded or flattened both ways, inside a container or alone.
TEST_F(RenderTest, AnObjectFoldedOntoALineHidesNothingDrawnAfterIt) {
    const Matrix folds[] = {{0, -0.35, 0, 1, 40, 10}, {0, 0, 0, 1, 40, 10}, {0, 0, 0, 0, 40, 10}, {1, 2, 0.5, 1, 40, 10}};
    for (const Matrix& fold : folds) {
        SCOPED_TRACE(std::to_string(fold.a) + " " + std::to_string(fold.b) + " " + std::to_string(fold.c) + " " +
                     std::to_string(fold.d));
        stage->removeChildren(0, stage->numChildren());
        auto page = std::make_shared<Sprite>();
        page->addChild(rect(0x0000FF, 0, 0, 30, 30));
        page->setMatrix(fold);
        stage->addChild(page);
        auto header = stage->addChild(rect(0x00FF00, 0, 0, 100, 20));
        stage->invalidateAll();
        stage->render();
        EXPECT_EQ(displaytest::rgb(stage->surface(), 50, 10), 0x00FF00u) << "the object drawn after it";
        EXPECT_EQ(displaytest::rgb(stage->surface(), 50, 60), 0xFFFFFFu);
        // A change after it is drawn too.
        header->setX(10);
        stage->render();
        EXPECT_EQ(displaytest::rgb(stage->surface(), 5, 10), 0xFFFFFFu);
        EXPECT_EQ(displaytest::rgb(stage->surface(), 95, 10), 0x00FF00u);
    }
}

TEST_F(RenderTest, RendersOnTheFrameLoop) {
    stage->setAutoRender(true);
    auto s = stage->addChild(rect(0xFF0000, 0, 0, 10, 10));
    int renders = 0;
    stage->rendered.connect([&](const std::vector<Rectangle>&) { ++renders; });
    FrameLoop::main().runFrame();
    EXPECT_EQ(renders, 1);
    EXPECT_EQ(displaytest::rgb(stage->surface(), 5, 5), 0xFF0000u);
    FrameLoop::main().runFrame();
    EXPECT_EQ(renders, 1);  // nothing changed, nothing drawn
}

TEST_F(RenderTest, AlphaMultipliesDownTheTree) {
    auto parent = stage->addChild(std::make_shared<Sprite>());
    parent->setAlpha(0.5);
    parent->addChild(rect(0x000000, 0, 0, 20, 20, 1));
    EXPECT_TRUE(near(at(10, 10), 0x808080, 2)) << hex(at(10, 10));
    // overlapping children each show through at the parent's alpha...
    parent->addChild(rect(0x000000, 10, 0, 20, 20, 1));
    uint32_t overlapped = at(15, 10);
    EXPECT_TRUE(near(overlapped, 0x404040, 3)) << hex(overlapped);
    // ...unless the parent is composited as one layer
    parent->setBlendMode(BlendMode::Layer);
    EXPECT_TRUE(near(at(15, 10), 0x808080, 2)) << hex(at(15, 10));
}

TEST_F(RenderTest, ColorTransformRecoloursKeepingAlpha) {
    auto s = stage->addChild(rect(0x0000FF, 0, 0, 20, 20, 1));
    auto bd = std::make_shared<BitmapData>(10, 10, true, 0xFF00FF00);
    auto bmp = stage->addChild(std::make_shared<Bitmap>(bd));
    bmp->setX(50);
    ColorTransform ct;
    ct.setColor(0xFF0000);
    s->setColorTransform(ct);
    bmp->setColorTransform(ct);
    EXPECT_EQ(at(10, 10), 0xFF0000u);
    EXPECT_EQ(at(55, 5), 0xFF0000u);
    ct.alphaMultiplier = 0.5;
    s->setColorTransform(ct);
    EXPECT_TRUE(near(at(10, 10), 0xFF8080, 2)) << hex(at(10, 10));
}

TEST_F(RenderTest, MaskShowsTheObjectOnlyWhereTheMaskDraws) {
    auto content = stage->addChild(rect(0xFF0000, 0, 0, 100, 100));
    auto mask = stage->addChild(std::make_shared<Shape>());
    mask->graphics().beginFill(0x00FF00, 0.1);  // the alpha of a shape mask does not count
    mask->graphics().drawRect(20, 20, 30, 30);
    content->setMask(mask);
    EXPECT_EQ(at(30, 30), 0xFF0000u);
    EXPECT_EQ(at(10, 10), 0xFFFFFFu);
    EXPECT_EQ(at(60, 60), 0xFFFFFFu);
    // the mask itself is never drawn, visible or not
    mask->setVisible(false);
    EXPECT_EQ(at(30, 30), 0xFF0000u);
    EXPECT_EQ(at(10, 10), 0xFFFFFFu);
    // moving the mask moves the window
    mask->setX(40);
    EXPECT_EQ(at(30, 30), 0xFFFFFFu);
    EXPECT_EQ(at(70, 30), 0xFF0000u);
    content->setMask(nullptr);
    mask->setVisible(true);
    EXPECT_EQ(at(10, 10), 0xFF0000u);
    EXPECT_NE(at(70, 30), 0xFF0000u);  // the mask shape shows again, faintly
}

TEST_F(RenderTest, AlphaMaskWhenBothAreCachedAsBitmaps) {
    auto content = stage->addChild(rect(0x000000, 0, 0, 100, 100));
    auto mask = stage->addChild(std::make_shared<Shape>());
    mask->graphics().beginFill(0, 0.5);
    mask->graphics().drawRect(0, 0, 50, 50);
    content->setMask(mask);
    EXPECT_EQ(at(25, 25), 0x000000u);  // shape mask: full
    content->setCacheAsBitmap(true);
    mask->setCacheAsBitmap(true);
    stage->invalidateAll();
    EXPECT_TRUE(near(at(25, 25), 0x808080, 2)) << hex(at(25, 25));
}

// A shape mask that is one filled outline is applied as a clip to that
// outline: the same pixels as the same mask drawn into a buffer. Drawings a clip cannot stand for (two fills, whose
// areas add up; a stroke) go through the buffer, with the same result.
TEST(RenderMaskOutline, ShowsWhatTheMasksBufferShows) {
    struct Case {
        const char* name;
        std::function<void(Graphics&)> draw;
        Matrix place;
        StageQuality quality;
        double groupAlpha;
    } cases[] = {
        {"turned rectangle", [](Graphics& g) { g.drawRect(0, 0, 60, 90); }, Matrix(0.94, 0.34, -0.34, 0.94, 30.3, 4.6),
         StageQuality::High, 1},
        {"turned rectangle, low quality", [](Graphics& g) { g.drawRect(0, 0, 60, 90); },
         Matrix(0.94, 0.34, -0.34, 0.94, 30.3, 4.6), StageQuality::Low, 1},
        {"rectangle at fractions", [](Graphics& g) { g.drawRect(10.25, 7.5, 50.4, 61.3); }, Matrix(1, 0, 0, 1, 0.4, 0.7),
         StageQuality::High, 1},
        {"scaled and mirrored", [](Graphics& g) { g.drawRect(0, 0, 40, 30); }, Matrix(-1.7, 0.2, 0.3, 2.1, 95.5, 3.2),
         StageQuality::High, 1},
        {"triangle, group half seen",
         [](Graphics& g) {
             g.moveTo(5, 5);
             g.lineTo(95, 20);
             g.lineTo(30, 90);
         },
         Matrix(), StageQuality::High, 0.5},
        {"ring by the even-odd rule",
         [](Graphics& g) {
             g.drawRect(5, 5, 90, 90);
             g.drawRect(30, 30, 40, 40);
         },
         Matrix(0.98, 0.17, -0.17, 0.98, 8, -6), StageQuality::High, 1},
        {"circle", [](Graphics& g) { g.drawCircle(50, 50, 37.3); }, Matrix(), StageQuality::High, 1},
        {"two fills",
         [](Graphics& g) {
             g.drawRect(5, 5, 50, 50);
             g.endFill();
             g.beginFill(0x123456, 0.2);
             g.drawRect(35, 35, 50, 50);
         },
         Matrix(), StageQuality::High, 1},
        {"fill with a stroke",
         [](Graphics& g) {
             g.lineStyle(6, 0x00FF00);
             g.drawRect(20, 20, 50, 50);
         },
         Matrix(), StageQuality::High, 1},
    };
    for (const auto& c : cases) {
        // `buffered`: the same drawing, as a mask drawn into its buffer.
        auto render = [&](bool buffered) {
            displaytest::StageFixture f(100, 100);
            f.stage->setQuality(c.quality);
            auto group = f.stage->addChild(std::make_shared<Sprite>());
            group->setRotation(12);
            group->setX(14.5);
            group->addChild(rect(0xDD2200, 0, 0, 70, 60));
            group->addChild(rect(0x0044CC, 20, 25, 60, 50, 0.6));
            group->setAlpha(c.groupAlpha);
            auto mask = std::make_shared<Shape>();
            mask->graphics().beginFill(0xFF00FF, 0.3);  // neither colour nor alpha counts
            c.draw(mask->graphics());
            mask->graphics().endFill();
            if (buffered) {
                // A second fill of no area inside the first: it changes
                // nothing drawn, but a clip no longer stands for the drawing.
                const Rectangle b = mask->graphics().bounds(false);
                mask->graphics().beginFill(0);
                mask->graphics().moveTo(b.x + b.width / 2, b.y + b.height / 2);
                mask->graphics().lineTo(b.x + b.width / 2, b.y + b.height / 2);
                mask->graphics().endFill();
            }
            mask->setMatrix(c.place);
            f.stage->addChild(mask);
            group->setMask(mask);
            f.stage->render();
            return f.stage->snapshot();
        };
        const auto clipped = render(false), buffered = render(true);
        long differing = 0, shown = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) {
                differing += clipped->getPixel32(x, y) != buffered->getPixel32(x, y);
                shown += clipped->getPixel32(x, y) != 0xFFFFFFFF;
            }
        EXPECT_EQ(differing, 0) << c.name;
        EXPECT_GT(shown, 300) << c.name;
    }
}

TEST_F(RenderTest, EraseCutsAHoleThroughItsLayer) {
    stage->addChild(rect(0x0000FF, 0, 0, 100, 100));  // what lies beneath
    auto page = stage->addChild(std::make_shared<Sprite>());
    page->addChild(rect(0xFF0000, 10, 10, 80, 80));
    auto hole = page->addChild(rect(0x000000, 30, 30, 20, 20));
    hole->setBlendMode(BlendMode::Erase);
    page->setBlendMode(BlendMode::Layer);
    EXPECT_EQ(at(20, 20), 0xFF0000u);
    EXPECT_EQ(at(40, 40), 0x0000FFu);  // the page beneath shows through
    EXPECT_EQ(at(5, 5), 0x0000FFu);
}

TEST_F(RenderTest, GlowFilterDrawsAHaloOutside) {
    auto s = stage->addChild(rect(0xFFFFFF, 40, 40, 20, 20));
    s->setFilters({std::make_shared<GlowFilter>(0x000000, 1, 8, 8, 2, 1)});
    uint32_t inside = at(50, 50), near1 = at(38, 50), far1 = at(20, 50);
    EXPECT_EQ(inside, 0xFFFFFFu);
    EXPECT_LT(near1 & 0xFF, 200u) << hex(near1);  // darkened next to the edge
    EXPECT_EQ(far1, 0xFFFFFFu);
}

TEST_F(RenderTest, BlurFilterSoftensEdges) {
    auto s = stage->addChild(rect(0x000000, 40, 40, 20, 20));
    s->setFilters({std::make_shared<BlurFilter>(6, 6, 1)});
    uint32_t edge = at(40, 50);
    EXPECT_GT(edge & 0xFF, 40u);
    EXPECT_LT(edge & 0xFF, 220u);
    EXPECT_EQ(at(50, 50), 0x000000u);
}

TEST_F(RenderTest, LowQualityDrawsWithoutAntialiasing) {
    auto s = stage->addChild(std::make_shared<Shape>());
    s->graphics().beginFill(0);
    s->graphics().drawCircle(50, 50, 30.3);
    auto count = [&] {
        int grey = 0;
        stage->render();
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) {
                uint32_t c = displaytest::rgb(stage->surface(), x, y) & 0xFF;
                if (c != 0 && c != 0xFF) ++grey;
            }
        return grey;
    };
    EXPECT_EQ(count(), 0);
    stage->setQuality("HIGH");
    EXPECT_EQ(stage->qualityName(), "high");
    EXPECT_GT(count(), 20);
}

TEST_F(RenderTest, ThreeDTurnedCardShowsNarrowed) {
    auto card = stage->addChild(std::make_shared<Sprite>());
    card->setX(50);
    card->setY(50);
    auto face = card->addChild(rect(0xFF0000, -40, -20, 80, 40));
    EXPECT_EQ(at(15, 50), 0xFF0000u);
    card->setRotationY(70);
    EXPECT_EQ(at(15, 50), 0xFFFFFFu);  // the face is narrow now
    EXPECT_EQ(at(50, 50), 0xFF0000u);
    card->setRotationY(90);
    EXPECT_EQ(at(50, 40), 0xFFFFFFu);  // edge-on: nothing
    card->setRotationY(0);
    EXPECT_EQ(at(15, 50), 0xFF0000u);
    (void)face;
}

// A turning object's picture is kept between frames of the turn; a change
// inside it (a new child, a recoloured face) shows in the next frame.
TEST_F(RenderTest, ChangeInsideATurnedObjectShowsNextFrame) {
    auto card = stage->addChild(std::make_shared<Sprite>());
    card->setX(50);
    card->setY(50);
    auto face = std::static_pointer_cast<Shape>(card->addChild(rect(0xFF0000, -40, -20, 80, 40)));
    card->setRotationY(30);
    EXPECT_EQ(at(50, 50), 0xFF0000u);
    card->setRotationY(40);
    EXPECT_EQ(at(50, 50), 0xFF0000u);
    face->graphics().clear();
    face->graphics().beginFill(0x0000FF);
    face->graphics().drawRect(0, 0, 80, 40);
    EXPECT_EQ(at(50, 50), 0x0000FFu);
    card->addChild(rect(0x00FF00, -10, -10, 20, 20));
    EXPECT_EQ(at(50, 50), 0x00FF00u);
    EXPECT_EQ(at(35, 50), 0x0000FFu);
}

// A new projection on a scene changes only what is turned in it: that is
// redrawn, wherever it showed and shows now, and what lies flat beside it
// is not; the frame then shows what a whole redraw shows.
TEST(RenderProjection, ANewProjectionRedrawsWhatIsTurnedAndNothingFlat) {
    auto scene = [](StageFixture& f) {
        auto root = f.stage->addChild(std::make_shared<Sprite>());
        root->addChild(rect(0x00FF00, 150, 10, 40, 80));  // flat, beside
        auto card = root->addChild(std::make_shared<Sprite>());
        card->setX(60);
        card->setY(50);
        card->addChild(rect(0xFF0000, -40, -30, 80, 60));
        card->setRotationY(35);
        auto hidden = root->addChild(std::make_shared<Sprite>());  // turned deeper, under a flat parent
        hidden->setY(70);
        auto inner = hidden->addChild(std::make_shared<Sprite>());
        inner->setX(110);
        inner->addChild(rect(0x0000FF, -10, -10, 20, 20));
        inner->setRotationX(40);
        return root;
    };
    const PerspectiveProjection lens(70, Point(20, 20));
    StageFixture moved(200, 100);
    auto root = scene(moved);
    moved.stage->render();
    root->setPerspectiveProjection(lens);
    const auto damage = moved.stage->pendingDamage();
    ASSERT_FALSE(damage.empty());
    for (const auto& r : damage) EXPECT_FALSE(r.intersects({150, 10, 40, 80})) << r.x << "," << r.y << " " << r.width;
    auto covered = [&](double x, double y) {
        for (const auto& r : damage)
            if (r.contains(x, y)) return true;
        return false;
    };
    EXPECT_TRUE(covered(60, 50));    // the card, before and after
    EXPECT_TRUE(covered(110, 70));   // the deeper turned square
    moved.stage->render();

    StageFixture whole(200, 100);
    scene(whole)->setPerspectiveProjection(lens);
    whole.stage->render();
    int differing = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            differing += displaytest::pixel(moved.stage->surface(), x, y) != displaytest::pixel(whole.stage->surface(), x, y);
    EXPECT_EQ(differing, 0);
    root->setPerspectiveProjection(lens);
    EXPECT_TRUE(moved.stage->pendingDamage().empty());  // the same projection again changes nothing
}

TEST_F(RenderTest, BitmapOnAQuadInPerspective) {
    auto src = std::make_shared<BitmapData>(10, 10, false, 0xFF00FF00);
    auto dst = std::make_shared<BitmapData>(100, 100, false, 0xFFFFFFFF);
    drawBitmapOnQuad(*dst, *src, {Point(10, 10), Point(90, 30), Point(90, 70), Point(10, 90)}, true);
    EXPECT_EQ(dst->getPixel(50, 50), 0x00FF00u);
    EXPECT_EQ(dst->getPixel(12, 50), 0x00FF00u);
    EXPECT_EQ(dst->getPixel(88, 25), 0xFFFFFFu);  // above the short right edge
    EXPECT_EQ(dst->getPixel(88, 50), 0x00FF00u);
    Homography h;
    ASSERT_TRUE(Homography::fromRectToQuad({0, 0, 10, 10}, {Point(10, 10), Point(90, 30), Point(90, 70), Point(10, 90)}, h));
    Point p = h.apply({10, 10});
    EXPECT_NEAR(p.x, 90, 1e-9);
    EXPECT_NEAR(p.y, 70, 1e-9);
}

// Smooth sampling weighs every channel of the neighbouring source pixels:
// two columns stretched to four land a quarter and three quarters between.
TEST_F(RenderTest, SmoothQuadBlendsEveryChannelOfNeighbours) {
    auto src = std::make_shared<BitmapData>(2, 2, false, 0xFFFF8000);
    src->setPixel32(1, 0, 0xFF0000FF);
    src->setPixel32(1, 1, 0xFF0000FF);
    auto dst = std::make_shared<BitmapData>(4, 4, false, 0xFFFFFFFF);
    drawBitmapOnQuad(*dst, *src, {Point(0, 0), Point(4, 0), Point(4, 4), Point(0, 4)}, true);
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(dst->getPixel(0, y), 0xFF8000u);
        EXPECT_EQ(dst->getPixel(1, y), 0xBF6040u);
        EXPECT_EQ(dst->getPixel(2, y), 0x4020BFu);
        EXPECT_EQ(dst->getPixel(3, y), 0x0000FFu);
    }
}

TEST_F(RenderTest, SnapshotPngOfTheStage) {
    stage->addChild(rect(0xFF0000, 0, 0, 50, 100));
    auto png = stage->snapshotPNG();
    auto decoded = ImageCodec::decode(png);
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    EXPECT_EQ(decoded.bitmap->width(), 100);
    EXPECT_EQ(decoded.bitmap->getPixel32(10, 10), 0xFFFF0000u);
    EXPECT_EQ(decoded.bitmap->getPixel32(60, 10), 0xFFFFFFFFu);
}

TEST_F(RenderTest, OverlayDrawsAboveEverything) {
    stage->addChild(rect(0xFF0000, 0, 0, 100, 100));
    stage->overlay().addChild(rect(0x0000FF, 0, 0, 10, 10));
    EXPECT_EQ(at(5, 5), 0x0000FFu);
    EXPECT_EQ(at(50, 50), 0xFF0000u);
    EXPECT_EQ(stage->numChildren(), 1);
}

// A small golden picture: borders with per-edge line styles, a dashed edge,
// a rounded corner, a bitmap and a glow, drawn at high quality.
TEST(RenderGolden, MatchesTheStoredPicture) {
    StageFixture f(64, 48);
    auto s = f.stage->addChild(std::make_shared<Sprite>());
    Graphics& g = s->graphics();
    g.beginFill(0xFFCC00);
    g.lineStyle(3, 0x0000FF);
    g.moveTo(4, 4);
    g.lineTo(40, 4);
    g.lineStyle(1, 0xFF0000);
    g.curveTo(44, 4, 44, 8);
    g.lineTo(44, 30);
    g.lineStyle(2, 0x008800);
    for (int x = 44; x > 4; x -= 8) {
        g.lineTo(x - 4, 30);
        g.moveTo(x - 8, 30);
    }
    g.lineTo(4, 4);
    g.endFill();
    auto bd = std::make_shared<BitmapData>(8, 8, true, 0xFF3366CC);
    auto bmp = f.stage->addChild(std::make_shared<Bitmap>(bd));
    bmp->setX(50);
    bmp->setY(34);
    bmp->setFilters({std::make_shared<GlowFilter>(0, 0.6, 4, 4, 2, 1)});
    auto snap = f.stage->snapshot();
    std::string path = std::string(BRISOLA_TEST_DATA) + "/platform_display/golden_borders.png";
    if (std::getenv("BRISOLA_UPDATE_GOLDEN")) {
        ASSERT_TRUE(ImageCodec::writePNG(*snap, path));
    }
    auto golden = ImageCodec::decodeFile(path);
    ASSERT_TRUE(golden.ok()) << golden.error;
    ASSERT_EQ(golden.bitmap->width(), 64);
    int off = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            if (!near(golden.bitmap->getPixel32(x, y), snap->getPixel32(x, y), 8)) ++off;
    EXPECT_LE(off, 6) << "pixels differing from the golden picture";
}

}  // namespace

namespace {

// The image holder's colour filters work as display filters too: a colour
// matrix turns a picture grey, a 3 x 3 kernel sharpens its edges on screen.
TEST_F(RenderTest, ColourMatrixAndConvolutionWorkAsDisplayFilters) {
    auto pic = std::make_shared<BitmapData>(20, 20, false, 0xFFFF0000);
    auto grey = stage->addChild(std::make_shared<Bitmap>(pic));
    const std::vector<double> greyRows = {0.28, 0.59, 0.11, 0, 0, 0.28, 0.59, 0.11, 0, 0,
                                          0.28, 0.59, 0.11, 0, 0, 0,    0,    0,    1, 0};
    grey->setFilters({std::make_shared<ColorMatrixFilter>(greyRows)});
    EXPECT_TRUE(near(at(10, 10), 0x474747, 2)) << hex(at(10, 10));

    auto edge = std::make_shared<BitmapData>(20, 20, false, 0xFF808080);
    edge->fillRect({10, 0, 10, 20}, 0xFFA0A0A0);
    auto sharp = stage->addChild(std::make_shared<Bitmap>(edge));
    sharp->setX(40);
    sharp->setFilters({std::make_shared<ConvolutionFilter>(3, 3, std::vector<double>{0, -1, 0, -1, 5, -1, 0, -1, 0})});
    EXPECT_EQ(at(45, 10), 0x808080u);  // flat areas stay
    EXPECT_LT(at(49, 10) & 0xFF, 0x80u) << hex(at(49, 10));  // the dark side of the edge darkens
    EXPECT_GT(at(50, 10) & 0xFF, 0xA0u) << hex(at(50, 10));  // the light side lightens
}

}  // namespace

namespace {

// A shape that counts how often it is drawn.
class CountedShape : public Shape {
public:
    mutable int draws = 0;
    void drawContent(cairo_t* cr, const RenderContext& ctx) const override {
        ++draws;
        Shape::drawContent(cr, ctx);
    }
};

std::shared_ptr<CountedShape> countedRect(uint32_t color, double x, double y, double w, double h) {
    auto s = std::make_shared<CountedShape>();
    s->graphics().beginFill(color);
    s->graphics().drawRect(0, 0, w, h);
    s->setX(x);
    s->setY(y);
    return s;
}

}  // namespace

// A face turning in 3-D over what lies under it (an opened card's inside
// under its front) covers it with opaque pixels where its picture is opaque:
// what it covers whole is not drawn, what it covers in part only where it
// still shows, and the frame is what a whole redraw shows (what the face
// lies in, drawn before it, is drawn). Where the face does not cover with
// opaque pixels (faded, holed, masked) everything under it is drawn.
TEST(RenderTurnedCover, WhatAnOpaqueTurnedFaceCoversIsLeftUndrawn) {
    struct Case {
        const char* name;
        std::function<void(Sprite& card, Shape& face, Sprite& scene)> change;
        bool coveredDrawn;
    };
    const std::vector<Case> cases = {
        {"opaque", [](Sprite&, Shape&, Sprite&) {}, false},
        {"faded", [](Sprite& card, Shape&, Sprite&) { card.setAlpha(0.99); }, true},
        {"holed",
         [](Sprite&, Shape& face, Sprite&) {
             face.graphics().clear();
             face.graphics().beginFill(0xCC0000);
             face.graphics().drawRect(0, 0, 140, 100);
             face.graphics().drawRect(20, 20, 20, 20);  // even-odd: a hole
         },
         true},
        {"masked",
         [](Sprite& card, Shape&, Sprite& scene) {
             auto mask = scene.addChild(rect(0, 0, 0, 200, 120));
             card.parent()->setMask(mask);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StageFixture f(200, 120);
        auto scene = std::static_pointer_cast<Sprite>(f.stage->addChild(std::make_shared<Sprite>()));
        // Under the card: a masked group with a square it covers whole, above
        // that a square it covers whole and a bar reaching out past its edge.
        auto group = std::static_pointer_cast<Sprite>(scene->addChild(std::make_shared<Sprite>()));
        group->graphics().beginFill(0xEEEE00);
        group->graphics().drawRect(20, 5, 160, 110);
        group->setMask(group->addChild(rect(0, 20, 5, 160, 110)));
        auto groupCovered = countedRect(0xAA00AA, 90, 30, 20, 20);
        group->addChild(groupCovered);
        auto covered = countedRect(0x00AA00, 80, 45, 40, 30);
        scene->addChild(covered);
        auto wide = countedRect(0x0000AA, 100, 55, 90, 10);
        scene->addChild(wide);
        auto holder = std::static_pointer_cast<Sprite>(scene->addChild(std::make_shared<Sprite>()));
        holder->graphics().beginFill(0x00EEEE, 0.5);
        holder->graphics().drawRect(60, 20, 80, 80);
        auto card = std::static_pointer_cast<Sprite>(holder->addChild(std::make_shared<Sprite>()));
        card->setX(100);
        card->setY(60);
        auto face = std::static_pointer_cast<Shape>(card->addChild(rect(0xCC0000, -70, -50, 140, 100)));
        card->addChild(rect(0x0000FF, -10, -10, 20, 20));
        c.change(*card, *face, *scene);
        f.stage->render();
        covered->draws = wide->draws = groupCovered->draws = 0;
        card->setRotationY(12);
        f.stage->render();
        EXPECT_EQ(covered->draws > 0, c.coveredDrawn);
        EXPECT_EQ(groupCovered->draws > 0, c.coveredDrawn);
        EXPECT_GT(wide->draws, 0);  // it shows beside the card
        EXPECT_EQ(displaytest::differingFromWholeRedraw(*f.stage), 0);
        EXPECT_GT(covered->draws, 0);  // a whole redraw with nothing turning draws everything
    }
}

namespace {

// A sprite that sums the area of the clip its own drawing is drawn through.
class ClipMeasuringSprite : public Sprite {
public:
    mutable double drawnArea = 0;
    void drawContent(cairo_t* cr, const RenderContext& ctx) const override {
        cairo_matrix_t m;
        cairo_get_matrix(cr, &m);
        cairo_identity_matrix(cr);
        cairo_rectangle_list_t* rects = cairo_copy_clip_rectangle_list(cr);
        if (rects->status == CAIRO_STATUS_SUCCESS)
            for (int i = 0; i < rects->num_rectangles; ++i)
                drawnArea += rects->rectangles[i].width * rects->rectangles[i].height;
        cairo_rectangle_list_destroy(rects);
        cairo_set_matrix(cr, &m);
        Sprite::drawContent(cr, ctx);
    }
};

}  // namespace

// The stage's colour and the drawing of the container a face turns in lie
// under the face: where its opaque pixels will cover them they are not
// drawn, and every frame of the turn, about either axis, at either quality
// and of a face also turned in its plane, is what a whole redraw shows (the
// face's edges included, where what lay there the frame before must not
// stay).
TEST(RenderTurnedCover, WhatTheFaceWillCoverOfTheStageAndItsContainerIsLeftUndrawn) {
    struct Case {
        const char* name;
        bool aboutX;
        StageQuality quality;
        double rotation;  // in its plane, before the turn
    };
    for (const auto& c : {Case{"about y", false, StageQuality::High, 0}, Case{"about x", true, StageQuality::High, 0},
                          Case{"about y, low quality", false, StageQuality::Low, 0},
                          Case{"about y, turned in its plane", false, StageQuality::High, 28}}) {
        SCOPED_TRACE(c.name);
        StageFixture f(220, 150);
        f.stage->setColor(0x204060);
        f.stage->setQuality(c.quality);
        auto holder = std::make_shared<ClipMeasuringSprite>();
        holder->graphics().beginFill(0xE0C080);
        holder->graphics().drawRect(5, 4, 210, 141);
        f.stage->addChild(holder);
        auto card = std::static_pointer_cast<Sprite>(holder->addChild(std::make_shared<Sprite>()));
        card->setX(113.3);
        card->setY(71.6);
        card->setRotation(c.rotation);
        card->addChild(rect(0xCC0000, -80, -55, 160, 110));
        card->addChild(rect(0x0000FF, -70, -45, 30, 20));
        // drawn above the card, faded
        holder->addChild(rect(0x00AA00, 100, 60, 30, 30, 0.5));
        f.stage->render();
        bool leftOut = false;
        for (double angle : {3.0, 9.5, 21.0, 38.0, 57.0, 74.0, 86.0}) {
            SCOPED_TRACE(angle);
            holder->drawnArea = 0;
            if (c.aboutX) card->setRotationX(angle);
            else card->setRotationY(angle);
            const auto damaged = f.stage->render();
            leftOut = leftOut || holder->drawnArea < area(damaged);
            EXPECT_EQ(displaytest::differingFromWholeRedraw(*f.stage), 0);
        }
        EXPECT_TRUE(leftOut);
    }
}

// A masked group under a face turning over it (an opened card's inside panel
// under its front) is laid down only where the face's opaque pixels will not
// cover it, from a buffer cleared only there: every frame of the turn is what
// a whole redraw shows, for a group masked by an outline, faded, masked
// through a mask's buffer, or holding another masked group, with photos in
// it that show partly past the face's edges.
TEST(RenderTurnedCover, AGroupTheFaceCoversInPartIsLaidOnlyWhereItShows) {
    struct Case {
        const char* name;
        std::function<void(Sprite& group, Sprite& scene)> change;
        double scale = 1;  // of the scene and the stage
    };
    const std::vector<Case> cases = {
        {"masked by an outline", [](Sprite&, Sprite&) {}},
        {"faded", [](Sprite& group, Sprite&) { group.setAlpha(0.6); }},
        {"through the mask's buffer",
         [](Sprite& group, Sprite&) {
             group.setCacheAsBitmap(true);
             group.mask()->setCacheAsBitmap(true);
         }},
        {"holding a masked group",
         [](Sprite& group, Sprite&) {
             auto inner = std::static_pointer_cast<Sprite>(group.addChild(std::make_shared<Sprite>()));
             inner->graphics().beginFill(0x8040C0);
             inner->graphics().drawRect(30.3, 12.6, 150, 100);
             inner->setMask(inner->addChild(rect(0, 35.7, 15.2, 140.4, 95.1)));
             inner->addChild(std::make_shared<Bitmap>(displaytest::noisyPixels(60, 40, 9, 5, 0x80),
                                                      PixelSnapping::Never, true))
                 ->setX(150);
         }},
        // buffers of megabytes, as a card filling a phone's screen takes;
        // its photo drawn smaller than its pixels, as a photo in its frame
        // (drawn larger, its rounding follows the redrawn area)
        {"on a large stage",
         [](Sprite& group, Sprite&) {
             for (int i = 0; i < group.numChildren(); ++i)
                 if (auto photo = std::dynamic_pointer_cast<Bitmap>(group.getChildAt(i))) {
                     photo->setScaleX(0.14);
                     photo->setScaleY(0.14);
                 }
         },
         5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int sw = int(240 * c.scale), sh = int(160 * c.scale);
        StageFixture f(sw, sh);
        f.stage->setColor(0x204060);
        auto scene = std::static_pointer_cast<Sprite>(f.stage->addChild(std::make_shared<Sprite>()));
        scene->setScaleX(c.scale);
        scene->setScaleY(c.scale);
        // The group lies where the card lies, a little larger, so that the
        // turning card leaves strips of it showing at its edges.
        auto group = std::static_pointer_cast<Sprite>(scene->addChild(std::make_shared<Sprite>()));
        // translucent, so that nothing of what a buffer held before shows through
        group->graphics().beginFill(0xEEEE00, 0.5);
        group->graphics().drawRect(22.4, 9.7, 195.2, 141.1);
        group->setMask(group->addChild(rect(0, 24.6, 11.3, 191.5, 137.8)));
        auto photo = std::make_shared<Bitmap>(displaytest::noisyPixels(90, 70, 3, 7, 0x90), PixelSnapping::Never, true);
        photo->setX(160.5);
        photo->setY(70.25);
        photo->setScaleX(0.7);
        photo->setScaleY(0.7);
        group->addChild(photo);
        group->addChild(rect(0x00AA00, 28.5, 14.5, 40, 120));
        c.change(*group, *scene);
        auto card = std::static_pointer_cast<Sprite>(scene->addChild(std::make_shared<Sprite>()));
        card->setX(30.2);
        card->setY(80.4);
        card->addChild(rect(0xCC0000, 0, -66, 182, 132));
        card->addChild(std::make_shared<Bitmap>(displaytest::noisyPixels(80, 60, 5, 6, 0xFF), PixelSnapping::Never, true))
            ->setY(-40);
        f.stage->render();
        for (double angle : {2.0, 7.5, 16.0, 31.0, 48.0, 63.0, 79.0, 88.0}) {
            SCOPED_TRACE(angle);
            card->setRotationY(angle);
            f.stage->render();
            EXPECT_EQ(displaytest::differingFromWholeRedraw(*f.stage), 0);
        }
    }
}

// A turned face's picture drawn flat holds what its drawing gives however it
// is drawn: a masked page drawn first into the clear picture (straight into
// it, kept by its mask's outline) shows the pixels of the same page drawn
// after something else (through a buffer of its own), at every angle of the
// turn, for a mask of one outline off the pixel grid, one drawn through its
// buffer, a faded page, and a page holding a masked group of its own.
TEST(RenderTurnedFace, AMaskedPageDrawnFirstIntoTheFacesPictureShowsWhatItsBufferShows) {
    struct Case {
        const char* name;
        std::function<void(Sprite& page)> change;
    };
    const std::vector<Case> cases = {
        {"outline", [](Sprite&) {}},
        {"mask's buffer",
         [](Sprite& page) {
             page.setCacheAsBitmap(true);
             page.mask()->setCacheAsBitmap(true);
         }},
        {"faded", [](Sprite& page) { page.setAlpha(0.7); }},
        {"holding a masked group",
         [](Sprite& page) {
             auto inner = std::static_pointer_cast<Sprite>(page.addChild(std::make_shared<Sprite>()));
             inner->graphics().beginFill(0x3050A0, 0.8);
             inner->graphics().drawRect(20.3, 60.6, 90, 50);
             inner->setMask(inner->addChild(rect(0, 25.7, 62.2, 80.4, 45.1)));
             inner->addChild(std::make_shared<Bitmap>(displaytest::noisyPixels(70, 40, 11, 5, 0x70),
                                                      PixelSnapping::Never, true))
                 ->setX(40.5);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // `before`: the face draws a clear shape first, so its page is not
        // the first drawing in its picture.
        auto scene = [&](bool before) {
            auto f = std::make_unique<StageFixture>(220, 160);
            f->stage->setColor(0x204060);
            auto card = std::static_pointer_cast<Sprite>(f->stage->addChild(std::make_shared<Sprite>()));
            card->setX(20.3);
            card->setY(80.6);
            if (before) card->addChild(rect(0xFFFFFF, 10, -40, 20, 20, 0));
            auto page = std::static_pointer_cast<Sprite>(card->addChild(std::make_shared<Sprite>()));
            page->setY(-70.2);
            page->graphics().beginFill(0xF0E0C0, 0.9);
            page->graphics().drawRect(-2.5, -2.5, 185, 145);
            page->setMask(page->addChild(rect(0, 0.4, 0.7, 179.6, 139.3)));
            auto photo =
                std::make_shared<Bitmap>(displaytest::noisyPixels(160, 120, 7, 9, 0xA0), PixelSnapping::Never, true);
            photo->setX(12.25);
            photo->setY(-8.5);
            photo->setScaleX(0.9);
            photo->setScaleY(1.1);
            page->addChild(photo);
            c.change(*page);
            f->stage->render();
            return std::pair{std::move(f), card};
        };
        auto [first, firstCard] = scene(false);
        auto [after, afterCard] = scene(true);
        for (double angle : {0.5, 6.0, 23.0, 41.0, 67.0, 84.0}) {
            SCOPED_TRACE(angle);
            firstCard->setRotationY(angle);
            afterCard->setRotationY(angle);
            first->stage->render();
            after->stage->render();
            int differing = 0;
            for (int y = 0; y < 160; ++y)
                for (int x = 0; x < 220; ++x)
                    differing += displaytest::pixel(first->stage->surface(), x, y) !=
                                 displaytest::pixel(after->stage->surface(), x, y);
            EXPECT_EQ(differing, 0);
        }
    }
}

// One translucent pixel anywhere in a turning face (at either end of its
// rows, in the middle, in its first or last row) leaves it no cover to rely
// on: what lies under it is drawn, and the frame is what a whole redraw shows.
TEST(RenderTurnedCover, ASingleTranslucentPixelOfTheFaceLetsWhatLiesUnderItShow) {
    for (auto [hx, hy] : {std::pair{3, 50}, {4, 50}, {137, 50}, {138, 50}, {70, 3}, {70, 97}, {59, 41}, {101, 66}}) {
        SCOPED_TRACE(std::to_string(hx) + ", " + std::to_string(hy));
        StageFixture f(200, 120);
        f.stage->setColor(0x204060);
        auto under = countedRect(0x00AA00, 30, 10, 140, 100);
        f.stage->addChild(under);
        auto card = std::static_pointer_cast<Sprite>(f.stage->addChild(std::make_shared<Sprite>()));
        card->setX(100);
        card->setY(60);
        // the face's picture: opaque but for one pixel
        auto pixels = std::make_shared<BitmapData>(142, 102, true, 0xFFCC0000);
        pixels->setPixel32(hx, hy, 0x40CC0000);
        auto face = std::make_shared<Bitmap>(pixels);
        face->setX(-71);
        face->setY(-51);
        card->addChild(face);
        f.stage->render();
        under->draws = 0;
        card->setRotationY(4);
        f.stage->render();
        EXPECT_GT(under->draws, 0);
        EXPECT_EQ(displaytest::differingFromWholeRedraw(*f.stage), 0);
    }
}

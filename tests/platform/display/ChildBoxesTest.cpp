/*
 * Compares the pixels left by partial stage redraws with those of a full redraw, then drives
 * ChildBoxes directly without a picture. The picture test gives each case a fresh BoxScene, where
 * a step changes the tree, frame() repaints the corner and renders, and the comparison follows the
 * last step. The direct tests follow the order of a drawing pass: begin with a transform, an
 * offset and a child count, then box or store by index, then end. What one pass stores is asked
 * for in the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "DisplayTestUtil.h"
#include "platform/display/BitmapData.h"
#include "platform/display/ChildBoxes.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"

using namespace platform;
using displaytest::box;

namespace {

// Damaged frames pass over children whose places they remember. A scene
// where one corner changes every frame (the damage), a container of two
// children and a loose sprite; each case changes it over a few frames and
// the picture must then be the one a full redraw makes.
struct BoxScene : displaytest::StageFixture {
    std::shared_ptr<Sprite> ticker = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> group = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> a = box(20, 20, 0, 0);
    std::shared_ptr<Sprite> b = box(20, 20, 30, 0);
    std::shared_ptr<Sprite> loose = box(24, 16, 100, 60);
    bool flip = false;

    // The group at (40, 10) puts a at x 40 to 60 and b at x 70 to 90, both clear of the 20 by 20
    // corner. The closing frame() draws the scene once, so a case's first step changes a stage
    // that has already been drawn.
    BoxScene() : StageFixture(160, 100) {
        // Without antialiasing: with it, a turned edge redrawn in part can
        // differ from a whole redraw by a step of coverage in one pixel.
        stage->setQuality(StageQuality::Low);
        stage->addChild(ticker);
        stage->addChild(group);
        group->setX(40);
        group->setY(10);
        group->addChild(a);
        group->addChild(b);
        stage->addChild(loose);
        frame();
    }
    // The changing corner, then a damaged frame.
    void frame() {
        ticker->graphics().clear();
        // Two colours take turns so that the corner differs between consecutive frames; a corner
        // left stale would then show in the comparison.
        ticker->graphics().beginFill(flip ? 0x2040C0 : 0x20C040);
        ticker->graphics().drawRect(0, 0, 20, 20);
        flip = !flip;
        stage->render();
    }
    // Replaces the drawing but leaves the position alone, so the sprite's extent can change while
    // no transform does.
    static void paint(Sprite& s, uint32_t color, double w, double h) {
        s.graphics().clear();
        s.graphics().beginFill(color);
        s.graphics().drawRect(0, 0, w, h);
    }
    // Pixels where the frames drawn so far differ from the whole tree drawn
    // afresh (into a bitmap: that drawing keeps no places).
    long differingFromFullRedraw() {
        auto incremental = stage->snapshot();
        auto full = std::make_shared<BitmapData>(160, 100, false, 0xFFFFFFFFu);
        // Drawn at the same low quality as the stage, since a smoothed edge here would count as a
        // difference in the turned cases.
        full->draw(*stage, {}, {}, BlendMode::Normal, {}, false, StageQuality::Low);
        long n = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 160; ++x)
                if (incremental->getPixel32(x, y) != full->getPixel32(x, y)) ++n;
        return n;
    }
};

using Step = std::function<void(BoxScene&)>;

// The pixels are compared once per case, after its last frame. Steps that do nothing still matter:
// they add damaged frames in which places remembered earlier can be used.
TEST(ChildBoxes, DamagedFramesShowWhatAFullRedrawShows) {
    struct Case {
        const char* what;
        std::vector<Step> steps;  // one frame after each
    };
    const std::vector<Case> cases = {
        {"loose sprite moved into the damage", {[](BoxScene& s) { s.loose->setX(4); }, [](BoxScene&) {}}},
        {"loose sprite moved out of the damage",
         {[](BoxScene& s) { s.loose->setX(4); }, [](BoxScene& s) { s.loose->setX(120); }, [](BoxScene&) {}}},
        {"unchanged sprite over the damage stays drawn",
         {[](BoxScene& s) {
             // The sprite now spans x 8 to 32 and y 6 to 22, overlapping the corner and lying
             // above it. Each later frame repaints the corner beneath it, so it has to be drawn
             // again although it does not change.
             s.loose->setX(8);
             s.loose->setY(6);
         }, [](BoxScene&) {}, [](BoxScene&) {}, [](BoxScene&) {}}},
        {"child redrawn in an unchanged container", {[](BoxScene& s) { BoxScene::paint(*s.a, 0x0000FF, 26, 30); }}},
        {"container moved", {[](BoxScene& s) { s.group->setX(90); }, [](BoxScene&) {}}},
        {"container moved, then a child redrawn",
         {[](BoxScene& s) { s.group->setY(60); }, [](BoxScene& s) { BoxScene::paint(*s.b, 0x00FFFF, 10, 10); }}},
        {"container turned, then a child moved",
         {[](BoxScene& s) { s.group->setRotation(30); }, [](BoxScene& s) { s.a->setX(-20); }}},
        {"container moved, bringing a child from beyond the stage's edge",
         {[](BoxScene& s) { s.b->setX(140); }, [](BoxScene& s) { s.group->setX(-40); }}},
        {"child hidden, then shown elsewhere",
         {[](BoxScene& s) { s.b->setVisible(false); }, [](BoxScene& s) { s.b->setY(40); },
          [](BoxScene& s) { s.b->setVisible(true); }}},
        {"child removed and another added in its place",
         {[](BoxScene& s) {
             // Index 0 gets a different object while the number of children stays two, so neither
             // the index nor the count reveals the swap. The next step moves the newcomer to x 10
             // to 22 on the stage, partly over the corner.
             s.group->removeChild(s.a);
             s.group->addChildAt(box(12, 40, 0, 0), 0);
         },
          [](BoxScene& s) { s.group->getChildAt(0)->setX(-30); }}},
        {"children reordered, then the top one moved",
         {[](BoxScene& s) { s.b->setX(10); }, [](BoxScene& s) { s.group->setChildIndex(s.b, 0); },
          [](BoxScene& s) { s.a->setY(30); }}},
        {"container off the stage and back, then a child moved",
         {[](BoxScene& s) { s.stage->removeChild(s.group); }, [](BoxScene& s) { s.stage->addChild(s.group); },
          [](BoxScene& s) { s.a->setX(70); }}},
        {"child changed while its container lay outside every damage",
         {[](BoxScene& s) { s.b->setY(50); }, [](BoxScene&) {}, [](BoxScene& s) { s.b->setY(0); }}},
        {"more children changed in one frame than are noted one by one",
         {[](BoxScene& s) {
             for (int i = 0; i < int(ChildBoxes::kMaxNoted) + 4; ++i)
                 s.group->addChild(box(3, 3, i * 4, 40));
         },
          [](BoxScene& s) {
              // Starts at 2 to skip a and b, which moves kMaxNoted + 4 children in one frame. The
              // step after this moves a single child, to see that remembering works again after
              // the overflow.
              for (int i = 2; i < s.group->numChildren(); ++i) s.group->getChildAt(i)->setY(50);
          },
          [](BoxScene& s) { s.group->getChildAt(5)->setY(10); }}},
    };
    for (const Case& c : cases) {
        BoxScene s;
        for (const Step& step : c.steps) {
            step(s);
            s.frame();
        }
        EXPECT_EQ(s.differingFromFullRedraw(), 0) << c.what;
    }
}

// What the frames rely on without a picture to show it.
TEST(ChildBoxes, ABoxComesBackOnlyForTheSameChildTransformAndOffsetWithoutANotedChange) {
    Sprite first, second;
    const std::array<double, 9> key{1, 0, 5, 0, 1, 7, 0, 0, 1};
    const Rectangle place{10, 10, 20, 20};
    // Gives every case the same finished pass. Both children get the same rectangle, so only the
    // last argument of store sets their boxes apart.
    auto stored = [&] {
        ChildBoxes boxes;
        boxes.begin(key, {0, 0}, 2);
        boxes.store(0, &first, place, true);
        boxes.store(1, &second, place, false);
        boxes.end();
        return boxes;
    };
    // The function in between runs after the stored pass; key and offset go to the next begin, and
    // at0 is the child asked about at index 0.
    struct Case {
        const char* what;
        std::function<void(ChildBoxes&)> between;
        std::array<double, 9> key;
        Point offset;
        const DisplayObject* at0;
        bool given;
    };
    std::array<double, 9> moved = key;
    moved[2] = 6;
    const std::vector<Case> cases = {
        {"unchanged", nullptr, key, {0, 0}, &first, true},
        {"child noted", [&](ChildBoxes& b) { b.noteChanged(&first); }, key, {0, 0}, &first, false},
        {"other child noted", [&](ChildBoxes& b) { b.noteChanged(&second); }, key, {0, 0}, &first, true},
        {"container moved", nullptr, moved, {0, 0}, &first, false},
        {"drawn at another stage offset", nullptr, key, {0, 1}, &first, false},
        {"another child at the index", nullptr, key, {0, 0}, &second, false},
        {"forgotten", [&](ChildBoxes& b) { b.forget(); }, key, {0, 0}, &first, false},
    };
    for (const Case& c : cases) {
        ChildBoxes boxes = stored();
        // A case with nullptr holds an empty std::function, and calling that would throw.
        if (c.between) c.between(boxes);
        boxes.begin(c.key, c.offset, 2);
        const Rectangle* got = boxes.box(0, c.at0);
        EXPECT_EQ(got != nullptr, c.given) << c.what;
        // EXPECT_EQ does not stop the test, so the pointer needs its own check before it is read.
        if (got) {
            EXPECT_EQ(*got, place) << c.what;
        }
        EXPECT_EQ(boxes.box(1, &second), nullptr) << c.what << ": unstable boxes never come back";
    }
}

TEST(ChildBoxes, AChangeNotedDuringAPassCountsForTheNextOne) {
    Sprite child;
    const std::array<double, 9> key{1, 0, 0, 0, 1, 0, 0, 0, 1};
    ChildBoxes boxes;
    boxes.begin(key, {}, 1);
    boxes.store(0, &child, {0, 0, 5, 5}, true);
    boxes.end();
    boxes.begin(key, {}, 1);
    // Stops here if nothing was remembered, because the null expected at the end would then prove
    // nothing.
    ASSERT_NE(boxes.box(0, &child), nullptr);
    boxes.noteChanged(&child);  // e.g. a text field laying itself out while drawn
    // Storing after the note must not cancel it: the box may have been measured before the change,
    // so the third pass has to get nothing.
    boxes.store(0, &child, {0, 0, 5, 5}, true);
    boxes.end();
    boxes.begin(key, {}, 1);
    EXPECT_EQ(boxes.box(0, &child), nullptr);
}

TEST(ChildBoxes, TooManyChangesForgetEverything) {
    // Two more than the limit, so the last child is not noted in either round. If its box is
    // missing, everything was forgotten, not just the noted children.
    std::vector<Sprite> children(ChildBoxes::kMaxNoted + 2);
    const std::array<double, 9> key{1, 0, 0, 0, 1, 0, 0, 0, 1};
    // Tests both sides of the limit: exactly kMaxNoted notes keep the other boxes, one more drops
    // them all.
    for (size_t changed : {ChildBoxes::kMaxNoted, ChildBoxes::kMaxNoted + 1}) {
        ChildBoxes boxes;
        boxes.begin(key, {}, children.size());
        for (size_t i = 0; i < children.size(); ++i) boxes.store(i, &children[i], {0, 0, 1, 1}, true);
        boxes.end();
        for (size_t i = 0; i < changed; ++i) boxes.noteChanged(&children[i]);
        boxes.begin(key, {}, children.size());
        EXPECT_EQ(boxes.box(children.size() - 1, &children.back()) != nullptr, changed == ChildBoxes::kMaxNoted)
            << changed << " changes";
    }
}

}  // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "DisplayTestUtil.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Renderer.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"

using namespace platform;

namespace {

std::shared_ptr<BitmapData> noisyPhoto(int w, int h) { return displaytest::noisyPixels(w, h, 12345, 40, 0x80); }

using displaytest::block;

// One scene on a stage: a backdrop, a frame holding the photo, and a bar
// that moves over it from frame to frame (the change that redraws the photo
// beneath it).
struct Scene {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(160, 120);
    std::shared_ptr<Sprite> frame = std::make_shared<Sprite>();
    std::shared_ptr<Bitmap> photo;
    std::shared_ptr<Shape> bar = block(0x3366CC, 0, 0, 12, 120);

    Scene(const std::shared_ptr<BitmapData>& pixels, bool keep) {
        stage->setAutoRender(false);
        stage->setKeepsScaledBitmaps(keep);
        stage->addChild(block(0xEEDDCC, 0, 0, 160, 120));
        photo = std::make_shared<Bitmap>(pixels, PixelSnapping::Auto, true);
        frame->addChild(photo);
        stage->addChild(frame);
        stage->addChild(bar);
    }
};

using displaytest::samePixels;

// Drawn directly, a photo's pixels follow cairo's rounding, which changes
// with the area redrawn: a channel differs by a few steps, most at the
// antialiased edges of a turned photo. At most kDirectTolerance steps, in at
// most one pixel of ten.
constexpr int kDirectTolerance = 8;

::testing::AssertionResult closePixels(Stage& a, Stage& b) {
    cairo_surface_flush(a.surface());
    cairo_surface_flush(b.surface());
    const int stride = cairo_image_surface_get_stride(a.surface());
    const uint8_t* pa = cairo_image_surface_get_data(a.surface());
    const uint8_t* pb = cairo_image_surface_get_data(b.surface());
    int differing = 0;
    for (int y = 0; y < a.stageHeight(); ++y)
        for (int x = 0; x < a.stageWidth(); ++x) {
            uint32_t va, vb;
            std::memcpy(&va, pa + y * stride + 4 * x, 4);
            std::memcpy(&vb, pb + y * stride + 4 * x, 4);
            if (va == vb) continue;
            ++differing;
            if (!displaytest::near(va, vb, kDirectTolerance))
                return ::testing::AssertionFailure() << "pixel " << x << "," << y << ": " << displaytest::hex(va)
                                                     << " against " << displaytest::hex(vb);
        }
    if (differing * 10 > a.stageWidth() * a.stageHeight())
        return ::testing::AssertionFailure() << differing << " pixels differ";
    return ::testing::AssertionSuccess() << differing;
}


struct Placement {
    const char* name;
    std::function<void(Scene&)> place;
    bool kept;  // whether the picture is kept at rest
};

class KeptPictures : public ::testing::TestWithParam<Placement> {};

// A scene drawn frame by frame with its photo's kept picture matches, pixel
// for pixel, the same frames with the picture filtered anew every frame; and
// the photo drawn directly (nothing kept) within cairo's rounding, which
// follows the area redrawn (kDirectTolerance).
TEST_P(KeptPictures, DrawTheSamePixelsAsFilteringAnew) {
    const auto pixels = noisyPhoto(360, 240);
    Scene kept(pixels, true), anew(pixels, true), direct(pixels, false);
    Scene* scenes[] = {&kept, &anew, &direct};
    const auto render = [&](const std::function<void(Scene&)>& change) {
        for (Scene* s : scenes) {
            change(*s);
            if (s == &anew) s->photo->forgetScaledPicture();
            s->stage->render();
        }
    };
    render(GetParam().place);
    ASSERT_TRUE(samePixels(*kept.stage, *anew.stage));
    ASSERT_TRUE(closePixels(*kept.stage, *direct.stage));
    for (int step = 1; step <= 14; ++step) {
        render([&](Scene& s) {
            s.bar->setX(step * 10.5 - 8);
            // Every fourth frame a region of its own, cutting the photo at a new place.
            if (step % 4 == 0) s.stage->invalidateRect(Rectangle(step * 7 % 60, step * 5 % 50, 41, 37));
        });
        ASSERT_TRUE(samePixels(*kept.stage, *anew.stage)) << "frame " << step;
        ASSERT_TRUE(closePixels(*kept.stage, *direct.stage)) << "frame " << step;
    }
    EXPECT_EQ(kept.photo->hasScaledPicture(), GetParam().kept);
    EXPECT_FALSE(direct.photo->hasScaledPicture());
}

INSTANTIATE_TEST_SUITE_P(
    Placements, KeptPictures,
    ::testing::Values(
        Placement{"ScaledDownAtAFractionalPlace",
                  [](Scene& s) {
                      s.photo->setScaleX(0.31);
                      s.photo->setScaleY(0.27);
                      s.frame->setX(10.3);
                      s.frame->setY(7.6);
                  },
                  true},
        Placement{"TurnedAndScaled",
                  [](Scene& s) {
                      s.photo->setScaleX(0.4);
                      s.photo->setScaleY(0.4);
                      s.photo->setRotation(23);
                      s.frame->setX(40.25);
                      s.frame->setY(3.5);
                  },
                  true},
        Placement{"Mirrored",
                  [](Scene& s) {
                      s.photo->setScaleX(-0.35);
                      s.photo->setScaleY(0.3);
                      s.frame->setX(140.7);
                      s.frame->setY(20.2);
                  },
                  true},
        Placement{"InAMaskedFrame",
                  [](Scene& s) {
                      s.photo->setScaleX(0.3);
                      s.photo->setScaleY(0.3);
                      s.frame->setX(20.5);
                      s.frame->setY(10.5);
                      auto mask = block(0xFF00FF, 0, 0, 60, 50);
                      mask->setRotation(12);
                      mask->setX(30.3);
                      mask->setY(5);
                      s.stage->addChild(mask);
                      s.frame->setMask(mask);
                  },
                  true},
        Placement{"UnderAHalfTransparentFrame",
                  [](Scene& s) {
                      s.photo->setScaleX(0.3);
                      s.photo->setScaleY(0.45);
                      s.frame->setAlpha(0.6);
                      s.frame->setX(5.5);
                  },
                  true},
        Placement{"UnderAColourTransform",
                  [](Scene& s) {
                      s.photo->setScaleX(0.3);
                      s.photo->setScaleY(0.3);
                      ColorTransform ct;
                      ct.redMultiplier = 0.5;
                      ct.blueOffset = 40;
                      s.frame->setColorTransform(ct);
                      s.frame->setX(30.1);
                      s.frame->setY(30.9);
                  },
                  true},
        Placement{"InsideAScrollRectangleOnWholePixels",
                  [](Scene& s) {
                      s.photo->setScaleX(0.5);
                      s.photo->setScaleY(0.5);
                      s.photo->setX(-20.4);
                      s.frame->setScrollRect(Rectangle(0, 0, 90, 70));
                      s.frame->setX(12);
                      s.frame->setY(9);
                  },
                  true},
        // The scroll rectangle's clip is not whole pixels: the photo is drawn
        // directly, except in frames whose redrawn area lies inside it.
        Placement{"InsideAScaledScrollRectangle",
                  [](Scene& s) {
                      s.photo->setScaleX(0.5);
                      s.photo->setScaleY(0.5);
                      s.frame->setScrollRect(Rectangle(0, 0, 90, 70));
                      s.frame->setScaleX(0.77);
                      s.frame->setScaleY(0.81);
                      s.frame->setX(12.3);
                  },
                  true},
        // Near its own size filtering costs little: nothing is kept.
        Placement{"NearItsOwnSize",
                  [](Scene& s) {
                      s.photo->setScaleX(0.98);
                      s.photo->setScaleY(0.97);
                      s.frame->setX(-100.5);
                  },
                  false}),
    [](const ::testing::TestParamInfo<Placement>& info) { return std::string(info.param.name); });

// A photo as a camera gives it: smooth colour, a few hard edges, opaque.
std::shared_ptr<BitmapData> smoothPhoto(int w, int h) {
    auto pixels = std::make_shared<BitmapData>(w, h, true, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t r = uint32_t(40 + 180 * x / w), g = uint32_t(60 + 150 * y / h);
            const uint32_t b = (x / 60 + y / 50) % 2 == 0 ? 200u : 70u;
            pixels->setPixel32(x, y, 0xFF000000u | (r << 16) | (g << 8) | b);
        }
    return pixels;
}

// A kept picture drawn moved, turned or shrunk is the picture filtered at
// rest, resampled: against the photo filtered directly at its new place a
// channel differs by at most kMovedTolerance steps, and by kMovedMeanTolerance
// on average over the values that differ. That mean is taken over the hard
// places only: where the direct draw gets closer (a picture drawn at a
// quarter is halved twice exactly first) fewer values differ and the mean of
// the rest rises, the summed difference staying the same (a page's back face
// turned far at a quarter: 9.5 over 4,166 values against 7.3 over 5,283).
constexpr int kMovedTolerance = 72;
constexpr double kMovedMeanTolerance = 10;

::testing::AssertionResult movedClose(Stage& a, Stage& b) {
    cairo_surface_flush(a.surface());
    cairo_surface_flush(b.surface());
    const int stride = cairo_image_surface_get_stride(a.surface());
    const uint8_t* pa = cairo_image_surface_get_data(a.surface());
    const uint8_t* pb = cairo_image_surface_get_data(b.surface());
    long differing = 0, total = 0;
    int worst = 0;
    for (int y = 0; y < a.stageHeight(); ++y)
        for (int x = 0; x < a.stageWidth(); ++x)
            for (int c = 0; c < 4; ++c) {
                const int d = std::abs(int(pa[y * stride + 4 * x + c]) - int(pb[y * stride + 4 * x + c]));
                if (d == 0) continue;
                ++differing;
                total += d;
                worst = std::max(worst, d);
            }
    const double mean = differing ? double(total) / double(differing) : 0;
    if (worst > kMovedTolerance || mean > kMovedMeanTolerance)
        return ::testing::AssertionFailure() << "worst " << worst << ", mean " << mean;
    return ::testing::AssertionSuccess() << "worst " << worst << ", mean " << mean;
}

struct Move {
    const char* name;
    std::function<void(Scene&)> rest, move;
    bool served;  // whether the kept picture serves the moved draw
};

class MovedKeptPictures : public ::testing::TestWithParam<Move> {};

// A photo at rest keeps its picture; drawn moved, turned or further shrunk
// (a page turning) that picture serves, without filtering anew, within
// kMovedTolerance of the photo filtered directly there; drawn larger it is
// filtered directly. Back at rest, drawn twice at one place, it shows exactly
// what filtering anew there shows.
TEST_P(MovedKeptPictures, ServeWhatOnlyMovesTurnsOrShrinks) {
    const auto pixels = smoothPhoto(360, 240);
    Scene kept(pixels, true), anew(pixels, true), direct(pixels, false);
    Scene* scenes[] = {&kept, &anew, &direct};
    long keptGrew = 0;  // the bytes the kept scene's last frame added to the kept pictures
    const auto render = [&](const std::function<void(Scene&)>& change) {
        for (Scene* s : scenes) {
            change(*s);
            if (s == &anew) s->photo->forgetScaledPicture();
            const size_t before = Bitmap::scaledBytes();
            s->stage->render();
            if (s == &kept) keptGrew = long(Bitmap::scaledBytes()) - long(before);
        }
    };
    render(GetParam().rest);
    ASSERT_TRUE(kept.photo->hasScaledPicture());
    render(GetParam().move);
    EXPECT_EQ(kept.photo->hasScaledPicture(), GetParam().served);
    if (GetParam().served) {
        EXPECT_EQ(keptGrew, 0);  // nothing filtered anew
        EXPECT_TRUE(movedClose(*kept.stage, *direct.stage));
    } else {
        EXPECT_TRUE(closePixels(*kept.stage, *direct.stage));
    }
    for (int step = 1; step <= 2; ++step) render([&](Scene& s) { s.bar->setX(step * 20.5); });
    EXPECT_TRUE(kept.photo->hasScaledPicture());
    render([](Scene& s) { s.stage->invalidateAll(); });
    EXPECT_TRUE(samePixels(*kept.stage, *anew.stage));
    EXPECT_TRUE(closePixels(*kept.stage, *direct.stage));
}

void placeAt(Scene& s, double scale, double x, double y, double rotation = 0) {
    s.photo->setScaleX(scale);
    s.photo->setScaleY(scale);
    s.frame->setRotation(rotation);
    s.frame->setX(x);
    s.frame->setY(y);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, MovedKeptPictures,
    ::testing::Values(
        Move{"ByAFraction", [](Scene& s) { placeAt(s, 0.3, 10.3, 7.6); },
             [](Scene& s) { placeAt(s, 0.3, 17.6, 10.2); }, true},
        Move{"ByWholePixels", [](Scene& s) { placeAt(s, 0.3, 10.3, 7.6); },
             [](Scene& s) { placeAt(s, 0.3, 31.3, 2.6); }, true},
        Move{"Turned", [](Scene& s) { placeAt(s, 0.3, 30.3, 10.6); },
             [](Scene& s) { placeAt(s, 0.3, 50.3, 5.6, 17); }, true},
        // A page's back face coming over: turned far, beyond the fold.
        Move{"TurnedOver", [](Scene& s) { placeAt(s, 0.25, 20.5, 15.5); },
             [](Scene& s) { placeAt(s, 0.25, 130.2, 90.7, 163); }, true},
        Move{"ShrunkFurther", [](Scene& s) { placeAt(s, 0.4, 10.3, 7.6); },
             [](Scene& s) { placeAt(s, 0.28, 12.3, 9.1, 5); }, true},
        Move{"MirroredAsItMoves",
             [](Scene& s) { placeAt(s, 0.3, 10.3, 7.6); },
             [](Scene& s) {
                 placeAt(s, 0.3, 120.3, 7.6);
                 s.photo->setScaleX(-0.3);
             },
             true},
        Move{"InAMaskedTurningFrame",
             [](Scene& s) {
                 placeAt(s, 0.3, 20.5, 10.5);
                 auto mask = block(0xFF00FF, 0, 0, 70, 60);
                 mask->setX(25.3);
                 mask->setY(8);
                 s.stage->addChild(mask);
                 s.frame->setMask(mask);
             },
             [](Scene& s) {
                 placeAt(s, 0.3, 40.5, 4.5, 12);
                 s.frame->mask()->setRotation(-9);
             },
             true},
        // Drawn larger, the kept picture would show its coarser pixels.
        Move{"Enlarged", [](Scene& s) { placeAt(s, 0.3, 10.3, 7.6); },
             [](Scene& s) { placeAt(s, 0.36, 10.3, 7.6); }, false}),
    [](const ::testing::TestParamInfo<Move>& info) { return std::string(info.param.name); });

// A page's face as a book turns it: a backdrop, a photo and a band of
// colour in a sprite cut by a mask, on a stage that keeps its pictures or not.
struct FaceScene {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(200, 160);
    std::shared_ptr<Sprite> face = std::make_shared<Sprite>();
    std::shared_ptr<Shape> band = block(0x2255AA, 10, 80, 70, 12);
    std::shared_ptr<Shape> mask = block(0xFF00FF, 0, 0, 120, 150);

    FaceScene(const std::shared_ptr<BitmapData>& pixels, bool keep) {
        stage->setAutoRender(false);
        stage->setKeepsScaledBitmaps(keep);
        stage->addChild(block(0xEEDDCC, 0, 0, 200, 160));
        face->addChild(block(0xF4F0E6, 0, 0, 90, 110));
        auto photo = std::make_shared<Bitmap>(pixels, PixelSnapping::Auto, true);
        photo->setScaleX(0.2);
        photo->setScaleY(0.2);
        photo->setX(8);
        photo->setY(8);
        face->addChild(photo);
        face->addChild(band);
        stage->addChild(face);
        mask->setRotation(10);
        stage->addChild(mask);
        face->setMask(mask);
        placeFace(0);
    }
    void placeFace(int step) {
        face->setRotation(-9.0 * step);
        face->setX(60.5 + 6.5 * step);
        face->setY(20.25 + 2.25 * step);
        mask->setX(70.3 - 3.1 * step);
    }
};

// While a masked group only moves or turns from frame to frame, with
// nothing below it changing, its kept upright picture is resampled through
// the mask (within kMovedTolerance of drawing it anew); a change below it
// shows at once; where it stops it is drawn as ever, the same pixels as a
// stage that drew it there from the start.
TEST(MovingGroupsTest, AMaskedGroupThatTurnsIsResampledAndDrawnAsEverWhereItStops) {
    const auto pixels = smoothPhoto(360, 240);
    FaceScene kept(pixels, true), scratch(pixels, false);
    for (FaceScene* s : {&kept, &scratch}) s->stage->render();
    for (int step = 1; step <= 6; ++step) {
        for (FaceScene* s : {&kept, &scratch}) {
            s->placeFace(step);
            // Half-way through, something below changes while it turns.
            if (step == 4) {
                s->band->graphics().clear();
                s->band->graphics().beginFill(0xCC3311);
                s->band->graphics().drawRect(0, 0, 70, 12);
                s->band->graphics().endFill();
            }
            s->stage->render();
        }
        ASSERT_TRUE(movedClose(*kept.stage, *scratch.stage)) << "step " << step;
    }
    // Where it stops it is drawn again without any change, then nothing more.
    EXPECT_FALSE(kept.stage->render().empty());
    kept.stage->render();
    EXPECT_TRUE(kept.stage->render().empty());
    FaceScene fresh(pixels, true);
    fresh.band->graphics().clear();
    fresh.band->graphics().beginFill(0xCC3311);
    fresh.band->graphics().drawRect(0, 0, 70, 12);
    fresh.band->graphics().endFill();
    fresh.placeFace(6);
    fresh.stage->render();
    kept.stage->invalidateAll();
    kept.stage->render();
    fresh.stage->invalidateAll();
    fresh.stage->render();
    EXPECT_TRUE(samePixels(*kept.stage, *fresh.stage));
}

// `kept` keeps its photo's picture; `filtered` filters it anew every frame.
struct ScaledBitmapTest : ::testing::Test {
    std::shared_ptr<BitmapData> pixels = noisyPhoto(300, 200);
    Scene kept{pixels, true};
    Scene filtered{pixels, true};

    long keptGrew = 0;  // the bytes the kept scene's last frame added to the kept pictures

    void both(const std::function<void(Scene&)>& change) {
        for (Scene* s : {&kept, &filtered}) {
            change(*s);
            if (s == &filtered) s->photo->forgetScaledPicture();
            const size_t before = Bitmap::scaledBytes();
            s->stage->render();
            if (s == &kept) keptGrew = long(Bitmap::scaledBytes()) - long(before);
        }
    }

    // The photo at 0.35 in its frame (at y 5, placed further by `place`),
    // hidden and its picture prepared there, then shown `moved` pixels lower;
    // the frames run until they stop.
    void showPreparedPhotoMoved(double moved, const std::function<void(Scene&)>& place) {
        both([&](Scene& s) {
            s.frame->setVisible(false);
            place(s);
            s.frame->setY(5);
            s.photo->setScaleX(0.35);
            s.photo->setScaleY(0.35);
            s.photo->forgetScaledPicture();
        });
        ASSERT_EQ(Bitmap::prepareScaledPictures(*kept.frame), 1);
        both([&](Scene& s) {
            s.frame->setY(5 + moved);
            s.frame->setVisible(true);
        });
        for (Scene* s : {&kept, &filtered}) {
            int frames = 0;
            while (!s->stage->render().empty()) ASSERT_LT(++frames, 4) << "the frames never stop";
        }
    }
};

TEST_F(ScaledBitmapTest, AMovingPhotoDrawsItsKeptPictureMovedAndFiltersAnewOnceAtRest) {
    both([](Scene& s) {
        s.photo->setScaleX(0.3);
        s.photo->setScaleY(0.3);
    });
    EXPECT_TRUE(kept.photo->hasScaledPicture());  // first seen: taken to be at rest
    for (int step = 1; step <= 3; ++step) {
        both([&](Scene& s) { s.frame->setX(step * 7.3); });
        // The same picture moved: nothing filtered anew, nothing more kept.
        EXPECT_TRUE(kept.photo->hasScaledPicture()) << "step " << step;
        EXPECT_EQ(keptGrew, 0) << "step " << step;
    }
    // At rest again: drawn once more at the same place, it is filtered there
    // whole, and shows what filtering anew shows.
    both([](Scene& s) { s.bar->setX(30); });
    EXPECT_TRUE(kept.photo->hasScaledPicture());
    both([](Scene& s) { s.stage->invalidateAll(); });
    EXPECT_TRUE(samePixels(*kept.stage, *filtered.stage));
}

TEST_F(ScaledBitmapTest, NewPixelsOrSmoothingAreDrawnNotTheKeptPicture) {
    both([](Scene& s) {
        s.photo->setScaleX(0.4);
        s.photo->setScaleY(0.4);
    });
    ASSERT_TRUE(kept.photo->hasScaledPicture());
    pixels->fillRect(Rectangle(0, 0, 150, 100), 0xFF10C040);  // shared by both scenes
    both([](Scene&) {});
    EXPECT_EQ(displaytest::rgb(kept.stage->surface(), 20, 15), 0x10C040u);
    EXPECT_TRUE(samePixels(*kept.stage, *filtered.stage));

    both([](Scene& s) { s.photo->setSmoothing(false); });
    EXPECT_FALSE(kept.photo->hasScaledPicture());  // only smoothed pictures are kept
    EXPECT_TRUE(samePixels(*kept.stage, *filtered.stage));
    both([](Scene& s) { s.photo->setSmoothing(true); });
    EXPECT_TRUE(samePixels(*kept.stage, *filtered.stage));
}

TEST_F(ScaledBitmapTest, KeptPicturesAreCountedAndGoWithTheirBitmaps) {
    const size_t before = Bitmap::scaledBytes();
    both([](Scene& s) {
        s.photo->setScaleX(0.5);
        s.photo->setScaleY(0.5);
    });
    // Each: 150 x 100 at a whole place covers 150 x 100 pixels.
    const size_t each = 150 * 100 * 4;
    EXPECT_EQ(Bitmap::scaledBytes() - before, 2 * each);
    kept.frame->removeChild(kept.photo);
    kept.photo.reset();
    EXPECT_EQ(Bitmap::scaledBytes() - before, each);
}

TEST_F(ScaledBitmapTest, AStageThatKeepsNothingLeavesWhatIsKeptAsItIs) {
    both([](Scene& s) {
        s.photo->setScaleX(0.3);
        s.photo->setScaleY(0.3);
    });
    ASSERT_TRUE(kept.photo->hasScaledPicture());
    kept.stage->setKeepsScaledBitmaps(false);
    kept.stage->invalidateAll();
    kept.stage->render();
    EXPECT_TRUE(kept.photo->hasScaledPicture());
    EXPECT_TRUE(closePixels(*kept.stage, *filtered.stage));
    kept.stage->setKeepsScaledBitmaps(true);
    kept.stage->invalidateAll();
    kept.stage->render();
    EXPECT_TRUE(samePixels(*kept.stage, *filtered.stage));
}

TEST_F(ScaledBitmapTest, APhotoPreparedWhileHiddenShowsFromItsPictureWithTheSamePixels) {
    both([](Scene& s) {
        s.frame->setVisible(false);
        s.frame->setX(12.25);
        s.photo->setScaleX(0.35);
        s.photo->setScaleY(0.35);
    });
    ASSERT_FALSE(kept.photo->hasScaledPicture());  // hidden: never drawn
    EXPECT_EQ(Bitmap::prepareScaledPictures(*kept.frame), 1);
    EXPECT_TRUE(kept.photo->hasScaledPicture());
    EXPECT_EQ(Bitmap::prepareScaledPictures(*kept.frame), 0);  // made once
    // Shown: drawn from the prepared picture, nothing filtered anew, and the
    // pixels a first draw there filters.
    both([](Scene& s) { s.frame->setVisible(true); });
    EXPECT_EQ(keptGrew, 0);
    EXPECT_TRUE(samePixels(*kept.stage, *filtered.stage));
    // Turned and shrunk (as a turning page): still the same picture.
    both([](Scene& s) {
        s.frame->setRotation(8);
        s.frame->setScaleX(0.7);
    });
    EXPECT_TRUE(kept.photo->hasScaledPicture());
    EXPECT_EQ(keptGrew, 0);
}

// A page beneath a turning sheet has its photos prepared while the book
// still settles into place (the screen sliding in); the turn then shows the
// page where it rests, a fraction of a pixel or a few pixels away. Its first
// draw resamples the prepared picture, and once nothing changes any more the
// frames show what a whole redraw shows: the photo filtered where it rests.
TEST_F(ScaledBitmapTest, APhotoPreparedElsewhereIsDrawnWhereItRestsOnceTheFramesStop) {
    for (const double moved : {0.4, 3.5, -7.75}) {
        SCOPED_TRACE("prepared " + std::to_string(moved) + " pixels away");
        ASSERT_NO_FATAL_FAILURE(showPreparedPhotoMoved(moved, [](Scene& s) { s.frame->setX(12.25); }));
        EXPECT_EQ(displaytest::differingFromWholeRedraw(*kept.stage), 0);
        EXPECT_TRUE(samePixels(*kept.stage, *filtered.stage));
    }
}

// The largest step by which a channel of the stage as its frames left it
// differs from the stage drawn whole afresh (which it shows afterwards).
int worstStepFromWholeRedraw(Stage& stage) {
    const auto drawn = stage.snapshot();
    stage.invalidateAll();
    stage.render();
    cairo_surface_flush(drawn->surface());
    cairo_surface_flush(stage.surface());
    const int stride = cairo_image_surface_get_stride(stage.surface());
    const int drawnStride = cairo_image_surface_get_stride(drawn->surface());
    const uint8_t* a = cairo_image_surface_get_data(drawn->surface());
    const uint8_t* b = cairo_image_surface_get_data(stage.surface());
    int worst = 0;
    for (int y = 0; y < stage.stageHeight(); ++y)
        for (int x = 0; x < 4 * stage.stageWidth(); ++x)
            worst = std::max(worst, std::abs(int(a[y * drawnStride + x]) - int(b[y * stride + x])));
    return worst;
}

// A photo in a frame whose clip is not whole pixels (a holder on a page that
// rests at a fraction of a pixel), prepared while hidden and shown a few
// pixels away, comes to rest there. A later frame that redraws only a few
// whole pixels inside the frame (an icon over the photo) draws those from
// the picture filtered where it rests; the rest of the photo, drawn before
// through the clip, shows the same photo filtered there too, not the
// prepared picture resampled, as a whole redraw shows it.
TEST_F(ScaledBitmapTest, APhotoRestingInAFrameCutAtAFractionShowsItsOwnPixelsWhereverAFrameRedrawsIt) {
    for (const double moved : {0.4, 3.5}) {
        SCOPED_TRACE("prepared " + std::to_string(moved) + " pixels away");
        ASSERT_NO_FATAL_FAILURE(showPreparedPhotoMoved(moved, [](Scene& s) {
            s.frame->setScrollRect(Rectangle(0, 0, 90, 70));
            s.frame->setScaleX(0.77);
            s.frame->setScaleY(0.81);
            s.frame->setX(12.3);
        }));
        EXPECT_TRUE(closePixels(*kept.stage, *filtered.stage)) << "at rest";
        both([](Scene& s) { s.stage->invalidateRect(Rectangle(30, 20, 16, 16)); });
        EXPECT_TRUE(closePixels(*kept.stage, *filtered.stage)) << "a few pixels inside redrawn";
        EXPECT_LE(worstStepFromWholeRedraw(*kept.stage), kDirectTolerance);
    }
}

// A photo in a page drawn through a buffer of its own (a page laid as a
// layer) rests wherever a frame's redrawn area puts that buffer: its place,
// worked out through the buffer's origin, rounds a little otherwise from one
// frame to the next. Shrunk a little from its kept picture and come to rest
// in a holder whose clip is not whole pixels, redrawn where it begins (a
// caret blinking over it), it is drawn filtered where it rests by those
// frames and by a whole redraw alike.
TEST_F(ScaledBitmapTest, APhotoInAPageDrawnThroughABufferRestsWhereverTheBufferLies) {
    for (const double y : {5.37, 5.3, 5.7, 6.3, 5.11, 7.77}) {
        SCOPED_TRACE("the page at " + std::to_string(y));
        both([&](Scene& s) {
            s.frame->removeChildren();
            s.frame->addChild(block(0xF4F0E6, 0, 0, 90, 70));
            s.frame->addChild(s.photo);
            s.frame->setBlendMode(BlendMode::Layer);
            s.frame->setScrollRect(Rectangle(0, 0, 90, 70));
            s.frame->setScaleX(0.77);
            s.frame->setScaleY(0.81);
            s.frame->setX(12.3);
            s.frame->setY(y);
            s.photo->setX(20);
            s.photo->setY(15);
            s.photo->setScaleX(0.35);
            s.photo->setScaleY(0.35);
            s.photo->forgetScaledPicture();
        });
        both([](Scene& s) { s.stage->invalidateRect(Rectangle(40, 30, 8, 8)); });
        ASSERT_TRUE(kept.photo->hasScaledPicture());
        both([](Scene& s) {
            s.photo->setScaleX(0.347);
            s.photo->setScaleY(0.347);
        });
        const Rectangle begins = Renderer::stageBounds(*kept.photo).roundedOut();
        for (int blink = 0; blink < 4; ++blink) {
            both([&](Scene& s) { s.stage->invalidateRect(Rectangle(begins.x, begins.y, 160, 12)); });
            for (Scene* s : {&kept, &filtered}) {
                int frames = 0;
                while (!s->stage->render().empty()) ASSERT_LT(++frames, 4) << "the frames never stop";
            }
        }
        EXPECT_LE(worstStepFromWholeRedraw(*kept.stage), kDirectTolerance);
    }
}

TEST_F(ScaledBitmapTest, NothingIsPreparedThatADrawWouldNotKeep) {
    both([](Scene& s) {
        s.photo->setScaleX(0.35);
        s.photo->setScaleY(0.35);
        s.frame->setVisible(false);
    });
    const struct {
        const char* name;
        std::function<void(Scene&)> change;
        std::function<void(Scene&)> undo;
    } cases[] = {
        {"not smoothed", [](Scene& s) { s.photo->setSmoothing(false); }, [](Scene& s) { s.photo->setSmoothing(true); }},
        {"a stage that keeps nothing", [](Scene& s) { s.stage->setKeepsScaledBitmaps(false); },
         [](Scene& s) { s.stage->setKeepsScaledBitmaps(true); }},
        {"low quality", [](Scene& s) { s.stage->setQuality(StageQuality::Low); },
         [](Scene& s) { s.stage->setQuality(StageQuality::High); }},
        {"turned in 3-D", [](Scene& s) { s.frame->setRotationY(30); }, [](Scene& s) { s.frame->setRotationY(0); }},
        {"not on a stage", [](Scene& s) { s.stage->removeChild(s.frame); }, [](Scene& s) { s.stage->addChild(s.frame); }},
        {"drawn larger than its pixels", [](Scene& s) { s.photo->setScaleX(3); },
         [](Scene& s) { s.photo->setScaleX(0.35); }},
    };
    for (const auto& c : cases) {
        c.change(kept);
        EXPECT_EQ(Bitmap::prepareScaledPictures(*kept.frame), 0) << c.name;
        EXPECT_FALSE(kept.photo->hasScaledPicture()) << c.name;
        c.undo(kept);
    }
    EXPECT_EQ(Bitmap::prepareScaledPictures(*kept.frame), 1);  // the scene itself does
}

TEST(StageQualityTest, OnlyAChangeThatDrawsOtherwiseRedrawsTheStage) {
    displaytest::StageFixture f(50, 40);
    f.stage->render();
    struct Step {
        StageQuality to;
        bool redraws;
    };
    for (auto [to, redraws] : {Step{StageQuality::Medium, false}, Step{StageQuality::Best, false},
                               Step{StageQuality::Low, true}, Step{StageQuality::Low, false},
                               Step{StageQuality::High, true}, Step{StageQuality::Medium, false}}) {
        f.stage->setQuality(to);
        EXPECT_EQ(!f.stage->render().empty(), redraws) << stageQualityName(to);
    }
}

}  // namespace

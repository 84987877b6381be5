#include "mobile/module/product/view/controls/CropGeometry.h"

#include <gtest/gtest.h>

namespace {

using mobile::module::product::view::controls::CropGeometry;
using mobile::module::product::view::controls::HolderPlacement;
using platform::Rectangle;

constexpr double kTol = 1e-9;

void expectRect(const Rectangle& actual, const Rectangle& expected, const std::string& what = "") {
    EXPECT_NEAR(actual.x, expected.x, kTol) << what;
    EXPECT_NEAR(actual.y, expected.y, kTol) << what;
    EXPECT_NEAR(actual.width, expected.width, kTol) << what;
    EXPECT_NEAR(actual.height, expected.height, kTol) << what;
}

// A holder of 400 x 200 whose photo lies 100 left and up inside a 600 x 400
// placement: on a 3000 x 2000 photo fitted into 300 x 300 this is the crop
// rectangle (50, 50, 200, 100).
const HolderPlacement kCopy{-100, -100, 600, 400, 400, 200};

CropGeometry shown(bool rotateCrop) {
    CropGeometry g(300, 300, 3000, 2000, rotateCrop);
    g.applyRotation(0, kCopy);
    return g;
}

TEST(CropGeometry, FitsTheTurnedPhotoAndTurnsTheRectangle) {
    for (bool rotateCrop : {true, false}) {
        CropGeometry g = shown(rotateCrop);
        expectRect(g.imageBox(), {0, 50, 300, 200});
        EXPECT_DOUBLE_EQ(g.internalWidth(), 300);
        EXPECT_DOUBLE_EQ(g.internalHeight(), 200);
        expectRect(*g.crop(), {50, 50, 200, 100});
        EXPECT_NEAR(g.internalPosition().x, -50, kTol);
        EXPECT_NEAR(g.internalPosition().y, -50, kTol);

        g.applyRotation(90, kCopy);
        expectRect(g.imageBox(), {250, 0, 200, 300});
        EXPECT_DOUBLE_EQ(g.internalWidth(), 300);
        EXPECT_DOUBLE_EQ(g.internalHeight(), 200);
        EXPECT_DOUBLE_EQ(g.rotationCropScale(), 1);
        EXPECT_DOUBLE_EQ(g.overlayPosition().x, 50);
        expectRect(*g.crop(), rotateCrop ? Rectangle{50, 50, 100, 200} : Rectangle{0, 50, 200, 100},
                   rotateCrop ? "turned with the photo" : "clamped");
    }
}

TEST(CropGeometry, RotationStepsStayWithinAHalfTurn) {
    CropGeometry g = shown(true);
    std::vector<double> seen;
    for (int i = 0; i < 4; ++i) {
        g.applyRotation(90, kCopy);
        seen.push_back(g.rotation());
    }
    EXPECT_EQ(seen, (std::vector<double>{90, 180, -90, 0}));
    g.applyRotation(-90, kCopy);
    g.applyRotation(-90, kCopy);
    EXPECT_EQ(g.rotation(), -180);
    g.applyRotation(-90, kCopy);
    EXPECT_EQ(g.rotation(), 90);
}

TEST(CropGeometry, OrientationResizeAndMove) {
    CropGeometry g = shown(true);
    g.changeCropOrientation();  // in the 300 x 200 box
    expectRect(*g.crop(), {100, 0, 100, 200});

    struct Drag {
        const char* corner;
        double dx, dy;
        Rectangle before, after;
    };
    const std::vector<Drag> drags{
        {CropGeometry::BOTTOM_RIGHT, 50, 10, {10, 10, 100, 50}, {10, 10, 150, 75}},
        {CropGeometry::BOTTOM_RIGHT, 10, 50, {10, 10, 100, 50}, {10, 10, 200, 100}},
        {CropGeometry::TOP_LEFT, -20, -5, {100, 100, 100, 50}, {80, 90, 120, 60}},
        {CropGeometry::BOTTOM_RIGHT, 500, 10, {10, 10, 100, 50}, {10, 10, 290, 145}},  // the width stops at the box
        {CropGeometry::BOTTOM_RIGHT, -200, -200, {10, 10, 100, 50}, {10, 10, 40, 20}},  // the handle minimum, then the aspect
    };
    for (const auto& d : drags) {
        CropGeometry r = shown(true);
        r.setCrop(d.before);
        EXPECT_TRUE(r.resize(d.corner, d.dx, d.dy, 20)) << d.corner << " " << d.dx << "," << d.dy;
        expectRect(*r.crop(), d.after, std::string(d.corner) + " " + std::to_string(d.dx));
    }
    CropGeometry small = shown(true);
    EXPECT_FALSE(small.resize(CropGeometry::BOTTOM_RIGHT, 0.005, 0.001, 20));

    CropGeometry m = shown(true);
    EXPECT_TRUE(m.move(500, -500));
    expectRect(*m.crop(), {100, 0, 200, 100});  // stops at the edges
    EXPECT_FALSE(m.move(0.001, 0.001));
    EXPECT_TRUE(m.containsPoint(150, 50));
    EXPECT_FALSE(m.containsPoint(50, 50));

    m.resetCrop();
    EXPECT_TRUE(m.isCropReset());
    EXPECT_FALSE(m.move(10, 10));
}

TEST(CropGeometry, TouchDragsResizeFromAHandleOrMoveInsideTheRectangle) {
    CropGeometry g = shown(true);  // rectangle (50, 50, 200, 100) in the 300 x 200 box
    EXPECT_FALSE(g.beginDrag(std::nullopt, {20, 20}, {0, 0})) << "outside the rectangle, off the handles";
    ASSERT_TRUE(g.beginDrag(std::nullopt, {100, 100}, {500, 500}));
    EXPECT_FALSE(g.beginDrag(CropGeometry::TOP_LEFT, {50, 50}, {0, 0})) << "one drag at a time";
    EXPECT_FALSE(g.dragTo({500.005, 500.005}, 0.5, 0.5, 20)) << "below 0.01 in view units";
    EXPECT_TRUE(g.dragTo({510, 495}, 0.5, 0.5, 20));  // (20, -10) in view units
    expectRect(*g.crop(), {70, 40, 200, 100});
    g.endDrag();

    ASSERT_TRUE(g.beginDrag(CropGeometry::BOTTOM_RIGHT, {400, 400}, {0, 0}));
    EXPECT_TRUE(g.dragTo({-20, -10}, 1, 1, 20));
    expectRect(*g.crop(), {70, 40, 180, 90});
    g.endDrag();
    EXPECT_FALSE(g.dragging());

    g.resetCrop();
    EXPECT_FALSE(g.beginDrag(CropGeometry::TOP_LEFT, {0, 0}, {0, 0})) << "no rectangle, no drag";
}

}  // namespace

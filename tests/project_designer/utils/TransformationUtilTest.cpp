#include "project_designer/utils/TransformationUtil.h"

#include <gtest/gtest.h>

#include "support/CaseName.h"

#include <cmath>

#include "project_designer/utils/HolderUtils.h"
#include "project_designer/utils/RotationUtil.h"
#include "project_designer/views/containers/BackgroundHolderVO.h"
#include "project_designer/views/containers/HolderVO.h"
#include "project_designer/views/containers/SVGTextVO.h"

using platform::Matrix;
using namespace project_designer::views::containers;
using project_designer::utils::HolderUtils;
using project_designer::utils::RotationUtil;
using project_designer::utils::TransformationUtil;

namespace {

constexpr double kTransformTol = 1e-9;

Matrix rotation(double degrees) {
    Matrix m;
    m.rotate(RotationUtil::convertDegreeToRadian(degrees));
    return m;
}

HolderVO box(double x, double y, double w, double h, double r = 0) {
    HolderVO holder;
    holder.setX(x);
    holder.setY(y);
    holder.setWidth(w);
    holder.setHeight(h);
    holder.setRotation(r);
    return holder;
}

}  // namespace

struct RotationCase {
    Matrix m;
    double degrees;
};

class MatrixRotation : public testing::TestWithParam<RotationCase> {};

TEST_P(MatrixRotation, Table) {
    EXPECT_NEAR(TransformationUtil::getMatrixRotation(GetParam().m), GetParam().degrees, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(TransformationUtil, MatrixRotation,
                         testing::Values(RotationCase{Matrix(), 0}, RotationCase{Matrix(0, 1, -1, 0, 5, 5), 90},
                                         RotationCase{Matrix(-1, 0, 0, -1, 0, 0), -180},
                                         RotationCase{Matrix(0, -1, 1, 0, 0, 0), -90},
                                         RotationCase{Matrix(3, 0, 0, 3, 1, 1), 0},
                                         RotationCase{rotation(30), 30}, RotationCase{rotation(-135), -135}),
    [](const auto& info) {
        const auto& p = info.param;
        return test_support::caseName(info.index, "degrees", p.degrees);
    });

TEST(TransformationUtil, NoMatrixMeansNoRotation) {
    EXPECT_EQ(TransformationUtil::getMatrixRotation(std::nullopt), 0);
    HolderVO holder = box(1, 2, 3, 4);
    TransformationUtil::transformElement(holder, std::nullopt);
    EXPECT_EQ(holder.x(), 1);
    EXPECT_EQ(holder.width(), 3);
}

TEST(TransformationUtil, TransformMovableElements) {
    HolderVO moved = box(10, 20, 30, 40);
    TransformationUtil::transformElement(moved, Matrix(1, 0, 0, 1, 5, -5));
    EXPECT_NEAR(moved.x(), 15, kTransformTol);
    EXPECT_NEAR(moved.y(), 15, kTransformTol);
    EXPECT_NEAR(moved.width(), 30, kTransformTol);
    EXPECT_NEAR(moved.height(), 40, kTransformTol);
    EXPECT_NEAR(moved.rotation(), 0, kTransformTol);

    HolderVO scaled = box(10, 20, 30, 40);
    TransformationUtil::transformElement(scaled, Matrix(2, 0, 0, 2, 0, 0));
    EXPECT_NEAR(scaled.x(), 20, kTransformTol);
    EXPECT_NEAR(scaled.y(), 40, kTransformTol);
    EXPECT_NEAR(scaled.width(), 60, kTransformTol);
    EXPECT_NEAR(scaled.height(), 80, kTransformTol);

    // A quarter turn about the origin carries the corner and adds 90 degrees.
    HolderVO turned = box(10, 0, 30, 40, 0);
    TransformationUtil::transformElement(turned, rotation(90));
    EXPECT_NEAR(turned.x(), 0, kTransformTol);
    EXPECT_NEAR(turned.y(), 10, kTransformTol);
    EXPECT_NEAR(turned.width(), 30, kTransformTol);
    EXPECT_NEAR(turned.rotation(), 90, kTransformTol);

    // An element already turned keeps its turn under a pure translation.
    HolderVO already = box(0, 0, 10, 10, 45);
    TransformationUtil::transformElement(already, Matrix(1, 0, 0, 1, 3, 4));
    EXPECT_NEAR(already.rotation(), 45, 1e-9);
    EXPECT_NEAR(already.x(), 3, kTransformTol);
}

TEST(TransformationUtil, TransformAppendsToAnOwnMatrix) {
    SVGTextVO text;
    text.setMatrix(Matrix(1, 0, 0, 1, 10, 0));
    TransformationUtil::transformElement(text, Matrix(2, 0, 0, 2, 0, 5));
    EXPECT_EQ(*text.matrix(), Matrix(2, 0, 0, 2, 20, 5));
}

TEST(TransformationUtil, BoundsOfElements) {
    auto bounds = TransformationUtil::getTransformedBounds(box(0, 0, 100, 50, 90));
    ASSERT_TRUE(bounds);
    EXPECT_NEAR(bounds->x, -50, kTransformTol);
    EXPECT_NEAR(bounds->width, 50, kTransformTol);
    EXPECT_NEAR(bounds->height, 100, kTransformTol);

    // Exactly one degree either way counts as unturned here.
    for (double r : {1.0, -1.0}) {
        auto flat = TransformationUtil::getTransformedBounds(box(5, 6, 100, 50, r));
        ASSERT_TRUE(flat);
        EXPECT_EQ(*flat, platform::Rectangle(5, 6, 100, 50));
    }

    // An editable text: its box scaled by the matrix.
    SVGTextVO editable(true);
    editable.setWidth(100);
    editable.setHeight(20);
    editable.setMatrix(Matrix(2, 0, 0, 3, 7, 8));
    auto textBounds = TransformationUtil::getTransformedBounds(editable);
    ASSERT_TRUE(textBounds);
    EXPECT_EQ(*textBounds, platform::Rectangle(7, 8, 200, 60));

    // A fixed text measures by its font size, here from its first styled run.
    SVGTextVO fixed(false);
    fixed.setMatrix(Matrix(2, 0, 0, 2, 1, 1));
    fixed.addTSpan(std::make_shared<SVGTSpan>());
    auto span = std::make_shared<SVGTSpan>();
    span->style = std::make_shared<SVGStyle>();
    span->style->fontSize = 15;
    fixed.addTSpan(span);
    auto fixedBounds = TransformationUtil::getTransformedBounds(fixed);
    ASSERT_TRUE(fixedBounds);
    EXPECT_EQ(*fixedBounds, platform::Rectangle(1, 1, 30, 30));
    // Without any style the base size is 1.
    SVGTextVO bare(false);
    bare.setMatrix(Matrix(4, 0, 0, 4, 0, 0));
    EXPECT_EQ(*TransformationUtil::getTransformedBounds(bare), platform::Rectangle(0, 0, 4, 4));

    // A fixed background is neither movable nor transformable.
    BackgroundHolderVO background("0xFFFFFF");
    EXPECT_FALSE(TransformationUtil::getTransformedBounds(background));
}

TEST(HolderUtils, UpdateLayoutKeepsTheCropOfTheSameShape) {
    HolderVO holder = box(0, 0, 100, 50);
    holder.setImageID(1);
    holder.updateInternalGraphic({0, -12.5, 100, 75, 0});
    // Aspects 2.0 and 2.04: the same shape; s = min(1.02, 1) = 1, then the
    // photo is enlarged by 102 / 100 to cover the new width.
    HolderLayout wider(5, 6, 102, 50);
    wider.rotation = 10;
    HolderUtils::updateLayout(holder, wider);
    EXPECT_EQ(holder.x(), 5);
    EXPECT_EQ(holder.rotation(), 10);
    EXPECT_NEAR(holder.internalWidth(), 102, kTransformTol);
    EXPECT_NEAR(holder.internalHeight(), 76.5, kTransformTol);
    EXPECT_NEAR(holder.internalY(), -12.75, kTransformTol);

    // Twice the size of the same shape: scaled by 2, still covering.
    HolderVO big = box(0, 0, 100, 50);
    big.setImageID(1);
    big.updateInternalGraphic({-10, -20, 120, 90, 0});
    HolderUtils::updateLayout(big, HolderLayout(0, 0, 200, 100));
    EXPECT_NEAR(big.internalX(), -20, kTransformTol);
    EXPECT_NEAR(big.internalWidth(), 240, kTransformTol);

    // A positive offset is pulled back to the frame's corner.
    HolderVO shifted = box(0, 0, 100, 50);
    shifted.setImageID(1);
    shifted.updateInternalGraphic({4, 3, 110, 60, 0});
    HolderUtils::updateLayout(shifted, HolderLayout(0, 0, 100, 50));
    EXPECT_EQ(shifted.internalX(), 0);
    EXPECT_EQ(shifted.internalY(), 0);
}

TEST(HolderUtils, UpdateLayoutOfAnotherShapeLaysOutAfresh) {
    HolderVO holder = box(0, 0, 100, 50);
    holder.setImageID(1);
    holder.setImageWidth(4000);
    holder.setImageHeight(3000);
    holder.updateInternalGraphic({-30, -40, 300, 225, 0});
    HolderUtils::updateLayout(holder, HolderLayout(0, 0, 100, 60));
    EXPECT_NEAR(holder.internalX(), 0, kTransformTol);
    EXPECT_NEAR(holder.internalY(), -7.5, kTransformTol);
    EXPECT_NEAR(holder.internalWidth(), 100, kTransformTol);
    EXPECT_NEAR(holder.internalHeight(), 75, kTransformTol);
    // 2.0 against 2.08 is a change of shape under the 0.05 rule.
    HolderVO near = box(0, 0, 100, 50);
    HolderUtils::updateLayout(near, HolderLayout(0, 0, 104, 50));
    EXPECT_EQ(near.imageWidth(), 104);  // empty holder laid out afresh
}

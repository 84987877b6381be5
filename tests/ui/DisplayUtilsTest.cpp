/*
 * Draws styles into small bitmaps and probes single pixels to pin down where backgrounds, borders,
 * corners and dashes end. The drawing tests go through paint, which runs drawBackground on a shape
 * and copies it to a transparent bitmap of exactly the given size. The other tests call
 * DisplayUtils directly for padding, view areas, shadows, aspect ratios and floating placement.
 * Style::DASH_SIZE is global state, so tests change it only through DashSize.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "ui/display/DisplayUtils.h"
#include "ui/view/FloatPosition.h"

using platform::BitmapData;
using ui::display::DisplayUtils;
using ui::geom::Bounds;
using ui::geom::makeBounds;
using ui::geom::makeCorners;
using ui::geom::Size;
using ui::style::Style;

namespace {

// Colours without alpha, to compare with getPixel, which leaves alpha out; opacity is checked
// separately with alphaAt.
constexpr uint32_t RED = 0xFF0000;
constexpr uint32_t WHITE = 0xFFFFFF;
constexpr uint32_t BLUE = 0x0000FF;

// Draws the style for the size and returns the pixels (transparent around).
std::shared_ptr<BitmapData> paint(const Style& style, Size size, bool force = false, double scale = 1,
                                  bool* drawn = nullptr) {
    auto shape = std::make_shared<platform::Shape>();
    bool result = DisplayUtils::drawBackground(shape->graphics(), size, &style, force, scale);
    if (drawn) *drawn = result;
    // Exactly as large as the style's area, so anything drawn beyond the edge is cut off, and zero
    // alpha means nothing was drawn at that pixel.
    auto bitmap = std::make_shared<BitmapData>(size.width, size.height, true, 0);
    bitmap->draw(*shape);
    return bitmap;
}

uint32_t alphaAt(const BitmapData& b, int x, int y) { return b.getPixel32(x, y) >> 24; }

// Changes the global dash size for one scope and puts the old value back in the destructor, so
// that a test that ends early doesn't alter the later ones.
class DashSize {
public:
    explicit DashSize(int size) : old_(Style::DASH_SIZE) { Style::DASH_SIZE = size; }
    ~DashSize() { Style::DASH_SIZE = old_; }

private:
    int old_;
};

}  // namespace

TEST(DrawBackground, NothingToDrawUnlessForced) {
    Style style;
    // Starts as true, so that the false below can only come from drawBackground.
    bool drawn = true;
    auto pixels = paint(style, {20, 10}, false, 1, &drawn);
    EXPECT_FALSE(drawn);
    EXPECT_EQ(alphaAt(*pixels, 5, 5), 0u);

    auto shape = std::make_shared<platform::Shape>();
    EXPECT_TRUE(DisplayUtils::drawBackground(shape->graphics(), {20, 10}, &style, true));
    auto bounds = shape->getBounds(nullptr);
    EXPECT_DOUBLE_EQ(bounds.width, 20);  // invisible, but it covers the area
    EXPECT_DOUBLE_EQ(bounds.height, 10);
    EXPECT_EQ(alphaAt(*paint(style, {20, 10}, true), 5, 5), 0u);

    // No style at all behaves the same.
    EXPECT_FALSE(DisplayUtils::drawBackground(shape->graphics(), {20, 10}, static_cast<const Style*>(nullptr)));
    EXPECT_TRUE(DisplayUtils::drawBackground(shape->graphics(), {20, 10}, static_cast<const Style*>(nullptr), true));
}

TEST(DrawBackground, InnerBorderPerSide) {
    Style style;
    style.backgroundColor = WHITE;
    style.borderColor = RED;
    style.border = makeBounds(2, 4, 6, 8);  // top, bottom, left, right
    auto px = paint(style, {40, 30});
    struct Probe {
        int x, y;
        uint32_t color;
    };
    // Each side is probed at its outermost and innermost border pixel and then just inside, midway
    // along the edge and away from the corners. The bottom 4 of 30 rows are 26 to 29, so 24 is
    // white; the right 8 of 40 columns are 32 to 39, so 30 is white.
    const Probe probes[] = {
        {20, 0, RED},  {20, 1, RED},  {20, 3, WHITE},              // top 2
        {20, 29, RED}, {20, 26, RED}, {20, 24, WHITE},             // bottom 4
        {0, 15, RED},  {5, 15, RED},  {7, 15, WHITE},              // left 6
        {39, 15, RED}, {32, 15, RED}, {30, 15, WHITE},             // right 8
    };
    for (const auto& p : probes) EXPECT_EQ(px->getPixel(p.x, p.y), p.color) << p.x << "," << p.y;
}

TEST(DrawBackground, OuterAndCentredBordersMoveThePath) {
    Style style;
    style.backgroundColor = WHITE;
    style.borderColor = RED;
    style.border = makeBounds(4, 4, 4, 4);
    style.borderPosition = Style::POSITION_CENTER;
    // Half of the 4 pixel line falls outside the bitmap: rows 0 and 1 are red, and row 3 is
    // already background.
    auto centred = paint(style, {40, 40});
    EXPECT_EQ(centred->getPixel(20, 0), RED);    // the line straddles the edge
    EXPECT_EQ(centred->getPixel(20, 1), RED);
    EXPECT_EQ(centred->getPixel(20, 3), WHITE);
    style.borderPosition = Style::POSITION_OUTER;
    // All 4 pixels now lie beyond the bitmap, so the background reaches the edge.
    auto outer = paint(style, {40, 40});
    EXPECT_EQ(outer->getPixel(20, 1), WHITE);  // the line lies outside the edge
}

TEST(DrawBackground, BorderWithoutColourFillsInsideThePath) {
    Style style;
    style.backgroundColor = BLUE;
    // The path runs along the middle of the inner border, 4 / 2 = 2 pixels in. With no colour the
    // line isn't drawn, but the fill still starts at the path: columns 0 and 1 stay clear and 3 is
    // blue.
    style.border = makeBounds(4, 4, 4, 4);
    auto px = paint(style, {20, 20});
    EXPECT_EQ(alphaAt(*px, 0, 10), 0u);
    EXPECT_EQ(alphaAt(*px, 1, 10), 0u);
    EXPECT_EQ(px->getPixel(3, 10), BLUE);
    EXPECT_EQ(alphaAt(*px, 3, 10), 255u);
}

TEST(DrawBackground, FullRadiusSquareIsACircle) {
    Style style;
    style.backgroundColor = BLUE;
    style.cornerRadius = makeCorners(25, 25, 25, 25);  // clamped to 20
    auto px = paint(style, {40, 40});
    EXPECT_EQ(px->getPixel(20, 20), BLUE);
    EXPECT_EQ(px->getPixel(20, 1), BLUE);
    EXPECT_EQ(alphaAt(*px, 3, 3), 0u);
    EXPECT_EQ(alphaAt(*px, 36, 36), 0u);
    // Exactly on the circle's rim at 45 degrees: r - r/sqrt(2) = 5.86 from the corner.
    EXPECT_EQ(alphaAt(*px, 4, 4), 0u);
    // The probes keep clear of the blended rim: from the centre at 20, the middle of pixel (4, 4)
    // is 21.9 away and that of (7, 7) is 17.7, against a radius of 20.
    EXPECT_EQ(alphaAt(*px, 7, 7), 255u);
}

TEST(DrawBackground, RoundedCornersClampToHalfTheShorterSide) {
    Style style;
    style.backgroundColor = BLUE;
    style.cornerRadius = makeCorners(50, 50, 50, 50);
    auto px = paint(style, {40, 20});  // radius 10: a pill
    EXPECT_EQ(alphaAt(*px, 0, 0), 0u);
    // The corner's centre is at (10, 10) and the middle of this pixel is 7.5 across and 8.5 up
    // from it, 11.3 away and so outside the radius of 10.
    EXPECT_EQ(alphaAt(*px, 2, 1), 0u);
    EXPECT_EQ(px->getPixel(1, 10), BLUE);
    EXPECT_EQ(px->getPixel(20, 0), BLUE);
    EXPECT_EQ(px->getPixel(38, 10), BLUE);
}

TEST(DrawBackground, OnlyRoundedCornersAreRounded) {
    Style style;
    style.backgroundColor = BLUE;
    style.cornerRadius = makeCorners(10, 0, 0, 0);  // top left only
    auto px = paint(style, {40, 40});
    EXPECT_EQ(alphaAt(*px, 0, 0), 0u);
    // Full opacity in the outermost pixel shows a square corner; a radius of a few pixels would
    // already leave it clear or blended.
    EXPECT_EQ(alphaAt(*px, 39, 0), 255u);
    EXPECT_EQ(alphaAt(*px, 0, 39), 255u);
    EXPECT_EQ(alphaAt(*px, 39, 39), 255u);
}

TEST(DrawBackground, DashedAndDottedEdges) {
    Style style;
    style.borderColor = 0x000000;
    style.border = makeBounds(2, 0, 0, 0);
    style.borderStyle = Style::BORDER_STYLE_DASHED;
    {
        // The scope ends before the dotted case, so each size applies to its own drawing only.
        DashSize dash(5);
        auto px = paint(style, {12, 10});  // 5 on, 5 off, 2 on
        EXPECT_EQ(alphaAt(*px, 2, 1), 255u);
        EXPECT_EQ(alphaAt(*px, 7, 1), 0u);
        EXPECT_EQ(alphaAt(*px, 8, 1), 0u);
        // The last dash is cut short by the end of the edge, so slight blending is allowed here
        // instead of demanding 255.
        EXPECT_GT(alphaAt(*px, 11, 1), 200u);
    }
    style.borderStyle = Style::BORDER_STYLE_DOTTED;
    {
        DashSize dash(12);  // dots of 4
        auto px = paint(style, {16, 10});
        // A dot is 12 / 3 = 4 long with a gap of the same length: 0 to 3 drawn, 4 to 7 clear, 8 to
        // 11 drawn, 12 to 15 clear.
        EXPECT_EQ(alphaAt(*px, 1, 1), 255u);
        EXPECT_EQ(alphaAt(*px, 6, 1), 0u);
        EXPECT_EQ(alphaAt(*px, 9, 1), 255u);
        EXPECT_EQ(alphaAt(*px, 14, 1), 0u);
    }
    style.borderStyle = Style::BORDER_STYLE_SOLID;
    auto px = paint(style, {16, 10});
    // The same edge drawn solid has no gaps; the two end pixels are left out of the check.
    for (int x = 1; x < 15; ++x) EXPECT_EQ(alphaAt(*px, x, 1), 255u) << x;
}

TEST(DrawBackground, BorderScale) {
    Style style;
    style.backgroundColor = WHITE;
    style.borderColor = RED;
    style.border = makeBounds(2, 2, 2, 2);
    // Row 3 is red only if the border is 4 wide, as 2 x 2 gives. A scale of 1.004, zero or a
    // negative one must not widen it that far.
    EXPECT_EQ(paint(style, {40, 40}, false, 2)->getPixel(20, 3), RED);
    EXPECT_EQ(paint(style, {40, 40}, false, 1.004)->getPixel(20, 3), WHITE);
    EXPECT_EQ(paint(style, {40, 40}, false, 0)->getPixel(20, 3), WHITE);
    EXPECT_EQ(paint(style, {40, 40}, false, -1)->getPixel(20, 3), WHITE);
}

namespace {
// Counts its calls, so a test can tell not only what was drawn but whether a bitmap was asked for
// at all.
class StripeProvider : public ui::display::IBackgroundProvider {
public:
    int calls = 0;
    platform::BitmapDataPtr getBackground(const std::string&, int, double) override {
        ++calls;
        // Green, unlike the style's red, so the pixel shows which background won. At 4 x 4 it
        // reaches (6, 6) only when repeated.
        return std::make_shared<BitmapData>(4, 4, false, 0xFF00FF00);
    }
};
}  // namespace

TEST(DrawBackground, BitmapBackgroundUnlessTransparent) {
    auto provider = std::make_shared<StripeProvider>();
    Style style(provider);
    style.backgroundColor = RED;
    style.backgroundAsset = "@asset/cache/stripe";
    EXPECT_EQ(paint(style, {10, 10})->getPixel(6, 6), 0x00FF00u);  // tiled bitmap
    EXPECT_EQ(provider->calls, 1);
    // A fully transparent background must not cost a bitmap lookup, hence the unchanged call
    // count.
    style.backgroundAlpha = 0;
    auto px = paint(style, {10, 10});
    EXPECT_EQ(provider->calls, 1);  // not asked
    EXPECT_EQ(alphaAt(*px, 5, 5), 0u);
}

TEST(DisplayUtilsPadding, BorderByPosition) {
    auto padding = makeBounds(10, 10, 10, 10);
    Style style;
    // Where the border adds nothing, the same object comes back instead of a copy, which comparing
    // the pointers proves. Callers must therefore not assume that the result is theirs to change.
    EXPECT_EQ(DisplayUtils::adjustPadding(padding, &style).get(), padding.get());  // no border
    style.border = makeBounds(3, 3, 3, 3);
    style.borderPosition = Style::POSITION_INNER;
    EXPECT_EQ(*DisplayUtils::adjustPadding(padding, &style), Bounds(13, 13, 13, 13));
    style.borderPosition = Style::POSITION_CENTER;
    // Only the inner half of a centred border takes up space: 3 / 2 is cut to 1. An outer border
    // takes none.
    EXPECT_EQ(*DisplayUtils::adjustPadding(makeBounds(0, 0, 0, 0), &style), Bounds(1, 1, 1, 1));
    style.borderPosition = Style::POSITION_OUTER;
    EXPECT_EQ(DisplayUtils::adjustPadding(padding, &style).get(), padding.get());
    EXPECT_EQ(DisplayUtils::adjustPadding(padding, nullptr).get(), padding.get());
    // A border record equal to none counts as none.
    style.border = makeBounds(0, 0, 0, 0);
    style.borderPosition = Style::POSITION_INNER;
    EXPECT_FALSE(DisplayUtils::hasBorders(&style));
    EXPECT_EQ(DisplayUtils::adjustPadding(padding, &style).get(), padding.get());
}

TEST(DisplayUtilsViewArea, BorderAlongTheScrollingAxis) {
    Style style;
    style.border = makeBounds(2, 4, 6, 8);
    platform::Rectangle area(9, 9, 100, 200);
    // The flags choose the horizontal and the vertical axis. The old position 9 is replaced, not
    // added to: y becomes the top border 2, the height 200 - 2 - 4 = 194, and x goes to 0 although
    // that axis isn't adjusted.
    DisplayUtils::adjustViewArea(area, &style, false, true);
    EXPECT_EQ(area, platform::Rectangle(0, 2, 100, 194));
    area = platform::Rectangle(0, 0, 100, 200);
    style.borderPosition = Style::POSITION_CENTER;
    // A centred border counts half: 6 / 2 = 3 on the left and 8 / 2 = 4 on the right, so the width
    // is 100 - 7 = 93.
    DisplayUtils::adjustViewArea(area, &style, true, false);
    EXPECT_EQ(area, platform::Rectangle(3, 0, 93, 200));
    area = platform::Rectangle(5, 5, 100, 200);
    style.borderPosition = Style::POSITION_OUTER;
    // An outer border leaves the size alone, but the position is still reset to 0.
    DisplayUtils::adjustViewArea(area, &style, true, true);
    EXPECT_EQ(area, platform::Rectangle(0, 0, 100, 200));
}

TEST(DisplayUtilsFilters, DepthShadow) {
    EXPECT_TRUE(DisplayUtils::getDepthFilters(0).empty());
    auto filters = DisplayUtils::getDepthFilters(2);
    // Asserted rather than expected, because the next line reads the first filter; the null check
    // below likewise guards the glow's fields.
    ASSERT_EQ(filters.size(), 1u);
    auto* glow = dynamic_cast<platform::GlowFilter*>(filters[0].get());
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->color, 0u);
    EXPECT_DOUBLE_EQ(glow->alpha, 0.2);
    EXPECT_DOUBLE_EQ(glow->blurX, 2.0 * DisplayUtils::depthShadowSize);
    EXPECT_DOUBLE_EQ(glow->blurY, 2.0 * DisplayUtils::depthShadowSize);
}

TEST(DisplayUtilsAspect, BitmapsAreCroppedInPlaceOthersWrapped) {
    auto data = std::make_shared<BitmapData>(100, 100, true, 0xFFFF0000);
    // Red above and blue below, so the colour of the result tells which half was kept.
    data->fillRect(platform::Rectangle(0, 50, 100, 50), 0xFF0000FF);
    auto bitmap = std::make_shared<platform::Bitmap>(data);

    // The bitmap's ratio is 1, and 1.04 is close enough to it that neither the object nor its data
    // is replaced.
    EXPECT_EQ(DisplayUtils::changeDisplayAspectRatio(bitmap, 1.04), bitmap);
    EXPECT_EQ(bitmap->bitmapData(), data);

    // A ratio of 2 at a width of 100 leaves a height of 50. Aligned to the bottom, the lower half
    // remains, so the new top row is blue as well.
    auto result = DisplayUtils::changeDisplayAspectRatio(bitmap, 2, Style::CONTENT_ALIGN_BOTTOM_LEFT);
    EXPECT_EQ(result, bitmap);
    ASSERT_NE(bitmap->bitmapData(), data);
    // The bitmap gets new data and the old is disposed, so the original must not be shared with
    // another display or used afterwards.
    EXPECT_TRUE(data->disposed());
    EXPECT_EQ(bitmap->bitmapData()->width(), 100);
    EXPECT_EQ(bitmap->bitmapData()->height(), 50);
    EXPECT_EQ(bitmap->bitmapData()->getPixel(50, 0), BLUE);
    EXPECT_EQ(bitmap->bitmapData()->getPixel(50, 49), BLUE);

    auto shape = std::make_shared<platform::Shape>();
    shape->graphics().beginFill(0, 1);
    shape->graphics().drawRect(0, 0, 100, 50);
    // A shape has no pixels to crop, so it is put into a container and clipped by its scrollRect.
    // From 100 x 50 a ratio of 1 keeps 50 x 50, and right alignment starts it at 100 - 50 = 50.
    auto wrapped = DisplayUtils::changeDisplayAspectRatio(shape, 1, Style::CONTENT_ALIGN_TOP_RIGHT);
    ASSERT_NE(wrapped, shape);
    EXPECT_EQ(shape->parent(), wrapped.get());
    ASSERT_TRUE(shape->scrollRect().has_value());
    EXPECT_EQ(*shape->scrollRect(), platform::Rectangle(50, 0, 50, 50));
}

TEST(FloatingPlacement, FirstFittingPositionOrTargetCorner) {
    auto main = std::make_shared<platform::Sprite>();
    auto target = std::make_shared<platform::Shape>();
    target->graphics().beginFill(0, 1);
    target->graphics().drawRect(0, 0, 50, 50);
    target->setX(100);
    // The target and the floating shape share this unmoved parent, so their positions can be
    // compared directly with the limits.
    main->addChild(target);
    auto floating = std::make_shared<platform::Shape>();
    floating->graphics().beginFill(0, 1);
    floating->graphics().drawRect(0, 0, 30, 20);
    main->addChild(floating);

    // Touching the top: above fails, right of it centred vertically fits.
    DisplayUtils::positionFloatingDisplay(*floating, *target, *main, ui::geom::Rect(0, 0, 400, 400));
    // Above would need y = 0 - 20, outside the area. To the right x is 100 + 50 = 150, and y is
    // (50 - 20) / 2 = 15.
    EXPECT_DOUBLE_EQ(floating->x(), 150);
    EXPECT_DOUBLE_EQ(floating->y(), 15);

    // Room above: centred above.
    target->setY(100);
    DisplayUtils::positionFloatingDisplay(*floating, *target, *main, ui::geom::Rect(0, 0, 400, 400));
    // Centred over the target: 100 + (50 - 30) / 2 = 110 across and 100 - 20 = 80 down.
    EXPECT_DOUBLE_EQ(floating->x(), 110);
    EXPECT_DOUBLE_EQ(floating->y(), 80);

    // Nothing fits: on the target's top-left corner.
    DisplayUtils::positionFloatingDisplay(*floating, *target, *main, ui::geom::Rect(100, 100, 50, 50));
    // The target fills the whole area, so no place beside it is left.
    EXPECT_DOUBLE_EQ(floating->x(), 100);
    EXPECT_DOUBLE_EQ(floating->y(), 100);

    // The right and bottom limits are the origin plus the size.
    DisplayUtils::positionFloatingDisplay(*floating, *target, *main, ui::geom::Rect(100, 100, 79, 80),
                                          {ui::view::FloatPosition::RIGHT_TOP_ALIGNED});
    EXPECT_DOUBLE_EQ(floating->x(), 100);  // 150 + 30 > 179: does not fit
    DisplayUtils::positionFloatingDisplay(*floating, *target, *main, ui::geom::Rect(100, 100, 90, 80),
                                          {99, ui::view::FloatPosition::RIGHT_TOP_ALIGNED});
    EXPECT_DOUBLE_EQ(floating->x(), 150);  // 180 <= 190; the unknown code is skipped
    EXPECT_DOUBLE_EQ(floating->y(), 100);
}

TEST(DrawBackground, RoundedCornersTakeTheLineOfTheEdgeOnEachSide) {
    // Only the top side has a border: round corners are traced one by one,
    // and each half of a corner carries the line of the edge it joins.
    Style style;
    style.backgroundColor = BLUE;
    style.borderColor = RED;
    style.border = makeBounds(2, 0, 0, 0);
    style.cornerRadius = makeCorners(20, 20, 20, 20);  // clamped to 19.5 (the path is 40 x 39)
    auto px = paint(style, {40, 40});
    // Single channels are read because pixels on a curve are blended with their surroundings and
    // rarely match a colour exactly.
    auto red = [&](int x, int y) { return (px->getPixel(x, y) >> 16) & 0xFF; };
    auto blue = [&](int x, int y) { return px->getPixel(x, y) & 0xFF; };
    EXPECT_EQ(alphaAt(*px, 0, 0), 0u);
    EXPECT_EQ(px->getPixel(20, 1), RED);  // the top edge
    // The halves of the top corners next to the top edge are red ...
    EXPECT_GT(red(12, 2), 0xC0u);
    // Column 27 mirrors 12. From the left corner's centre (19.5, 20.5) the middle of pixel (12, 2)
    // is 7 across and 18 up, 19.3 away: on the 2 pixel line round the radius 19.5, in the half
    // nearer the top.
    EXPECT_GT(red(27, 2), 0xC0u);
    // ... the halves next to the borderless sides are not, and a full circle
    // (which would carry the top line all round) is not drawn either.
    EXPECT_EQ(red(1, 13), 0u);
    // Pixel (1, 13) and its mirror here are just as far from their corner's centre, but 18 across
    // and 7 up, in the half nearer the side. They would turn red if the whole corner took the top
    // line.
    EXPECT_EQ(red(38, 13), 0u);
    EXPECT_EQ(red(20, 38), 0u);
    EXPECT_EQ(blue(20, 38), 0xFFu);
    EXPECT_EQ(px->getPixel(3, 20), BLUE);
}

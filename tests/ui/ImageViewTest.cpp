/*
 * Puts small generated pictures through the image code and compares positions, scales, crop
 * windows and pixels with values worked out by hand. The geometry tests give an ImageDisplay its
 * frame directly, so no layout pass is involved. The measuring and rendering tests go through
 * ImageView, where a new picture takes effect after measure or after stepped frames. The raster
 * tests use CachedImage, whose queue is static and so shared by its instances: an image is handed
 * over with cache, and its raster exists only once the queue has run, unless the picture already
 * had nearly the requested size.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "ImageTestSupport.h"
#include "ui/display/CachedGraphic.h"
#include "ui/display/ImageDisplay.h"
#include "ui/geom/Bounds.h"

using ui::display::CachedImage;
using ui::display::ImageDisplay;
using ui::layout::ImageLayout;
using ui::layout::Layout;
using ui::style::Style;
using ui::view::ImageView;
using namespace ui_test;

namespace {

constexpr int FIT = ImageLayout::SCALE_MODE_ASPECT_FIT;
constexpr int FILL = ImageLayout::SCALE_MODE_FILL;
constexpr int CROP = ImageLayout::SCALE_MODE_ASPECT_FILL;

// The inner position is the default because the expected numbers rely on it: the frame keeps its
// size and the picture loses the border on both sides, so a width of 2 leaves 100 - 2 * 2 = 96.
std::shared_ptr<Style> borderStyle(int width, int position = Style::POSITION_INNER) {
    auto s = std::make_shared<Style>();
    s->border = ui::geom::makeBounds(width, width, width, width);
    s->borderColor = 0x000000;
    s->borderPosition = position;
    return s;
}

// --- placement in the frame --------------------------------------------------

TEST(ImageDisplayGeometry, FitFillAndCropTable) {
    // pw x ph is the natural picture size, fw x fh the frame, and pad the same padding on the four
    // sides. align counts from 1 at the top left over 5 in the centre to 9 at the bottom right.
    // The window is given in unscaled picture units, and nullopt means that no scroll rectangle
    // may be set.
    struct Case {
        const char* name;
        bool bitmap;
        int pw, ph, fw, fh, mode, align, pad;
        bool error;
        double x, y, scaleX, scaleY;
        std::optional<platform::Rectangle> window;
        int dataW = 0, dataH = 0;  // bitmap pixels after cropping (0: not checked)
    };
    // Fitting 300 x 200 into 100 x 100 takes the smaller of 100/300 and 100/200. The picture is
    // then 66.67 high and leaves 33.33 free: half of it above when centred, the whole of it when
    // aligned to the bottom.
    const double third = 1.0 / 3;
    // Padding shrinks the room first: 80 wide gives the scale 80/300 and a height of 53.33, so y
    // is 10 + 13.33. Cropping takes the larger scale, 0.5, so 100 on screen shows 200 picture
    // units; centred, the sprite's window starts at (300 - 200) / 2 = 50. A bitmap's pixels are
    // cut to 200 x 200 instead, so its window starts at 0. The error graphic ignores mode and
    // alignment: 65 percent of the smaller frame side, centred, as in 300 * 0.65 = 195 and (300 -
    // 195) / 2 = 52.5.
    const Case cases[] = {
        {"fit centred", true, 300, 200, 100, 100, FIT, 5, 0, false, 0, 100.0 / 6, third, third, std::nullopt},
        {"fit top left", true, 300, 200, 100, 100, FIT, 1, 0, false, 0, 0, third, third, std::nullopt},
        {"fit bottom right", true, 300, 200, 100, 100, FIT, 9, 0, false, 0, 100.0 / 3, third, third, std::nullopt},
        {"fit tall centred", false, 100, 200, 100, 100, FIT, 5, 0, false, 25, 0, 0.5, 0.5, std::nullopt},
        {"fit padded", true, 300, 200, 100, 100, FIT, 5, 10, false, 10, 10 + (80 - 160.0 / 3) / 2, 80.0 / 300,
         80.0 / 300, std::nullopt},
        {"fill stretches", true, 300, 200, 100, 50, FILL, 5, 0, false, 0, 0, third, 0.25, std::nullopt},
        {"fill padded", false, 300, 200, 100, 50, FILL, 1, 5, false, 5, 5, 0.3, 0.2, std::nullopt},
        {"crop bitmap centred", true, 300, 200, 100, 100, CROP, 5, 0, false, 0, 0, 0.5, 0.5,
         platform::Rectangle(0, 0, 200, 200), 200, 200},
        {"crop sprite centred", false, 300, 200, 100, 100, CROP, 5, 0, false, 0, 0, 0.5, 0.5,
         platform::Rectangle(50, 0, 200, 200)},
        {"crop sprite top left", false, 300, 200, 100, 100, CROP, 1, 0, false, 0, 0, 0.5, 0.5,
         platform::Rectangle(0, 0, 200, 200)},
        {"crop sprite bottom right", false, 300, 200, 100, 100, CROP, 9, 0, false, 0, 0, 0.5, 0.5,
         platform::Rectangle(100, 0, 200, 200)},
        {"error graphic in crop", false, 100, 100, 300, 300, CROP, 1, 0, true, 52.5, 52.5, 1.95, 1.95, std::nullopt},
        {"error graphic in fill", false, 100, 100, 300, 100, FILL, 1, 0, true, 117.5, 17.5, 0.65, 0.65,
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both branches are converted to the base pointer, since a conditional expression needs
        // one common type for a bitmap and a sprite.
        platform::DisplayObjectPtr picture = c.bitmap ? platform::DisplayObjectPtr(bitmapOf(c.pw, c.ph))
                                                      : platform::DisplayObjectPtr(spriteOf(c.pw, c.ph));
        // A new display for each row keeps a container or window of the previous case from leaking
        // into the next one.
        ImageDisplay display(ui::geom::makeBounds(c.pad, c.pad, c.pad, c.pad), c.mode);
        display.update(picture, ui::geom::Rect(0, 0, c.fw, c.fh), true, ui::layout::toContentAlign(c.align), nullptr, c.error);
        // The picture itself is moved and scaled, not a copy. The checks below read it directly
        // and would say nothing if another object were on display, hence the assert.
        ASSERT_EQ(display.shown(), picture);
        EXPECT_NEAR(picture->x(), c.x, 1e-6);
        EXPECT_NEAR(picture->y(), c.y, 1e-6);
        EXPECT_NEAR(picture->scaleX(), c.scaleX, 1e-6);
        EXPECT_NEAR(picture->scaleY(), c.scaleY, 1e-6);
        EXPECT_EQ(picture->scrollRect(), c.window);
        // Only a row with bitmap set may give dataW, because the cast below is unchecked.
        if (c.dataW) {
            auto* b = static_cast<platform::Bitmap*>(picture.get());
            EXPECT_EQ(b->bitmapData()->width(), c.dataW);
            EXPECT_EQ(b->bitmapData()->height(), c.dataH);
        }
        // Aspect fill always shows the picture in a container.
        EXPECT_EQ(display.container() != nullptr, c.mode == CROP);
    }
}

// Follows the frame origin through the two ways of showing a picture: placed directly, where the
// picture has to carry the origin, and inside a container, which carries it instead.
TEST(ImageDisplayGeometry, FrameOriginBorderAndMoves) {
    // Without a container the picture carries the frame origin plus its offset.
    auto picture = bitmapOf(300, 200);
    ImageDisplay plain(nullptr, FIT);
    plain.update(picture, ui::geom::Rect(20, 30, 100, 100), true, ui::layout::ContentAlign::CENTER, nullptr, false);
    EXPECT_EQ(plain.renderedView(), picture);
    EXPECT_NEAR(picture->x(), 20, 1e-6);
    // The picture is 66.67 high in a frame of 100, so centring adds 16.67 to the frame's 30.
    EXPECT_NEAR(picture->y(), 30 + 100.0 / 6, 1e-6);
    EXPECT_TRUE(picture->smoothing());
    // Moving needs no new update: the alignment offset of 16.67 is kept and only the origin under
    // it changes.
    plain.position(50, 60);
    EXPECT_NEAR(picture->x(), 50, 1e-6);
    EXPECT_NEAR(picture->y(), 60 + 100.0 / 6, 1e-6);

    // An inner border of 2: a container draws it, the picture fits inside.
    auto framed = bitmapOf(300, 200);
    ImageDisplay bordered(nullptr, FIT);
    bordered.update(framed, ui::geom::Rect(20, 30, 100, 100), true, ui::layout::ContentAlign::CENTER, borderStyle(2), false);
    ASSERT_TRUE(bordered.container());
    EXPECT_EQ(bordered.renderedView(), bordered.container());
    EXPECT_EQ(framed->parent(), bordered.container().get());
    // The container takes over the frame origin, so the picture's own x below is relative to it
    // and holds just the border width of 2.
    EXPECT_DOUBLE_EQ(bordered.container()->x(), 20);
    EXPECT_DOUBLE_EQ(bordered.container()->width(), 100);
    // The border leaves 96 x 96. Width is the tighter side for a 300 x 200 picture, which gives
    // 96/300 rather than 96/200.
    EXPECT_NEAR(framed->scaleX(), 96.0 / 300, 1e-6);
    EXPECT_NEAR(framed->x(), 2, 1e-6);

    // Aspect fill with the border: the window is inset by it.
    auto sprite = spriteOf(300, 200);
    ImageDisplay crop(nullptr, CROP);
    crop.update(sprite, ui::geom::Rect(0, 0, 100, 100), true, ui::layout::ContentAlign::CENTER, borderStyle(2), false);
    EXPECT_NEAR(sprite->x(), 2, 1e-6);
    // The window is dereferenced two lines down, so a missing one has to end the test here.
    ASSERT_TRUE(sprite->scrollRect());
    // Aspect fill takes the larger of 96/300 and 96/200, that is 0.48. The window is measured
    // before scaling, so it is 96 / 0.48 = 200 units wide.
    EXPECT_NEAR(sprite->scaleX(), 96.0 / 200, 1e-6);
    EXPECT_NEAR(sprite->scrollRect()->width, 96 / sprite->scaleX(), 1e-6);
}

// Colour and opacity are read back from the picture, as a colour transform and an alpha. The
// picture already has the size of its frame, so scaling plays no part.
TEST(ImageDisplayGeometry, StyleRecoloursAndSetsOpacity) {
    auto style = std::make_shared<Style>();
    style->color = 0xFF0000;
    style->alpha = 0.5;
    auto picture = spriteOf(10, 10);
    ImageDisplay display(nullptr, FIT);
    display.update(picture, ui::geom::Rect(0, 0, 10, 10), true, ui::layout::ContentAlign::CENTER, style, false);
    EXPECT_EQ(picture->colorTransform().color(), 0xFF0000u);
    EXPECT_DOUBLE_EQ(picture->alpha(), 0.5);
}

// --- turning ----------------------------------------------------------------

TEST(ImageViewRotation, QuarterTurnsKeepTheTopLeftCornerAtTheOrigin) {
    // rotationSet is the angle that ends up on the content, which can differ from the requested
    // one: 270 is stored as -90, -270 as 90 and -180 as 180.
    struct Case {
        int rotation;
        double x, y, rotationSet, boundsW, boundsH;
    };
    // Turning happens about the content's own origin and moves it out of the positive area, so x
    // and y push it back. A 40 x 20 sprite turned by 90 covers x from -20 to 0 and y from 0 to 40,
    // hence x = 20. Turned by -90 it covers y from -40 to 0, hence y = 40. A half turn needs both
    // shifts, 40 and 20.
    const Case cases[] = {
        {90, 20, 0, 90, 20, 40},   {-90, 0, 40, -90, 20, 40}, {180, 40, 20, 180, 40, 20},
        {-180, 40, 20, 180, 40, 20}, {270, 0, 40, -90, 20, 40}, {-270, 20, 0, 90, 20, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rotation);
        auto content = spriteOf(40, 20);
        auto turned = ImageView::rotateContent(content, c.rotation);
        // The turned content sits in a new wrapper. Callers have to place the wrapper, because the
        // content's x and y are taken up by the correction.
        ASSERT_NE(turned, content);
        EXPECT_EQ(content->parent(), turned.get());
        EXPECT_NEAR(content->x(), c.x, 1e-9);
        EXPECT_NEAR(content->y(), c.y, 1e-9);
        EXPECT_NEAR(content->rotation(), c.rotationSet, 1e-9);
        // Bounds taken in the wrapper's own coordinates include the child's turn and shift, so
        // they show what a parent would see: origin at 0,0 and the sides swapped for quarter
        // turns.
        auto bounds = turned->getBounds(turned.get());
        EXPECT_NEAR(bounds.x, 0, 1e-6);
        EXPECT_NEAR(bounds.y, 0, 1e-6);
        EXPECT_NEAR(bounds.width, c.boundsW, 1e-6);
        EXPECT_NEAR(bounds.height, c.boundsH, 1e-6);
    }
    // Without a turn there is nothing to correct, so the same object comes back and no wrapper is
    // made.
    auto same = spriteOf(4, 4);
    EXPECT_EQ(ImageView::rotateContent(same, 0), same);
}

// --- measuring ----------------------------------------------------------------

class ImageViewMeasureTest : public ImageTest {};

// Each row gives the layout size, the border, the two constraints and the expected size for a 300
// x 200 picture, whose ratio is 1.5.
TEST_F(ImageViewMeasureTest, AspectRatioTable) {
    const int W = Layout::WRAP_CONTENT, NR = Layout::NO_RESTRICTION;
    struct Case {
        const char* name;
        int lw, lh, border, wc, hc, ew, eh;
    };
    // A wrapping side follows the fixed one through the ratio: 120 high gives 180 wide, and 150
    // wide gives 100 high. The border is taken off before and added after: 120 - 4 = 116, times
    // 1.5 is 174, plus 4 is 178. Constraints cap each side by itself, so 300 x 200 within 200 x
    // 150 becomes 200 x 150 and the ratio is not kept.
    const Case cases[] = {
        {"width wraps", W, 120, 0, NR, NR, 180, 120},
        {"width wraps inside a border", W, 120, 2, NR, NR, 178, 120},
        {"height wraps", 150, W, 0, NR, NR, 150, 100},
        {"both wrap", W, W, 0, NR, NR, 300, 200},
        {"both wrap, bounded", W, W, 0, 200, 150, 200, 150},
        {"width wraps, bounded", W, 120, 0, 100, NR, 100, 120},
        {"fixed", 60, 70, 0, NR, NR, 60, 70},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = imageView(c.lw, c.lh, FIT, c.border ? borderStyle(c.border) : nullptr);
        auto picture = bitmapOf(300, 200);
        picture->setScaleX(0.3);  // the natural size counts, not the current scale
        // A window of 10 x 10 would make the picture look tiny if measuring took it into account.
        // Like the scale, it has to be back in place after measure.
        picture->setScrollRect(platform::Rectangle(0, 0, 10, 10));
        view->setImage(picture);
        view->measure(c.wc, c.hc);
        EXPECT_EQ(view->measuredSize(), ui::geom::Size(c.ew, c.eh));
        EXPECT_DOUBLE_EQ(picture->scaleX(), 0.3);  // restored
        EXPECT_TRUE(picture->scrollRect().has_value());
    }
    // With no picture there is no ratio to work from, and a wrapping view collapses to 0 x 0.
    auto empty = imageView(W, W);
    empty->measure(NR, NR);
    EXPECT_EQ(empty->measuredSize(), ui::geom::Size(0, 0));
}

// Once a raster exists, its width is taken as it is: at a height of 120 the view stays 200 wide
// instead of shrinking to 160 by the 4:3 ratio.
TEST_F(ImageViewMeasureTest, RasterisedImageKeepsItsRasterSize) {
    auto cached = std::make_shared<CachedImage>(bitmapOf(200, 150));
    cached->cache(201, 149);  // adopted: the raster is the picture's pixels
    auto view = imageView(Layout::WRAP_CONTENT, 120);
    view->setImage(cached);
    view->measure(Layout::NO_RESTRICTION, Layout::NO_RESTRICTION);
    EXPECT_EQ(view->measuredSize(), ui::geom::Size(200, 120));

    // A graphic built from children still follows its ratio: 30 x 60 shown 120 high doubles to 60
    // wide.
    auto graphic = std::make_shared<ui::display::CachedGraphic>();
    graphic->addChild(spriteOf(30, 60));
    auto g = imageView(Layout::WRAP_CONTENT, 120);
    g->setImage(graphic);
    g->measure(Layout::NO_RESTRICTION, Layout::NO_RESTRICTION);
    EXPECT_EQ(g->measuredSize(), ui::geom::Size(60, 120));
}

// --- rendering in the engine ----------------------------------------------------

class ImageViewRenderTest : public ImageTest {
protected:
    // Starts the engine before adding the view to it. A test that needs a second view adds that
    // one by hand, since another call here would start the engine again.
    std::shared_ptr<ImageView> shown(int w, int h, int mode = FIT) {
        startEngine();
        auto v = imageView(w, h, mode);
        engine().addContentViewAt(v);
        return v;
    }
};

// Checks three situations in turn on one view: a normal load that fades, a load during an
// expensive operation, and a load after fading was switched off.
TEST_F(ImageViewRenderTest, NewPictureFadesInUnlessAnExpensiveOperationRuns) {
    auto v = shown(100, 100);
    v->load("file:///a.png", true);
    loader->complete(100, 100);
    // The loaded picture reaches the screen with the next frame, so the rendered view is fetched
    // after it.
    frames(1);
    auto obj = v->renderedView();
    ASSERT_TRUE(obj);
    EXPECT_TRUE(v->isFadingIn());
    EXPECT_LT(obj->alpha(), 0.5);
    EXPECT_DOUBLE_EQ(platform::FrameLoop::main().frameRate(), 30);  // the animation rate
    // By now the fade must be over, which also lets the frame rate fall from 30 back to 12.
    advance(250);
    EXPECT_FALSE(v->isFadingIn());
    EXPECT_DOUBLE_EQ(obj->alpha(), 1);
    EXPECT_DOUBLE_EQ(platform::FrameLoop::main().frameRate(), 12);

    // The lock is held under this as its owner, and the same owner has to release it.
    engine().lockForUIExpensiveOperation(this);
    v->load("file:///b.png");  // plain load: starts at once even now
    loader->complete(100, 100);
    frames(1);
    EXPECT_FALSE(v->isFadingIn());
    EXPECT_DOUBLE_EQ(v->renderedView()->alpha(), 1);
    // Released before the last part; otherwise the lock alone would explain the missing fade there
    // and disableFadeIn would go untested.
    engine().unlockUIExpensiveOperation(this);

    v->disableFadeIn();
    v->load("file:///c.png");
    frames(3);
    loader->complete(100, 100);
    frames(1);
    EXPECT_FALSE(v->isFadingIn());
}

TEST_F(ImageViewRenderTest, SameImageTwiceInvalidatesNothing) {
    auto v = shown(100, 100);
    auto picture = bitmapOf(50, 50);
    v->setImage(picture);
    // The first setImage does invalidate the view. A frame has to clear those flags before the
    // second call can be judged.
    frames(1);
    EXPECT_FALSE(v->renderNeeded());
    v->setImage(picture);
    EXPECT_FALSE(v->renderNeeded());
    EXPECT_FALSE(v->layoutNeeded());
    EXPECT_FALSE(passScheduled());
}

// The square takes 0.65 of the frame: 300 * 0.65 = 195, with 52.5 left on either side. The view is
// in crop mode on purpose, since that mode would otherwise put a scroll rectangle on its picture.
TEST_F(ImageViewRenderTest, ErrorGraphicIsCentredAtTwoThirdsWhateverTheMode) {
    auto v = shown(300, 300, CROP);
    v->load("file:///broken.png", true);
    loader->fail();
    frames(1);
    auto* display = dynamic_cast<ImageDisplay*>(v->display().get());
    ASSERT_TRUE(display);
    auto square = display->shown();
    EXPECT_NEAR(square->width(), 195, 1e-6);
    EXPECT_NEAR(square->x(), 52.5, 1e-6);
    EXPECT_FALSE(square->scrollRect().has_value());
    EXPECT_FALSE(v->isFadingIn());
}

// One cached picture is shown by two views. The first one triggers the raster and shows the source
// meanwhile; the second one arrives before the pixels exist and must not flash an empty bitmap.
TEST_F(ImageViewRenderTest, CachedPictureIsRasterisedAtItsShownSizeAndOtherViewsWaitHiddenForTheRaster) {
    // The frame has the 4:3 ratio of the 200 x 150 picture, so fitting fills it completely and the
    // raster size is exactly 100 x 75.
    auto v = shown(100, 75);
    auto other = imageView(100, 75);
    engine().addContentViewAt(other);
    v->load("file:///photo.jpg", true);
    loader->complete(200, 150);
    auto cached = v->getCachedImage();
    ASSERT_TRUE(cached);
    frames(1);
    // The first display shows the picture in the cache's holder until the
    // raster is drawn, so it fades in at once.
    EXPECT_EQ(cached->rasterWidth(), 100);
    EXPECT_EQ(cached->rasterHeight(), 75);
    EXPECT_FALSE(v->isWaitingForRaster());
    EXPECT_TRUE(v->isFadingIn());

    // A second view (a recycled row) shows the raster bitmap, still empty:
    // it stays hidden until the raster exists.
    other->setImage(cached);
    frames(1);
    EXPECT_TRUE(other->isWaitingForRaster());
    EXPECT_DOUBLE_EQ(other->renderedView()->alpha(), 0);
    EXPECT_FALSE(cached->hasValidBitmapData());  // no rasterising while the fade runs

    advance(250);  // the fade ends, the engine is back at the idle rate
    // The loop is capped at five frames, so a raster that never arrives fails the next check
    // instead of hanging the test.
    for (int i = 0; i < 5 && other->isWaitingForRaster(); ++i) frames(1);
    EXPECT_FALSE(other->isWaitingForRaster());
    ASSERT_TRUE(cached->hasValidBitmapData());
    EXPECT_EQ(cached->bitmapData()->width(), 100);
    EXPECT_EQ(cached->bitmapData()->height(), 75);
    // The second view appears at full opacity in one step; having been hidden does not earn it a
    // fade.
    EXPECT_DOUBLE_EQ(other->renderedView()->alpha(), 1);
    EXPECT_FALSE(other->isFadingIn());
}

// dispose ends the view but leaves the picture usable for others, while destroy disposes the
// picture along with the view. Choosing the wrong one either keeps pixels alive or takes them from
// another user.
TEST_F(ImageViewRenderTest, DestroyFreesThePictureDisposeKeepsIt) {
    startEngine();
    auto kept = imageView(10, 10);
    auto picture = bitmapOf(10, 10);
    kept->setImage(picture);
    kept->dispose();
    EXPECT_FALSE(picture->bitmapData()->disposed());

    auto freed = imageView(10, 10);
    auto cached = std::make_shared<CachedImage>(bitmapOf(10, 10));
    freed->setImage(cached);
    freed->destroy();
    EXPECT_TRUE(cached->disposed());
    EXPECT_TRUE(freed->disposed());
}

TEST_F(ImageViewRenderTest, EngineWrapsImageViewsInTheirHolder) {
    startEngine();
    auto v = imageView(60, 40);
    v->setImage(bitmapOf(60, 40));
    auto first = engine().displayFromView(v);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name(), "__ImageViewContainer__");
    // Asking again must return the same holder, not wrap the view a second time.
    EXPECT_EQ(engine().displayFromView(v), first);
    EXPECT_DOUBLE_EQ(first->width(), 60);
}

// --- raster cache --------------------------------------------------------------------

class CachedImageTest : public ImageTest {};

// Compares the two outcomes of cache. A request within a pixel of the picture's size uses the
// picture as its own raster, while a clearly different size returns a holder and waits in the
// queue.
TEST_F(CachedImageTest, CloseSizeIsAdoptedOtherSizesAreQueued) {
    auto picture = bitmapOf(200, 150);
    auto adopted = std::make_shared<CachedImage>(picture);
    EXPECT_DOUBLE_EQ(adopted->width(), 200);  // the placeholder reports the picture's size
    EXPECT_EQ(adopted->cache(201, 149), picture);
    EXPECT_EQ(CachedImage::queueLength(), 0u);
    // No separate raster was requested, so the raster width stays at -1 even though valid pixels
    // are available.
    EXPECT_EQ(adopted->rasterWidth(), -1);
    EXPECT_TRUE(adopted->hasValidBitmapData());
    // Sizes are in bytes: three per pixel for an opaque picture, 200 * 150 * 3 = 90000, and four
    // for a transparent one, 120000.
    EXPECT_DOUBLE_EQ(adopted->getSize(), 200 * 150 * 3);
    auto transparent = std::make_shared<CachedImage>(bitmapOf(200, 150, true));
    transparent->cache(200, 150);
    EXPECT_DOUBLE_EQ(transparent->getSize(), 200 * 150 * 4);

    auto source = bitmapOf(200, 150);
    // A handle on the original pixels is taken now, because the check for their disposal comes
    // after the source has been replaced in the holder.
    auto pixels = source->bitmapData();
    auto queued = std::make_shared<CachedImage>(source);
    auto holder = queued->cache(100, 75);
    ASSERT_TRUE(holder);
    EXPECT_NE(holder, source);
    EXPECT_EQ(source->parent(), holder.get());
    EXPECT_EQ(CachedImage::queueLength(), 1u);
    EXPECT_DOUBLE_EQ(queued->width(), 0);  // the placeholder is gone until the raster exists
    EXPECT_EQ(queued->image(), nullptr);
    // The size counts the raster to come, 100 * 75 * 3 = 22500, before it is drawn, so a memory
    // budget can be charged up front.
    EXPECT_DOUBLE_EQ(queued->getSize(), 100 * 75 * 3);
    int updates = 0;
    queued->bitmapDataUpdated().connect([&](CachedImage* c) {
        ++updates;
        EXPECT_EQ(c, queued.get());
    });
    // The raster shows the picture at the scale it has when the queue runs. It therefore has to be
    // scaled after cache and before the frames: 200 * 0.5 = 100.
    source->setScaleX(0.5);
    source->setScaleY(0.5);
    frames(2);
    EXPECT_EQ(updates, 1);
    ASSERT_TRUE(queued->hasValidBitmapData());
    EXPECT_EQ(queued->bitmapData()->width(), 100);
    EXPECT_TRUE(pixels->disposed());  // the picture's own pixels are freed
    EXPECT_EQ(queued->bitmapData()->getPixel32(50, 37), 0xFF336699u);
    auto* container = static_cast<platform::Sprite*>(holder.get());
    // The raster bitmap has replaced the source in the holder, so whoever kept the holder sees the
    // change without fetching anything. A second child would mean the source was still there.
    ASSERT_EQ(container->numChildren(), 1);
    auto shown = std::dynamic_pointer_cast<platform::Bitmap>(container->getChildAt(0));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->bitmapData(), queued->bitmapData());
}

TEST_F(CachedImageTest, APictureShownAtAFractionOfARowStillFillsTheRoundedRasterToItsEdges) {
    // 400 x 300 shown at 269 x 201.75: the raster is 269 x 202.
    auto source = bitmapOf(400, 300, false, 0xFFC04C5B);
    auto cached = std::make_shared<CachedImage>(source);
    // At this scale the picture ends at 201.75, so it covers just three quarters of the last
    // raster row. Drawn as it is, that row would come out blended with the background.
    source->setScaleX(269.0 / 400);
    source->setScaleY(201.75 / 300);
    ASSERT_TRUE(cached->cache(269, 202));
    frames(2);
    ASSERT_TRUE(cached->hasValidBitmapData());
    const auto& raster = *cached->bitmapData();
    ASSERT_EQ(raster.height(), 202);
    // The left edge, the middle and the right edge are compared for the exact opaque colour, which
    // a partly covered pixel would miss.
    for (int x : {0, 134, 268}) {
        EXPECT_EQ(raster.getPixel32(x, 201), 0xFFC04C5Bu) << "the last row, column " << x;
        EXPECT_EQ(raster.getPixel32(x, 0), 0xFFC04C5Bu) << "the first row, column " << x;
    }
}

// Without pixels to count, each drawn object is charged a flat 450, so a graphic with twelve
// children costs 12 * 450 = 5400.
TEST_F(CachedImageTest, SizesOfEntriesWithoutPixels) {
    auto vector = std::make_shared<CachedImage>(spriteOf(30, 30));
    EXPECT_DOUBLE_EQ(vector->getSize(), 450);
    auto graphic = std::make_shared<ui::display::CachedGraphic>();
    for (int i = 0; i < 12; ++i) graphic->addChild(spriteOf(1, 1));
    EXPECT_DOUBLE_EQ(graphic->getSize(), 12 * 450);
    EXPECT_EQ(vector->getBitmap(), nullptr);  // not handed to cache yet
}

// The queue switch is static, so it has to be on again before the test ends or later rasters would
// never be drawn.
TEST_F(CachedImageTest, QueueOffAndOnRasterisesEveryWaitingImageInOrder) {
    CachedImage::setQueueState(false);
    std::vector<int> order;
    std::vector<std::shared_ptr<CachedImage>> images;
    for (int i = 0; i < 3; ++i) {
        auto c = std::make_shared<CachedImage>(bitmapOf(50, 50));
        // The index is captured by value: the callback runs after the loop, when a reference to i
        // would no longer be valid.
        c->bitmapDataUpdated().connect([&order, i](CachedImage*) { order.push_back(i); });
        c->cache(20, 20);
        images.push_back(c);
    }
    frames(3);
    EXPECT_TRUE(order.empty());
    CachedImage::setQueueState(true);
    frames(3);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(CachedImage::queueLength(), 0u);
}

// The engine's lock switches the raster queue off and its release switches it on again. An image
// disposed in between has to leave the queue, so its length drops from 2 to 1 and nothing is drawn
// for it later.
TEST_F(CachedImageTest, EnginePausesRasterisingDuringExpensiveOperationsAndDisposeLeavesTheQueue) {
    startEngine();
    auto waiting = std::make_shared<CachedImage>(bitmapOf(50, 50));
    auto dropped = std::make_shared<CachedImage>(bitmapOf(50, 50));
    waiting->cache(20, 20);
    dropped->cache(20, 20);
    engine().lockForUIExpensiveOperation(this);
    EXPECT_FALSE(CachedImage::isQueueActive());
    frames(3);
    EXPECT_FALSE(waiting->hasValidBitmapData());
    dropped->dispose();
    EXPECT_EQ(CachedImage::queueLength(), 1u);
    engine().unlockUIExpensiveOperation(this);
    EXPECT_TRUE(CachedImage::isQueueActive());
    frames(3);
    EXPECT_TRUE(waiting->hasValidBitmapData());
    EXPECT_FALSE(dropped->hasValidBitmapData());
}

// Each raster counts 100 * 75 * 3 = 22500 bytes, so the budget of 45000 holds two and the third
// put has to evict one.
TEST_F(CachedImageTest, MemoryCacheEvictsByByteSizeAndDisposesOnlyOnItsOwnDisposal) {
    // A budget of two 100 x 75 opaque rasters.
    util::memory::LruCache cache(2 * 100 * 75 * 3);
    std::vector<std::shared_ptr<CachedImage>> images;
    for (int i = 0; i < 3; ++i) {
        auto c = std::make_shared<CachedImage>(bitmapOf(100, 75));
        // The requested size equals the picture's, so it is adopted at once and has its byte size
        // without any frame being run.
        c->cache(100, 75);
        images.push_back(c);
    }
    cache.put("row0", images[0]);
    cache.put("row1", images[1]);
    EXPECT_DOUBLE_EQ(cache.size(), 2 * 100 * 75 * 3);
    cache.take("row0");  // row 0 was used last: row 1 goes first
    cache.put("row2", images[2]);
    EXPECT_EQ(cache.numEntries(), 2u);
    // images still holds row 1 after the eviction, which is why its disposed state can be read
    // below.
    EXPECT_EQ(cache.take("row1"), nullptr);
    EXPECT_FALSE(images[1]->disposed());  // evicted for space: only dropped
    cache.dispose();
    EXPECT_TRUE(images[0]->disposed());
    EXPECT_TRUE(images[2]->disposed());
}

}  // namespace

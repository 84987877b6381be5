/*
 * Drives the static ImageLoader queue through ImageView and ImageSource objects and checks which
 * addresses reach the content loader, in which order and after which delay. A scripted loader
 * records each address and holds the load open until the test completes or fails it, so a test can
 * cancel, dispose or swap images in between. Time and frames advance by explicit calls, which
 * makes pauses and timeouts exact. Queue, factory and resizer settings are shared by all views, so
 * the base fixture resets the loader around each test. The last part swaps the scripted loader for
 * the real file loader and decodes pictures from a temporary folder.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ImageTestSupport.h"
#include "platform/core/Clock.h"

using ui::layout::ImageLayout;
using ui::view::ImageLoader;
using ui::view::ImageSource;
using ui::view::ImageView;
using namespace ui_test;

namespace {

class ImageLoaderTest : public ImageTest {
protected:
    // Hands over the running load and lets its two-frame continuation pass.
    void completeAndContinue(int w = 40, int h = 30) {
        // The completion handler runs inside this call. The frames that follow let the next queued
        // load start and replace the stored handlers, so a second call to this helper completes
        // the next view's load.
        loader->complete(w, h);
        frames(2);
    }
};

TEST_F(ImageLoaderTest, LoadsOneAtATimeInQueueOrder) {
    auto a = imageView(50, 50), b = imageView(50, 50), c = imageView(50, 50);
    a->load("file:///a.png", true);
    b->load("file:///b.png", true);
    c->load("file:///c.png", true);
    // The first load starts inside a->load(), with no frame needed; the other two only join the
    // queue.
    EXPECT_EQ(loader->loads, (std::vector<std::string>{"file:///a.png"}));
    // The running entry keeps its place until its load is finished, so the count is 3 and not 2.
    EXPECT_EQ(ImageLoader::queueLength(), 3u);
    completeAndContinue();
    EXPECT_TRUE(a->image());
    EXPECT_EQ(loader->loads.back(), "file:///b.png");
    completeAndContinue();
    completeAndContinue();
    EXPECT_TRUE(c->image());
    EXPECT_EQ(loader->loads.size(), 3u);
    EXPECT_FALSE(ImageLoader::isWorking());  // queue empty: the content loader went back
    // The counter is raised by the factory installed in ImageTest::SetUp, so it counts how often
    // ImageLoader asked for a loader, not how many pictures were loaded.
    EXPECT_EQ(loadersMade, 1);                // one content loader served every load
}

TEST_F(ImageLoaderTest, NextLoadWaitsTwoFramesAfterAPicture) {
    auto a = imageView(50, 50), b = imageView(50, 50);
    a->load("file:///a.png", true);
    b->load("file:///b.png", true);
    // Completes without the helper, because the helper's two frames are what this test counts one
    // by one.
    loader->complete(40, 30);
    EXPECT_EQ(loader->loads.size(), 1u);
    frames(1);
    EXPECT_EQ(loader->loads.size(), 1u);
    frames(1);
    EXPECT_EQ(loader->loads.size(), 2u);
}

TEST_F(ImageLoaderTest, PlainLoadJumpsTheQueueOnlyWhenIdleEvenDuringExpensiveOperations) {
    startEngine();
    // The lock is held under the test's own pointer, and the unlock further down passes the same
    // one.
    engine().lockForUIExpensiveOperation(this);
    auto cached = imageView(50, 50);
    cached->load("file:///cached.png", true);
    EXPECT_TRUE(ImageLoader::isLoadPending());  // a cached load waits for the operation to end
    EXPECT_TRUE(loader->loads.empty());
    auto plain = imageView(50, 50);
    plain->load("file:///plain.png");  // idle loader: to the front, started at once
    EXPECT_EQ(loader->loads, (std::vector<std::string>{"file:///plain.png"}));
    EXPECT_FALSE(ImageLoader::isLoadPending());

    auto late = imageView(50, 50);
    late->load("file:///late.png");  // the queue is being worked: waits its turn at the end
    // Finishes plain.png. The queue is now cached, then late; cached is at the head and still
    // bound to the operation, so late is held up behind it.
    completeAndContinue();
    EXPECT_EQ(loader->loads.size(), 1u);  // the operation still runs
    engine().unlockUIExpensiveOperation(this);
    // No frame passes after the unlock: the waiting head starts from within the unlock call.
    EXPECT_EQ(loader->loads.back(), "file:///cached.png");
    completeAndContinue();
    EXPECT_EQ(loader->loads.back(), "file:///late.png");
}

TEST_F(ImageLoaderTest, SlowLoadsSpaceOutTheNextOne) {
    struct Case {
        int loadMs;
        bool paused;
    };
    // Traced: 300 - 66 = 234 ms before the hand-over plus 66 ms of frames gives a 300 ms load,
    // which is followed by a pause. 134 + 66 = 200 ms is not, so the limit lies between the two
    // cases.
    for (const Case c : {Case{300, true}, Case{200, false}}) {
        ImageLoader::resetForTesting();
        // Set again after the reset so that the loader stays the scripted one. This factory does
        // not raise loadersMade.
        ImageLoader::setContentLoaderFactory([this] { return loader; });
        loader->loads.clear();
        auto a = imageView(50, 50), b = imageView(50, 50);
        a->load("file:///a.png", true);
        b->load("file:///b.png", true);
        // The duration runs from the start to two frames after the hand-over
        // (two frames at 30 per second are 66 ms).
        advance(c.loadMs - 66);
        completeAndContinue();
        EXPECT_EQ(ImageLoader::isLoadDelayed(), c.paused) << c.loadMs;
        if (c.paused) {
            EXPECT_EQ(loader->loads.size(), 1u);
            // 150 ms into the pause nothing has started; at 150 + 60 = 210 ms the second load has.
            // The pause ends somewhere between these two points.
            advance(150);
            EXPECT_EQ(loader->loads.size(), 1u);
            advance(60);
        }
        EXPECT_EQ(loader->loads.size(), 2u) << c.loadMs;
    }
}

TEST_F(ImageLoaderTest, CancelledLoadInFlightIsReleasedWithoutThePause) {
    auto a = imageView(50, 50), b = imageView(50, 50);
    a->load("file:///a.png", true);
    b->load("file:///b.png", true);
    // The load of a is already running and cannot be taken out of the queue; its entry loses its
    // view instead, so head() is null while the length stays 2.
    ImageLoader::cancel(*a);
    EXPECT_EQ(ImageLoader::queueLength(), 2u);  // an empty entry holds the head's place
    EXPECT_EQ(ImageLoader::head(), nullptr);
    auto picture = bitmapOf(20, 20);
    // Kept separately so the pixel data can still be examined after the loader has dealt with the
    // bitmap.
    auto pixels = picture->bitmapData();
    loader->complete(picture);
    // No view takes the picture of a cancelled load, so its pixels are disposed instead of staying
    // in memory.
    EXPECT_TRUE(pixels->disposed());
    EXPECT_FALSE(a->image());
    EXPECT_EQ(loader->loads.back(), "file:///b.png");  // at once, no two frames
}

TEST_F(ImageLoaderTest, ViewQueuedTwiceLoadsTwiceAndCancelWithdrawsTheLatest) {
    auto a = imageView(50, 50), b = imageView(50, 50);
    b->load("file:///b.png", true);
    a->load("file:///a.png", true);
    // Queues the view directly, which adds a second entry for it: the queue is b, a, a.
    ImageLoader::load(*a);
    EXPECT_EQ(ImageLoader::queueLength(), 3u);
    // Removes one entry of a, leaving b, a. The two completions below therefore end at 2 loads
    // with an empty queue.
    ImageLoader::cancel(*a);
    completeAndContinue();
    EXPECT_EQ(loader->loads.back(), "file:///a.png");
    completeAndContinue();
    EXPECT_EQ(loader->loads.size(), 2u);
    EXPECT_EQ(ImageLoader::queueLength(), 0u);

    // The view still has its address, so both entries load the same file again: 2 + 2 = 4 loads.
    ImageLoader::load(*a, true);
    ImageLoader::load(*a, true);
    completeAndContinue();
    completeAndContinue();
    EXPECT_EQ(loader->loads.size(), 4u);
}

TEST_F(ImageLoaderTest, WrongShapeFallsBackToTheDefaultPicture) {
    struct Case {
        int w, h;
        bool replaced;
    };
    // 150x100 has a ratio of 1.5 and is replaced; 108x100 has 1.08 and is close enough to be kept.
    for (const Case c : {Case{150, 100, true}, Case{108, 100, false}}) {
        loader->loads.clear();
        auto v = imageView(50, 50);
        v->defaultUrl = "app:stock/default.jpg";
        v->load("file:///photo.jpg", true);
        loader->complete(c.w, c.h);
        if (c.replaced) {
            // The default is requested inside the same complete() call, within the same queue
            // entry. The view shows nothing until that second load ends.
            EXPECT_EQ(loader->loads.back(), "app:stock/default.jpg");
            EXPECT_FALSE(v->image());
            loader->complete(120, 100);  // the default itself is not checked
        }
        frames(2);
        ASSERT_TRUE(v->image()) << c.w;
        EXPECT_EQ(v->image()->width(), c.replaced ? 120 : c.w);
        // The second pass depends on this: the loop clears only the recorded addresses and does
        // not reset the queue.
        EXPECT_FALSE(ImageLoader::isWorking());
    }
}

TEST_F(ImageLoaderTest, ResizerGetsTheViewSizeAndItsAnswerDecidesTheFile) {
    auto resizer = std::make_shared<FakeResizer>();
    ImageLoader::setResizer(resizer);
    auto fill = imageView(80, 60, ImageLayout::SCALE_MODE_ASPECT_FILL);
    fill->setResizingEnabled(true);
    fill->load("file:///big.jpg", true);
    // The request goes out inside load() and carries the layout's size. Until the answer comes,
    // the content loader is not asked for anything.
    ASSERT_EQ(resizer->requests.size(), 1u);
    EXPECT_EQ(resizer->requests[0].width, 80);
    EXPECT_EQ(resizer->requests[0].height, 60);
    EXPECT_EQ(resizer->requests[0].quality, 90);
    // The flag follows the layout's scale mode: false for aspect fill here, true for the aspect
    // fit that imageView() uses by default further down.
    EXPECT_FALSE(resizer->requests[0].fit);
    EXPECT_TRUE(loader->loads.empty());
    // The fake answers with the address of its latest request, and the load of the resized file
    // starts inside this call.
    resizer->answer(true, "file:///cache/resized_images/80x60_fill_big.jpg");
    EXPECT_EQ(loader->loads.back(), "file:///cache/resized_images/80x60_fill_big.jpg");
    completeAndContinue();

    auto fit = imageView(80, 60);
    fit->setResizingEnabled(true);
    fit->load("file:///other.jpg", true);
    EXPECT_TRUE(resizer->requests.back().fit);
    resizer->answer(false);  // a failed resize loads the file itself
    EXPECT_EQ(loader->loads.back(), "file:///other.jpg");
    completeAndContinue();

    auto plain = imageView(80, 60);  // resizing not enabled
    plain->load("file:///plain.jpg", true);
    // Still the two earlier requests: a view without resizing goes straight to the content loader
    // even though a resizer is set.
    EXPECT_EQ(resizer->requests.size(), 2u);
    EXPECT_EQ(loader->loads.back(), "file:///plain.jpg");
}

TEST_F(ImageLoaderTest, DefaultEqualToTheAddressSkipsTheShapeCheckButMayResize) {
    auto resizer = std::make_shared<FakeResizer>();
    ImageLoader::setResizer(resizer);
    auto v = imageView(80, 60);
    v->setResizingEnabled(true);
    v->defaultUrl = "file:///same.jpg";
    v->load("file:///same.jpg", true);
    ASSERT_EQ(resizer->requests.size(), 1u);
    resizer->answer(true, "file:///small.jpg");
    // A ratio of 3, which would be replaced if the shape were checked. The single recorded load
    // below shows that no default was fetched afterwards.
    loader->complete(300, 100);  // far from the default ratio: kept anyway
    frames(2);
    ASSERT_TRUE(v->image());
    EXPECT_EQ(loader->loads, (std::vector<std::string>{"file:///small.jpg"}));

    // A different default: the address itself is loaded without resizing.
    auto w = imageView(80, 60);
    w->setResizingEnabled(true);
    w->defaultUrl = "file:///default.jpg";
    w->load("file:///photo.jpg", true);
    // The count stays at 1, so no request was made for w although its resizing is enabled.
    EXPECT_EQ(resizer->requests.size(), 1u);
    EXPECT_EQ(loader->loads.back(), "file:///photo.jpg");
}

TEST_F(ImageLoaderTest, ResizingWithoutAResizerLoadsThePictureUnresized) {
    auto v = imageView(80, 60);
    v->setResizingEnabled(true);
    // Needs a state with no resizer set. One left over from another test would be asked first, and
    // the file would not be requested at once.
    v->load("file:///big.jpg", true);
    EXPECT_EQ(loader->loads, (std::vector<std::string>{"file:///big.jpg"}));
}

TEST_F(ImageLoaderTest, ResizeThatNeverAnswersTimesOutAndLateAnswersAreIgnored) {
    auto resizer = std::make_shared<FakeResizer>();
    ImageLoader::setResizer(resizer);
    auto v = imageView(80, 60);
    v->setResizingEnabled(true);
    v->load("file:///big.jpg", true);
    // Stops 100 ms short of the timeout; the next step of 200 ms goes 100 ms past it, and the
    // unresized file is then requested.
    advance(ImageLoader::RESIZE_TIMEOUT_MS - 100);
    EXPECT_TRUE(loader->loads.empty());
    advance(200);
    EXPECT_EQ(loader->loads, (std::vector<std::string>{"file:///big.jpg"}));
    // The original file is loading by now. Acting on this answer would start a second load for the
    // same view.
    resizer->answer(true, "file:///late.jpg");
    EXPECT_EQ(loader->loads.size(), 1u);
    completeAndContinue();
    EXPECT_TRUE(v->image());
}

TEST_F(ImageLoaderTest, CancelledHeadDuringResizeContinuesWithTheNextView) {
    auto resizer = std::make_shared<FakeResizer>();
    ImageLoader::setResizer(resizer);
    auto a = imageView(80, 60), b = imageView(80, 60);
    a->setResizingEnabled(true);
    a->load("file:///a.jpg", true);
    b->load("file:///b.jpg", true);
    // Withdraws a while its resize is pending; nothing has reached the content loader yet.
    a->setImage(nullptr);  // e.g. the row got another item
    // The answer for the withdrawn view is dropped and b starts inside this call. b has no
    // resizing enabled, so it is requested directly.
    resizer->answer(true, "file:///a_small.jpg");
    EXPECT_EQ(loader->loads, (std::vector<std::string>{"file:///b.jpg"}));
}

TEST_F(ImageLoaderTest, FailuresAndAnimationFilesEndInTheErrorGraphic) {
    auto failing = imageView(100, 100), movie = imageView(100, 100), next = imageView(100, 100);
    int errors = 0;
    for (auto& v : {failing, movie})
        v->imageLoadError().connect([&](ImageView* view) {
            ++errors;
            EXPECT_TRUE(view->hasErrorContent());
        });
    failing->load("file:///broken.png", true);
    // The upper-case extension checks that animation files are recognised regardless of case.
    movie->load("file:///intro.SWF", true);
    next->load("file:///next.png", true);
    // One call carries the queue over two views: failing gets its error, movie is rejected without
    // a load, and next starts, all without a frame passing.
    loader->fail();
    // The animation file is never loaded; the queue goes on with the next view.
    EXPECT_EQ(loader->loads, (std::vector<std::string>{"file:///broken.png", "file:///next.png"}));
    EXPECT_EQ(errors, 2);
    EXPECT_TRUE(failing->hasErrorContent());
    EXPECT_TRUE(movie->hasErrorContent());
    // The error graphic is itself the view's image, so a non-null image() does not prove that a
    // load succeeded.
    ASSERT_TRUE(failing->image());
    EXPECT_DOUBLE_EQ(failing->image()->width(), 100);
}

TEST_F(ImageLoaderTest, UnreadablePixelsCountAsInputOutputError) {
    auto v = imageView(100, 100);
    v->load("file:///a.png", true);
    auto picture = bitmapOf(10, 10);
    // The loader reports success here, through onComplete and not onIOError; the disposed pixel
    // data alone must lead to the error content.
    picture->bitmapData()->dispose();
    loader->complete(picture);
    EXPECT_TRUE(v->hasErrorContent());
}

TEST_F(ImageLoaderTest, SettingImageWithdrawsTheRunningLoadSoARecycledRowKeepsItsPicture) {
    auto row = imageView(50, 50);
    row->load("file:///previous-item.jpg", true);
    auto current = bitmapOf(30, 30);
    row->setImage(current);  // the row now shows its new item's cached picture
    // The withdrawn load still finishes with a picture of another size. If it were applied, it
    // would overwrite the image of the new item.
    loader->complete(40, 40);
    frames(2);
    EXPECT_EQ(row->image(), current);
    EXPECT_EQ(row->localUrl(), "");
}

TEST_F(ImageLoaderTest, QueueWaitingOnAnOldRootNeverStalls) {
    startEngine();
    engine().lockForUIExpensiveOperation(this);
    auto v = imageView(50, 50);
    v->load("file:///a.png", true);
    EXPECT_TRUE(ImageLoader::isLoadPending());
    // A software reset gives the engine a new root (and a new signal) while
    // the loader waits on the old one.
    auto newRoot = std::make_shared<platform::Sprite>();
    stage->addChild(newRoot);
    // The lock is not released in this test. A loader that waited for the old root's signal alone
    // would hold the queue for good.
    engine().changeAppRoot(newRoot);
    EXPECT_FALSE(engine().isRunningExpensiveOps());
    frames(1);
    EXPECT_EQ(loader->loads, (std::vector<std::string>{"file:///a.png"}));
}

TEST_F(ImageLoaderTest, DisposedViewIsWithdrawn) {
    auto a = imageView(50, 50), b = imageView(50, 50);
    a->load("file:///a.png", true);
    b->load("file:///b.png", true);
    // b is still waiting behind a, so after a completes there is nothing left to load.
    b->dispose();
    completeAndContinue();
    EXPECT_EQ(loader->loads.size(), 1u);
    EXPECT_FALSE(ImageLoader::isWorking());
}

// --- sources -----------------------------------------------------------------

class TestSource : public ImageSource {
public:
    using ImageSource::ImageSource;
    void give(const std::string& url) { assignUrl(url); }
    void fail() { assignErrorContent(); }
    // One entry per call of the hook below, so tests can check both the values and how often
    // interest changed.
    std::vector<bool> interest;

protected:
    void updateAfterInterestChange(bool hasInterest) override { interest.push_back(hasInterest); }
};

TEST_F(ImageLoaderTest, SourceTellsTheLastRegisteredViewFirstAndEveryViewAgainOnANewAddress) {
    auto source = std::make_shared<TestSource>();
    auto a = imageView(50, 50), b = imageView(50, 50), c = imageView(50, 50);
    a->loadSource(source, true);
    b->loadSource(source, true);
    c->loadSource(source, true);
    // Three registrations give one entry: the hook reports the change from no views to some, not
    // each view.
    EXPECT_EQ(source->interest, (std::vector<bool>{true}));
    EXPECT_TRUE(loader->loads.empty());
    source->give("file:///one.jpg");
    // Views are told in reverse order of registration, so c is queued first and its load starts.
    EXPECT_EQ(ImageLoader::head(), c);
    source->give("file:///two.jpg");  // queued again, even where it was queued already
    // Three entries from the first address plus three from the second; the earlier ones are not
    // merged or removed.
    EXPECT_EQ(ImageLoader::queueLength(), 6u);
    EXPECT_EQ(a->localUrl(), "file:///two.jpg");

    // The three ways for a view to leave a source: a load of its own, a direct image, and
    // disposal. Together they add a single false to the record.
    a->load("file:///own.jpg", true);  // leaving the source
    b->setImage(nullptr);
    c->dispose();
    EXPECT_EQ(source->interest, (std::vector<bool>{true, false}));
}

TEST_F(ImageLoaderTest, SourceErrorsAndTheSharedErrorSource) {
    auto source = std::make_shared<TestSource>();
    auto a = imageView(50, 50), b = imageView(50, 50);
    a->loadSource(source);
    // The error reaches the registered view directly, without passing through the content loader.
    source->fail();
    EXPECT_TRUE(a->hasErrorContent());
    b->loadSource(ImageSource::ErrorSource());
    EXPECT_TRUE(b->hasErrorContent());
    EXPECT_TRUE(loader->loads.empty());
}

TEST_F(ImageLoaderTest, SourceCropRatioCropsEveryPicture) {
    auto source = std::make_shared<TestSource>("file:///wide.jpg");
    source->setCropRatio(1);
    auto v = imageView(50, 50);
    v->loadSource(source);
    // With ratio 1 the shorter side decides: 300x200 is cut to 200x200.
    loader->complete(bitmapOf(300, 200));
    ASSERT_TRUE(v->image());
    EXPECT_DOUBLE_EQ(v->image()->width(), 200);
    EXPECT_DOUBLE_EQ(v->image()->height(), 200);
}

TEST_F(ImageLoaderTest, ErrorGraphicIsAGreySquareUnlessAClassIsSet) {
    auto square = ImageSource::getErrorContentGraphic();
    ASSERT_TRUE(square);
    EXPECT_DOUBLE_EQ(square->width(), 100);
    EXPECT_DOUBLE_EQ(square->height(), 100);
    // Starts fully transparent, so the opaque grey read below must come from the drawn graphic.
    platform::BitmapData pixels(100, 100, true, 0);
    pixels.draw(*square);
    EXPECT_EQ(pixels.getPixel32(50, 50), 0xFF666666u);
    EXPECT_NE(ImageSource::getErrorContentGraphic(), square);  // a new one each time

    // spriteOf() fills with green, so the red pixel below can come only from the tint. The setting
    // is shared by all sources and is put back by ImageTest::SetUp for the next test.
    ImageSource::setErrorContentGraphic([] { return spriteOf(20, 10); }, 0xFF0000);
    auto custom = ImageSource::getErrorContentGraphic();
    EXPECT_DOUBLE_EQ(custom->width(), 20);
    platform::BitmapData red(20, 10, true, 0);
    // The colour transform is handed over explicitly so that the tint becomes part of the drawn
    // pixels.
    red.draw(*custom, std::nullopt, custom->colorTransform());
    EXPECT_EQ(red.getPixel32(5, 5), 0xFFFF0000u);
}

}  // namespace

// --- the default loader of picture files ----------------------------------------

#include "platform/display/ImageCodec.h"
#include "support/ScopedTempFolder.h"

namespace {

// Runs the same view toolkit with real files. The inherited scripted loader still exists but is
// not used by these tests.
class ImageFileLoaderTest : public ImageTest {
protected:
    // The base must run first: it installs the scripted factory, which would otherwise replace the
    // setting made here.
    void SetUp() override {
        ImageTest::SetUp();
        ui::view::ImageLoader::setContentLoaderFactory(nullptr);  // the pooled file loader
        ui::view::ImageWorkQueue::setInline(true);
    }
    void TearDown() override {
        // The inline mode is static and would carry over into later tests if it were left on.
        ui::view::ImageWorkQueue::setInline(false);
        ImageTest::TearDown();
    }
    // Turns the loop until every picture job is handed back.
    void settle() {
        // Limited to 20 turns, so a job that is never handed back leads to failed expectations
        // instead of an endless loop. The two frames afterwards let the queue move on to its next
        // view.
        for (int i = 0; i < 20 && ui::view::ImageWorkQueue::pending() > 0; ++i) platform::FrameLoop::main().turn(false);
        frames(2);
    }
    test_support::ScopedTempFolder folder{"uimedia-images"};
};

TEST_F(ImageFileLoaderTest, DecodesPngAndJpegByTheirSignatureOnly) {
    platform::BitmapData pixels(64, 48, false, 0xFF2080C0);
    const auto png = (folder / "picture.png").string();
    // JPEG data under a .png name: decoding succeeds only if the content is examined and not the
    // extension.
    const auto jpeg = (folder / "photo-with-wrong-name.png").string();
    ASSERT_TRUE(platform::ImageCodec::writePNG(pixels, png));
    ASSERT_TRUE(platform::ImageCodec::writeJPEG(pixels, jpeg, 90));
    // The reverse case: a .jpg name whose content starts with a GIF signature, which must end in
    // the error graphic.
    const auto garbage = folder.write("not-a-picture.jpg", "GIF89a....").string();
    const auto movie = folder.write("intro.swf", "FWS....").string();

    auto a = imageView(64, 48), b = imageView(64, 48), c = imageView(64, 48), d = imageView(64, 48),
         e = imageView(64, 48);
    a->load("file://" + png, true);
    b->load(jpeg, true);  // a plain absolute path works too
    c->load("file://" + garbage, true);
    d->load("file://" + movie, true);
    e->load("http://127.0.0.1:1/remote.png", true);  // only local files are loaded here
    // One call is not enough, since the next job may be queued only after the closing frames, when
    // pending() has already been 0. Ten rounds leave room for the five views.
    for (int i = 0; i < 10; ++i) settle();
    ASSERT_TRUE(a->image());
    // Checked along with image(), because a failed view also has an image, namely the error
    // graphic.
    EXPECT_FALSE(a->hasErrorContent());
    EXPECT_DOUBLE_EQ(a->image()->width(), 64);
    ASSERT_TRUE(b->image());
    EXPECT_FALSE(b->hasErrorContent());
    EXPECT_TRUE(c->hasErrorContent());
    EXPECT_TRUE(d->hasErrorContent());
    EXPECT_TRUE(e->hasErrorContent());
    EXPECT_FALSE(ui::view::ImageLoader::isWorking());
}

}  // namespace

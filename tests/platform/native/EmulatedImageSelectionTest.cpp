/*
 * Tests the emulated "ImageSelection" context as a user and an application meet it: a grid of
 * thumbnails drawn in the stage's overlay. Input goes in two ways, as named calls on the context
 * and as pointer events on the stage at computed cell positions. Results come back as statuses in
 * the log, as return values of calls, or as bitmaps in the display tree. A view has to be created
 * before an album is displayed, and thumbnails are drawn only as frames are pumped, so tests that
 * look for pictures wait with pumpUntil.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "NativeTestSupport.h"
#include "platform/display/Bitmap.h"
#include "platform/display/ImageCodec.h"
#include "platform/display/Stage.h"
#include "platform/native/emulation/EmulatedDeviceRuntime.h"
#include "support/ScopedTempFolder.h"

using namespace platform;
using native_test::pumpUntil;
using native_test::StatusLog;
namespace fs = std::filesystem;

namespace {

constexpr const char* SELECTED = "ImageSelection.ImageSelected";
constexpr const char* DESELECTED = "ImageSelection.ImageDeselected";

// A failed write ends only this helper, since ASSERT_TRUE returns from the function it stands in;
// the test itself runs on with the failure recorded.
void photo(const fs::path& p, uint32_t colour) {
    fs::create_directories(p.parent_path());
    BitmapData b(320, 240, false, colour);
    ASSERT_TRUE(ImageCodec::writeJPEG(b, p.string(), 90));
}

// Every bitmap below `o` that shows a picture.
size_t picturesUnder(const DisplayObject& o) {
    // Walks the display tree depth first. A Bitmap without data adds 0, so a placeholder whose
    // thumbnail has not arrived is not counted, and the tests can wait for an exact number.
    size_t n = 0;
    if (auto* b = dynamic_cast<const Bitmap*>(&o)) n += b->bitmapData() ? 1 : 0;
    if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&o))
        for (int i = 0; i < c->numChildren(); ++i) n += picturesUnder(*c->getChildAt(i));
    return n;
}

// A phone's grid of 3 per row, 86 px thumbnails 10 px apart, 10 px margin,
// over a 300 x 600 area at the stage's top left.
class EmulatedGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        photo(tmp / "photos" / "Holiday" / "a.jpg", 0xFFCC2020);
        photo(tmp / "photos" / "Holiday" / "b.jpg", 0xFF20CC20);
        photo(tmp / "photos" / "Holiday" / "c.jpg", 0xFF2020CC);
        photo(tmp / "photos" / "Family" / "d.jpg", 0xFFCCCC20);
        EmulatedDeviceOptions o;
        o.photoFolder = (tmp / "photos").string();
        rt = std::make_shared<EmulatedDeviceRuntime>(o);
        rt->setStage(stage);
        grid = rt->createContext("id", "ImageSelection");
        log = std::make_unique<StatusLog>(*grid);
    }
    // Runs before the members are destroyed, so the grid is disposed while its stage, runtime and
    // log still exist.
    void TearDown() override { grid->dispose(); }

    // The mode is fixed when the view is made, so a test that wants another one calls disposeView
    // and then this again. Modes 0, 1 and 2 are used below.
    void createView(int mode = 0) {
        call("createView", {Value::object({{"x", 0}, {"y", 0}, {"width", 300}, {"height", 600}, {"margin", 10},
                                           {"imagesPerRow", 3}, {"imagesSpacing", 10}, {"thumbSize", 86},
                                           {"selectionMode", mode}}),
                            Value(true)});
    }
    Value call(const std::string& fn, const NativeArgs& args = {}) { return grid->call(fn, args); }
    // Looked up anew on each call because disposeView takes the object out of the overlay; the
    // result is then null.
    DisplayObjectPtr root() const { return stage->overlay().getChildByName("nativeImageSelection"); }
    // One step is 96 px, an 86 px thumbnail plus the 10 px gap. Cell 4 is column 1, row 1, so its
    // corner is at (106, 106).
    double cellX(int i) const { return 10 + (i % 3) * 96; }
    double cellY(int i) const { return 10 + (i / 3) * 96; }
    void tap(double x, double y) {
        stage->pointerDown(x, y);
        stage->pointerUp(x, y);
    }
    // Hits the mark in the thumbnail's top right corner: 78 of 86 px across and 8 down, so mark 1
    // is tapped at (184, 18).
    void tapMark(int i) { tap(cellX(i) + 78, cellY(i) + 8); }
    // Hits the lower left part of the picture, well away from the mark, so the tap counts as one
    // on the photo.
    void tapPhoto(int i) { tap(cellX(i) + 20, cellY(i) + 60); }
    const native_test::Status* wait(const std::string& level) { return log->waitFor({level}); }
    std::string url(const std::string& rel) const { return (tmp / "photos" / rel).string(); }

    test_support::ScopedTempFolder tmp{"emulated-grid"};
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(400, 800);
    std::shared_ptr<EmulatedDeviceRuntime> rt;
    std::shared_ptr<NativeContext> grid;
    std::unique_ptr<StatusLog> log;
};

}  // namespace

TEST_F(EmulatedGridTest, DrawsTheDeviceAlbumsThumbnailsInItsFrameWhileVisible) {
    createView();
    call("displayDeviceAlbum", {Value("Holiday")});
    ASSERT_TRUE(root());
    // Thumbnails arrive over several frames, so the test pumps until all three Holiday photos
    // show.
    EXPECT_TRUE(pumpUntil([&] { return picturesUnder(*root()) == 3; }));
    call("setVisibility", {Value(false)});
    // Hiding keeps the view in the overlay, ready to be shown again; only disposeView removes it.
    EXPECT_FALSE(root()->visible());
    call("setVisibility", {Value(true)});
    EXPECT_TRUE(root()->visible());
    call("disposeView");
    EXPECT_FALSE(root());
}

TEST_F(EmulatedGridTest, OneMarkPerPhotoAcrossTheAllPhotosAlbumAndItsOwn) {
    createView();
    call("displayDeviceAlbum", {Value("Holiday")});
    tapMark(1);
    auto* marked = wait(SELECTED);
    ASSERT_TRUE(marked);
    EXPECT_EQ(marked->data.get("nativeUrl").asText(), url("Holiday/b.jpg"));
    EXPECT_EQ(marked->data.get("album").asText(), "Holiday");
    EXPECT_EQ(marked->data.get("index").toInt(), 1);

    // In the all-photos album (Family/d first, then Holiday/a..c) the same
    // photo shows marked, filed under the album it was marked in.
    call("displayDeviceAlbum", {Value("")});
    EXPECT_TRUE(wait("ImageSelection.SelectionsSyncRequested"));
    auto others = call("getSelectionsFromOtherAlbums");
    ASSERT_EQ(others.get("Holiday").size(), 1u);
    EXPECT_EQ(others.get("Holiday").at(0).asText(), url("Holiday/b.jpg"));
    // The same photo sits at index 1 in Holiday and at index 2 here, after d and a. The mark
    // therefore belongs to the photo and not to its position.
    EXPECT_TRUE(call("isImageSelected", {Value(2)}).toBoolean());
    auto shown = Value::parseJson(call("getImageAt", {Value(2)}).asText());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->get("album").asText(), "Holiday");
    EXPECT_TRUE(shown->get("isSelected").toBoolean());
    // The library holds four photos, so index 9 is out of range and gives null instead of JSON
    // text.
    EXPECT_TRUE(call("getImageAt", {Value(9)}).isNullish());

    // A tap on a marked photo takes the mark away, and the status names Holiday, the album it was
    // marked in, although the all-photos album is on display.
    tapMark(2);
    auto* unmarked = wait(DESELECTED);
    ASSERT_TRUE(unmarked);
    EXPECT_EQ(unmarked->data.get("album").asText(), "Holiday");
    EXPECT_FALSE(call("isImageSelected", {Value(2)}).toBoolean());
}

TEST_F(EmulatedGridTest, APhotoTapAsksForThePreviewOrPicksInSingleImageMode) {
    createView();
    call("displayDeviceAlbum", {Value("Holiday")});
    tapPhoto(2);
    auto* preview = wait("ImageSelection.ImagePreviewRequested");
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->data.get("index").toInt(), 2);
    // Checked before the second half, which does log a selection: in mode 0 a tap on the picture
    // asks for a preview and marks nothing.
    EXPECT_FALSE(log->has(SELECTED));

    call("disposeView");
    createView(1);
    call("displayDeviceAlbum", {Value("Family")});
    tapPhoto(0);
    auto* picked = wait(SELECTED);
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->data.get("nativeUrl").asText(), url("Family/d.jpg"));
}

TEST_F(EmulatedGridTest, DraggingScrollsWithoutTapping) {
    // Numbers from 100 to 129 all have three digits, so order by name equals order by number.
    // Thirty photos fill 10 rows, about 970 px in a 600 px frame, which leaves some 370 px to
    // scroll.
    for (int i = 0; i < 30; ++i) photo(tmp / "photos" / "Many" / ("p" + std::to_string(100 + i) + ".jpg"), 0xFF808080);
    createView();
    call("displayDeviceAlbum", {Value("Many")});
    stage->pointerDown(100, 400);
    stage->pointerMove(100, 300);
    stage->pointerMove(100, 200);
    stage->pointerUp(100, 200);
    auto* content = dynamic_cast<DisplayObjectContainer*>(root().get())->getChildAt(0).get();
    // The pointer moves from y = 400 to 200, so the content shifts by -200, short of the end and
    // thus not cut off.
    EXPECT_DOUBLE_EQ(content->y(), -200);
    // The result is ignored on purpose: pumping gives a late tap status the chance to arrive
    // before the checks that none did.
    pumpUntil([&] { return log->all.size() > 0; }, 200);
    EXPECT_FALSE(log->has("ImageSelection.ImagePreviewRequested"));
    EXPECT_FALSE(log->has(SELECTED));
}

TEST_F(EmulatedGridTest, PreventedMarksAndSelectAllWithALimit) {
    createView();
    call("displayDeviceAlbum", {Value("Holiday")});
    call("setSelectionAllowed", {Value(false)});
    tapMark(0);
    EXPECT_TRUE(wait("ImageSelection.ImageSelectionPrevented"));
    call("setSelectionAllowed", {Value(true)});
    // The limit of 2 takes the first two photos, a and b. It counts as done although c stays
    // unmarked.
    call("selectAllImages", {Value(2)});
    auto* all = wait("ImageSelection.AllImagesSelected");
    ASSERT_TRUE(all);
    EXPECT_TRUE(all->data.get("isDone").toBoolean());
    auto fresh = call("getNewSelectedImages");
    ASSERT_EQ(fresh.size(), 2u);
    EXPECT_EQ(fresh.at(1).get("nativeUrl").asText(), url("Holiday/b.jpg"));
    // Reading the new selections empties the list, so a second read gives 0 while the photos
    // remain marked.
    EXPECT_EQ(call("getNewSelectedImages").size(), 0u);
    EXPECT_FALSE(call("isImageSelected", {Value(2)}).toBoolean());
    call("deselectAllImages", {Value(true)});
    EXPECT_FALSE(call("isImageSelected", {Value(0)}).toBoolean());
}

TEST_F(EmulatedGridTest, CommitsByMode) {
    struct Case {
        int mode;
        bool keptAfterCommit;
    };
    // In mode 0 a commit keeps the mark; the next toggle removes it, and dropping that uncommitted
    // change brings it back. In mode 2 the commit clears the mark; the next toggle sets it, and
    // dropping the change clears it again. So both checks expect the same value.
    for (Case c : {Case{0, true}, Case{2, false}}) {
        SCOPED_TRACE(c.mode);
        call("disposeView");
        createView(c.mode);
        call("displayDeviceAlbum", {Value("Family")});
        call("toggleImageAt", {Value(0)});
        EXPECT_TRUE(call("isImageSelected", {Value(0)}).toBoolean());
        call("commitSelections");
        EXPECT_EQ(call("isImageSelected", {Value(0)}).toBoolean(), c.keptAfterCommit);
        call("toggleImageAt", {Value(0)});
        call("clearUncommittedSelections");
        EXPECT_EQ(call("isImageSelected", {Value(0)}).toBoolean(), c.keptAfterCommit);
        // The removal has to be committed too, so that a mark committed in mode 0 cannot carry
        // over into the mode 2 case.
        call("deselectAllImages", {Value(false)});
        call("commitSelections");
    }
}

TEST_F(EmulatedGridTest, OnlineAlbumsAskForMissingInfoAndThumbnails) {
    createView();
    // Position 0 has an id but no thumbnail, and position 1 has nothing at all, so one asks for a
    // thumbnail and the other for its info.
    auto images = Value::array({Value::object({{"id", "a"}, {"thumbUrl", Value::null()}, {"orientation", 0}}), Value::null()});
    call("displayOnlineAlbum", {Value("fb_1"), images});
    auto* thumb = wait("ImageSelection.ImageThumbRequested");
    ASSERT_TRUE(thumb);
    EXPECT_EQ(thumb->data.get("id").asText(), "a");
    EXPECT_EQ(thumb->data.get("album").asText(), "fb_1");
    EXPECT_TRUE(pumpUntil([&] { return log->has("ImageSelection.ImageInfoRequested"); }));
    EXPECT_EQ(log->last("ImageSelection.ImageInfoRequested")->data.get("index").toInt(), 1);

    call("setImageThumbnail", {Value("a"), Value("fb_1"), Value(url("Holiday/a.jpg"))});
    EXPECT_TRUE(pumpUntil([&] { return picturesUnder(*root()) == 1; }));

    // Select-all goes on while a position has no info; the info marks it.
    call("selectAllImages", {Value(0)});
    auto* all = wait("ImageSelection.AllImagesSelected");
    ASSERT_TRUE(all);
    // Only position 0 can be marked so far. The request stays open, which is why the info for
    // position 1 marks it on arrival, until cancelSelectAll ends it.
    EXPECT_FALSE(all->data.get("isDone").toBoolean());
    call("updateImageAt", {Value(1), Value::object({{"id", "b"}, {"thumbUrl", url("Holiday/b.jpg")}})});
    EXPECT_TRUE(call("isImageSelected", {Value(1)}).toBoolean());
    call("cancelSelectAll");

    // Marked images stay in the selections view; a change from the
    // application unmarks them.
    call("showSelectedImages");
    auto shown = Value::parseJson(call("getImageAt", {Value(1)}).asText());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->get("id").asText(), "b");
    call("deselectImages", {Value::object({{"onlineImages", Value::object({{"fb_1", Value::array({Value("a")})}})},
                                           {"devicePhotos", Value::array()}})});
    // With a unmarked, the selections view closes the gap: b moves from index 1 to 0 and index 1
    // is empty.
    EXPECT_EQ(Value::parseJson(call("getImageAt", {Value(0)}).asText())->get("id").asText(), "b");
    EXPECT_TRUE(call("getImageAt", {Value(1)}).isNullish());
}

// A phone's library knows every photo's size: the photos handed to the
// application (ticked, selected all, or read by position) carry their upright
// size before their thumbnails were ever drawn, which the designers' layouts
// need (a photo of size 0 cannot be placed).
TEST_F(EmulatedGridTest, PhotosHandedOverCarryTheirUprightSizeBeforeTheirThumbnailsAreDrawn) {
    const fs::path album = tmp / "photos" / "Sizes";
    fs::create_directories(album);
    // The prefixes a, b and c fix the order by name, so position i in the album matches
    // expected[i].
    ASSERT_TRUE(ImageCodec::writeJPEG(BitmapData(640, 480, false, 0xFF336699), (album / "a-wide.jpg").string(), 90));
    ASSERT_TRUE(ImageCodec::writePNG(BitmapData(200, 300, false, 0xFF996633), (album / "b-tall.png").string()));
    {
        // A camera's JPEG stored 640 x 480 with an EXIF block saying it shows turned a quarter (orientation 6).
        auto bytes = ImageCodec::encodeJPEG(BitmapData(640, 480, false, 0xFF669933), 90);
        // The block is 36 bytes; its length field 00 22 is 34, as it leaves out the two marker
        // bytes. Orientation 6 swaps the sides, so 640 x 480 must be reported as 480 x 640.
        const uint8_t exif[] = {0xFF, 0xE1, 0x00, 0x22, 'E', 'x', 'i', 'f', 0, 0,  'I', 'I', 0x2A, 0, 8, 0, 0, 0,
                                1,    0,    0x12, 0x01, 3,   0,   1,   0,   0, 0, 6,   0,   0,    0, 0, 0, 0, 0};
        bytes.insert(bytes.begin() + 2, std::begin(exif), std::end(exif));
        std::ofstream(album / "c-turned.jpg", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                                       static_cast<std::streamsize>(bytes.size()));
    }
    struct Expected {
        const char* file;
        int width, height;
    };
    const Expected expected[] = {{"a-wide.jpg", 640, 480}, {"b-tall.png", 200, 300}, {"c-turned.jpg", 480, 640}};
    auto check = [&](const Value& data, const Expected& e) {
        SCOPED_TRACE(e.file);
        EXPECT_EQ(data.get("nativeUrl").asText(), url(std::string("Sizes/") + e.file));
        EXPECT_EQ(data.get("width").toInt(), e.width);
        EXPECT_EQ(data.get("height").toInt(), e.height);
    };
    // No frame runs between the calls: no thumbnail has arrived.
    createView();
    call("displayDeviceAlbum", {Value("Sizes")});
    for (int i = 0; i < 3; ++i) {
        auto shown = Value::parseJson(call("getImageAt", {Value(i)}).asText());
        ASSERT_TRUE(shown);
        check(*shown, expected[i]);
    }
    // Each way of handing photos over starts from a newly created view.
    call("disposeView");
    createView();
    call("displayDeviceAlbum", {Value("Sizes")});
    tapMark(2);
    auto* ticked = wait(SELECTED);
    ASSERT_TRUE(ticked);
    check(ticked->data, expected[2]);
    call("deselectAllImages", {Value(false)});

    call("disposeView");
    createView();
    call("displayDeviceAlbum", {Value("Sizes")});
    call("selectAllImages", {Value(0)});
    auto all = call("getNewSelectedImages");
    ASSERT_EQ(all.size(), 3u);
    // A limit of 0 means no limit: all three photos come back, in album order.
    for (size_t i = 0; i < 3; ++i) check(all.at(i), expected[i]);
}

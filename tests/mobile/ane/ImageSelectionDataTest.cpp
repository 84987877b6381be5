/*
 * Checks the selection records kept behind the image grid, without a native side or a view. A test
 * shows a device or online album, selects and deselects images described by plain values, and then
 * compares the album's three lists: images (known but not selected), selections (the current pass)
 * and totalSelections (committed). Showing another album moves unselected records into a pool,
 * from which they can come back as the same objects. Many expectations therefore compare pointers
 * and not contents. The last test drives that pool directly.
 */
#include <gtest/gtest.h>

#include "OnlineFakes.h"
#include "mobile/ane/ui/media/ImageSelectionData.h"

using namespace mobile::ane;
using namespace mobile::ane::ui;
using namespace mobile::ane::ui::media;
using ane_test::FakeAlbumSource;
using platform::Value;

namespace {

Value device(const std::string& url, const std::string& album, int index, bool selected = false) {
    return Value::object({{"nativeUrl", url}, {"album", album}, {"index", index}, {"isSelected", selected}});
}
Value online(const std::string& id, const std::string& album, bool selected = false) {
    // The index is 0 for every id, so a lookup that finds img1 or img2 through this value cannot
    // have relied on the position.
    return Value::object({{"id", id}, {"album", album}, {"index", 0}, {"isSelected", selected}});
}
// A null list and an empty list both give an empty vector. A test that must tell them apart has to
// look at the pointer itself.
std::vector<std::string> keys(const ImageListPtr& list) {
    std::vector<std::string> out;
    if (list)
        for (auto& r : *list) out.push_back(AlbumInfo::keyOf(r));
    return out;
}

class SelectionDataTest : public ::testing::Test {
protected:
    // Selects url in a device album (shown first).
    DevicePhotoPtr pick(const std::string& album, const std::string& url, int index) {
        // The album must have been shown on data before, because selectImage answers null for an
        // unknown album and the cast then yields null too.
        return data.selectImage(device(url, album, index), false).as<DevicePhoto>();
    }
    ImageSelectionData data;
};

}  // namespace

// Commits C, then A and B in a second pass on the same album. The adding and single modes append,
// giving C, A, B, while the multi-image run clears first and ends with A, B.
TEST_F(SelectionDataTest, CommitByMode) {
    struct Case {
        int mode;
        std::vector<std::string> committed;
    } cases[] = {{ImageSelectionData::MODE_MULTI_IMAGE, {"A", "B"}},
                 {ImageSelectionData::MODE_ADD_IMAGES, {"C", "A", "B"}},
                 {ImageSelectionData::MODE_SINGLE_IMAGE, {"C", "A", "B"}}};
    for (auto& c : cases) {
        ImageSelectionData d;
        d.setSelectionMode(c.mode);
        d.setDeviceAlbum("1");
        d.selectImage(device("C", "1", 0), false);
        d.commitSelections();
        // Leaving album 1 and coming back starts a new pass, so A and B are not simply added to
        // the pass that held C.
        d.setDeviceAlbum("2");
        d.setDeviceAlbum("1");
        // In this mode the current list of a reshown album is the committed list itself, so
        // clearing it is what removes C from the result.
        if (c.mode == ImageSelectionData::MODE_MULTI_IMAGE) d.clearUncommittedSelections();
        d.selectImage(device("A", "1", 1), false);
        d.selectImage(device("B", "1", 2), false);
        d.commitSelections();
        auto a = d.album("1", true);
        EXPECT_EQ(keys(a->totalSelections), c.committed) << c.mode;
        // After a commit the current list is null, not merely empty.
        EXPECT_FALSE(a->selections) << c.mode;
    }
}

TEST_F(SelectionDataTest, CommitKeepsTheCommittedListOfAnAlbumWithoutSelections) {
    data.setSelectionMode(ImageSelectionData::MODE_ADD_IMAGES);
    data.setDeviceAlbum("1");
    pick("1", "C", 0);
    data.commitSelections();
    auto committed = data.album("1", true)->totalSelections;
    data.setDeviceAlbum("2");
    pick("2", "X", 0);
    data.deselectImage(device("X", "2", 0));  // album 2 has an empty current list
    data.commitSelections();
    // This compares pointers: the commit made while album 2 is shown must leave album 1 with the
    // very same list object, not an equal copy.
    EXPECT_EQ(data.album("1", true)->totalSelections, committed);
    EXPECT_EQ(keys(data.album("2", true)->totalSelections), std::vector<std::string>{});
}

// No mode is set here, so the test depends on the mode a new ImageSelectionData starts in.
TEST_F(SelectionDataTest, MultiImageModeWorksOnTheCommittedList) {
    data.setDeviceAlbum("1");
    pick("1", "A", 0);
    pick("1", "B", 1);
    data.commitSelections();
    data.setDeviceAlbum("2");
    data.setDeviceAlbum("1");  // shown again without a current list
    auto a = data.album("1", true);
    // Both fields point at one list. That is why deselecting A below changes totalSelections at
    // once, without another commit.
    EXPECT_EQ(a->selections, a->totalSelections);
    EXPECT_EQ(data.getCurrentSelectionsCount(), 2);
    data.deselectImage(device("A", "1", 0));
    EXPECT_EQ(keys(a->totalSelections), std::vector<std::string>{"B"});
}

TEST_F(SelectionDataTest, NewDevicePhotoTakesOnlyItsFields) {
    data.setDeviceAlbum("1");
    auto p = data.selectImage(Value::object({{"nativeUrl", "u1"}, {"album", "1"}, {"index", 4},
                                              {"isSelected", true}, {"width", 640}, {"orientation", 6}}),
                              false)
                 .as<DevicePhoto>();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->nativeUrl, "u1");
    EXPECT_EQ(p->index, 4);
    EXPECT_EQ(p->width, 640);
    EXPECT_EQ(p->orientation, 6);
    EXPECT_FALSE(p->association);
    // Album "unknown album" was never shown, so there is nowhere to put the photo and the result
    // is null.
    EXPECT_FALSE(data.selectImage(device("u", "unknown album", 0), false));
}

TEST_F(SelectionDataTest, DeselectedPhotoReturnsByIndexAndKeepsItsRecord) {
    data.setDeviceAlbum("1");
    auto a = pick("1", "a", 1);
    auto c = pick("1", "c", 5);
    auto b = pick("1", "b", 3);
    c->association = AnyObject::text("the application's record");
    // The order of deselection is 5, 1, 3, yet the images list ends as 1, 3, 5: a returning photo
    // is inserted by its index, not appended.
    data.deselectImage(device("c", "1", 5));
    data.deselectImage(device("a", "1", 1));
    data.deselectImage(device("b", "1", 3));
    EXPECT_EQ(keys(data.currentAlbum()->images), (std::vector<std::string>{"a", "b", "c"}));
    auto again = pick("1", "c", 5);
    // Pointer equality matters here, since a fresh record with the same url would have lost the
    // association set above.
    EXPECT_EQ(again, c);
    EXPECT_EQ(*again->association.as<std::string>(), "the application's record");
    // Shown elsewhere and back: the record comes from the pool with its association.
    data.deselectImage(device("c", "1", 5));
    data.setDeviceAlbum("2");
    data.setDeviceAlbum("1");
    EXPECT_EQ(pick("1", "c", 5), c);
    EXPECT_TRUE(c->association);
}

TEST_F(SelectionDataTest, OnlineImageWithoutInfoCannotBeSelected) {
    FakeAlbumSource src("fb_1");
    src.addLoaded(2);
    src.addUnloaded(1);
    data.setOnlineAlbum(src);
    // Positions 0 and 1 are loaded and position 2 is not. No entry has the id img9, so there is no
    // record to select.
    EXPECT_FALSE(data.selectImage(online("img9", "fb_1"), false));
    auto got = data.selectImage(online("img1", "fb_1"), false);
    EXPECT_EQ(got, src.entries[1]->data);
}

TEST_F(SelectionDataTest, ShowingAnOnlineAlbumReportsWhatIsMissing) {
    FakeAlbumSource src("fb_1");
    src.addLoaded(5);
    data.setOnlineAlbum(src);
    // img4 sits at position 4. It stays selected while device album "d" is shown, which lets the
    // next display find it missing.
    auto x = data.selectImage(online("img4", "fb_1"), false);
    data.setDeviceAlbum("d");
    // The album changed: X is gone and positions 3 and 4 are not loaded.
    src.entries = {src.entries[0], src.entries[1], src.entries[2], std::nullopt, std::nullopt};
    auto content = data.setOnlineAlbum(src);
    EXPECT_EQ(content.images.size(), 5u);
    // The description of a loaded image carries these three keys and nothing else from the record.
    EXPECT_EQ(content.images.at(0).keys(), (std::vector<std::string>{"id", "thumbUrl", "orientation"}));
    EXPECT_TRUE(content.images.at(3).isNull());
    EXPECT_TRUE(content.images.at(4).isNull());
    // Missing positions keep their place as null in images and are listed here, so indexes still
    // match the album: five entries, with 3 and 4 unavailable.
    EXPECT_EQ(content.unavailable, (std::vector<int>{3, 4}));
    EXPECT_EQ(content.invalid.get("onlineAlbums").at(0).asText(), "fb_1");
    EXPECT_EQ(content.invalid.get("onlineImages").get("fb_1").at(0).asText(), "img4");
    EXPECT_TRUE(content.invalid.get("devicePhotos").isNull());
    ASSERT_EQ(content.invalidData.size(), 1u);
    // invalid names the dropped image by album and id, while invalidData hands back the record
    // itself.
    EXPECT_EQ(content.invalidData[0], x);
    EXPECT_EQ(data.currentAlbum()->images->size(), 3u);
}

TEST_F(SelectionDataTest, SelectAllWithinALimit) {
    // A limit of 0 means no limit. With five loaded images, limit 2 takes the first two and leaves
    // three in images; limit 0 takes all five and leaves none.
    for (int limit : {2, 0}) {
        ImageSelectionData d;
        FakeAlbumSource src("k");
        src.addLoaded(5);
        d.setOnlineAlbum(src);
        auto got = d.selectAllImages({}, limit);
        ASSERT_TRUE(got);
        size_t expected = limit ? 2 : 5;
        EXPECT_EQ(got->size(), expected);
        EXPECT_EQ(got->at(0), src.entries[0]->data);
        EXPECT_EQ(d.currentAlbum()->images->size(), 5 - expected);
        EXPECT_EQ(d.getCurrentSelectionsCount(), static_cast<int>(expected));
    }
    ImageSelectionData empty;
    empty.setDeviceAlbum("1");
    // With nothing to select the answer is null rather than an empty list.
    EXPECT_FALSE(empty.selectAllImages({}, 0));
}

TEST_F(SelectionDataTest, NewDevicePhotosIgnoreTheLimit) {
    data.setDeviceAlbum("1");
    pick("1", "k1", 0);
    data.deselectImage(device("k1", "1", 0));  // one known image
    std::vector<DevicePhotoPtr> fresh;
    for (int i = 0; i < 4; ++i) {
        auto p = std::make_shared<DevicePhoto>();
        p->nativeUrl = "n" + std::to_string(i);
        fresh.push_back(p);
    }
    // Four new photos against a limit of 2: all four are taken, and the known photo k1 stays
    // unselected.
    auto got = data.selectAllImages(fresh, 2);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->size(), 4u);
    EXPECT_EQ(keys(data.currentAlbum()->images), std::vector<std::string>{"k1"});
}

TEST_F(SelectionDataTest, PhotosOfOtherAlbumsAreTrackedAcrossAlbums) {
    // "other" is shown first so that it is a known album by the time a photo is assigned to it.
    data.setDeviceAlbum("other");
    data.setDeviceAlbum("all");
    auto p = std::make_shared<DevicePhoto>();
    p->nativeUrl = "shared";
    // Here the association holds the name of the album the photo belongs to. selectAllImages files
    // p under "other" and clears the field; q has none and goes to the current album.
    p->association = AnyObject::text("other");
    auto q = std::make_shared<DevicePhoto>();
    q->nativeUrl = "mine";
    auto got = data.selectAllImages({p, q}, 0);
    ASSERT_EQ(got->size(), 2u);
    EXPECT_TRUE(data.hasMultiAlbumImages());
    EXPECT_FALSE(p->association);
    // The mark on p records that "all" shows it too, although it is stored only in the selections
    // of "other".
    EXPECT_TRUE(p->hasAlbum(mobile_native, "all"));
    EXPECT_EQ(keys(data.album("other", true)->selections), std::vector<std::string>{"shared"});
    EXPECT_EQ(keys(data.album("all", true)->selections), std::vector<std::string>{"mine"});
    // The count of the current device album adds the other albums' selections.
    EXPECT_EQ(data.getCurrentSelectionsCount(), 2);

    // A photo of "other" not shown by "all" stays when "all" deselects.
    data.setDeviceAlbum("other");
    pick("other", "only-other", 9);
    data.setDeviceAlbum("all");
    auto collected = data.deselectAllImages(true);
    ASSERT_TRUE(collected);
    // q is deselected as well but is not returned: the collected list holds just p, the photo kept
    // under another album.
    ASSERT_EQ(collected->size(), 1u);
    EXPECT_EQ(collected->at(0), p);
    EXPECT_EQ(keys(data.album("other", true)->selections), std::vector<std::string>{"only-other"});
    EXPECT_EQ(keys(data.album("all", true)->selections), std::vector<std::string>{});
}

TEST_F(SelectionDataTest, SyncMarksPhotosSelectedInOtherAlbums) {
    data.setDeviceAlbum("other");
    auto p = pick("other", "u1", 0);
    pick("other", "u2", 1);
    data.setDeviceAlbum("all");
    // Only "other" is both known and not current: "nope" was never shown and "all" is the album on
    // screen.
    data.syncSelectionsFromOtherAlbums(Value::parseJson(R"({"other":["u1"],"nope":["u2"],"all":["u2"]})").value());
    EXPECT_TRUE(data.hasMultiAlbumImages());
    EXPECT_TRUE(p->hasAlbum(mobile_native, "all"));
    // "all" has no selections of its own, so the count comes from u1 and u2 in "other".
    EXPECT_EQ(data.getCurrentSelectionsCount(), 2);
}

TEST_F(SelectionDataTest, PooledOnlineImageIsFoundByItsData) {
    FakeAlbumSource src("k");
    src.addLoaded(2);
    data.setOnlineAlbum(src);
    data.selectImage(online("img0", "k"), false);
    data.setDeviceAlbum("d");  // the images of "k" go to the pool
    auto found = data.findImageWithData(online("img1", "k"));
    EXPECT_EQ(found, src.entries[1]->data);
    // Looking an image up leaves it in the pool. The count is 1 and not 2 because img0 is selected
    // and so was never pooled.
    EXPECT_EQ(data.cache().onlineCount(), 1u);  // still there
    EXPECT_EQ(data.findImageWithData(online("img0", "k", true)), src.entries[0]->data);
}

TEST_F(SelectionDataTest, DeselectImagesBuildsTheNativeChanges) {
    FakeAlbumSource src("fb_1");
    src.addLoaded(3);
    data.setOnlineAlbum(src);
    auto a = data.selectImage(online("img0", "fb_1"), false);
    auto b = data.selectImage(online("img2", "fb_1"), false);
    data.setDeviceAlbum("d");
    auto photo = pick("d", "u1", 0);
    auto changes = data.deselectImages({AnyObject(photo), a, b});
    EXPECT_EQ(changes.get("devicePhotos").toJsonText(), R"(["u1"])");
    EXPECT_EQ(changes.get("onlineAlbums").toJsonText(), R"(["fb_1"])");
    // The ids come out in the reverse of the order passed in: img0 and img2 go in, img2 and img0
    // come out.
    EXPECT_EQ(changes.get("onlineImages").toJsonText(), R"({"fb_1":["img2","img0"]})");
    EXPECT_EQ(data.getCurrentSelectionsCount(), 0);
}

TEST(ImagesCacheTest, RecordsComeBackClearedOrAsThemselves) {
    ImagesCache cache;
    auto p = std::make_shared<DevicePhoto>();
    p->nativeUrl = "u";
    p->association = AnyObject::text("x");
    p->index = 3;
    p->addAlbum(mobile_native, "a");
    cache.cacheDevice(p);
    // With false the call only looks; without it, the record leaves the pool and loses its album
    // marks but keeps its association.
    EXPECT_EQ(cache.getWithNativeUrl("u", false), p);
    EXPECT_TRUE(p->hasAlbum(mobile_native, "a"));  // not taken: untouched
    EXPECT_EQ(cache.getWithNativeUrl("u"), p);
    EXPECT_FALSE(p->hasAlbum(mobile_native, "a"));
    EXPECT_TRUE(p->association);
    cache.cacheDevice(p);
    // A request for any record reuses the pooled one but blanks it, including the url and
    // association, so no old data reaches its next user.
    auto blank = cache.getDevicePhoto();
    EXPECT_EQ(blank, p);
    EXPECT_FALSE(blank->association);
    EXPECT_EQ(blank->nativeUrl, "");
    EXPECT_NE(cache.getDevicePhoto(), p);  // empty: a new one
}

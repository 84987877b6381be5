/*
 * Drives the image grid facade against a scripted native context and a fake loader. Statuses
 * delivered by the test stand for the user's actions on the native side; the view answers with
 * events, native calls and requests to the loader, and the tests check all three. Many tests
 * depend on the order of native calls, so they note how many were made and inspect the later ones.
 * The online tests share one source between fixture and loader: an entry is loaded there first,
 * and then the loader answers the pending request for it.
 */
#include <gtest/gtest.h>

#include "AneFixture.h"
#include "OnlineFakes.h"
#include "mobile/ane/NativeAssetLibrary.h"
#include "mobile/ane/events/NativeImageSelectionEvent.h"
#include "mobile/ane/ui/ImageSelectionView.h"

using namespace mobile::ane;
using namespace mobile::ane::ui;
using ane_test::AneFixture;
using ane_test::Collected;
using ane_test::FakeAlbumSource;
using ane_test::FakeLoader;
using events::NativeImageSelectionEvent;
using platform::Value;

// Holds one view per test together with its loader, online source and native context, and collects
// the select-all events from the start.
class GridTest : public AneFixture {
protected:
    void SetUp() override {
        AneFixture::SetUp();
        // The folder has to be set before the view starts, because the checkbox paths in its
        // native init call are built from it.
        NativeAssetLibrary::setAssetsFolder("/cache/style/native_assets");
        init();
        loader = std::make_shared<FakeLoader>();
        source = std::make_shared<FakeAlbumSource>("fb_1");
        // The loader gets a plain pointer, so the fixture's source member is what keeps the album
        // alive.
        loader->source = source.get();
        view = ImageSelectionView::create(loader);
        c = ctx("ImageSelection");
        // Attached before any test body runs, so all[0] is the first batch of a test and later
        // indexes follow in order.
        all.attach(*view, NativeImageSelectionEvent::ALL_IMAGES_SELECTED);
    }
    // The status is handled before this returns, so a test can check its effects on the next line.
    void status(const std::string& type, const Value& data = Value()) {
        c->deliverStatusNow(type, data);
    }
    void askInfo(int index) { status("ImageSelection.ImageInfoRequested", Value::object({{"index", index}})); }
    void allSelected(bool done) { status("ImageSelection.AllImagesSelected", Value::object({{"isDone", done}})); }
    // from is the number of calls made earlier, taken from calls().size(). It must not exceed the
    // present number, or the range would be invalid.
    std::vector<std::string> callsAfter(size_t from) {
        auto names = c->callNames();
        return std::vector<std::string>(names.begin() + static_cast<long>(from), names.end());
    }
    // Images of the last batch of a select-all.
    std::vector<AnyObject> batch(size_t i) { return all[i].images.value_or(std::vector<AnyObject>{}); }

    std::shared_ptr<FakeLoader> loader;
    std::shared_ptr<FakeAlbumSource> source;
    std::shared_ptr<ImageSelectionView> view;
    std::shared_ptr<platform::ScriptedNativeContext> c;
    Collected<NativeImageSelectionEvent> all;
};

TEST_F(GridTest, OneInstanceMadeOnlyByCreate) {
    auto other = std::make_shared<FakeLoader>();
    // The second loader is ignored while an instance exists; the first view is returned unchanged.
    EXPECT_EQ(ImageSelectionView::create(other), view);
    try {
        ImageSelectionView direct(other);
        // FAIL() leaves the test function by returning, not by throwing, so the catch below cannot
        // hide it.
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "ImageSelectionView cannot be instantiated directly, use ImageSelectionView.create()");
    }
    auto& init = c->lastArgs("init")[0];
    EXPECT_EQ(init.get("assetCheckboxNormal").asText(), "/cache/style/native_assets/nativeCheckboxNormal.png");
    EXPECT_EQ(init.get("assetCheckboxSelected").asText(), "/cache/style/native_assets/nativeCheckboxSelected.png");
    view->dispose();
    EXPECT_EQ(ImageSelectionView::selectionView(), nullptr);
    // The fixture still holds the disposed view, so its address cannot be reused and the
    // inequality really means a new object.
    EXPECT_NE(ImageSelectionView::create(other), view);
}

TEST_F(GridTest, ViewAndVisibility) {
    // Without a view the call is dropped and not remembered: after createView, setVisible(true)
    // counts as no change, and only the following false reaches the native side.
    view->setVisible(false);  // no view yet
    EXPECT_EQ(c->count("setVisibility"), 0u);
    ImageSelectionConfig config;
    config.selectionMode = ImageSelectionConfig::MODE_ADD_IMAGES;
    config.thumbSize = 120;
    view->createView(config);
    EXPECT_EQ(c->lastArgs("createView")[0].get("thumbSize").toInt(), 120);
    EXPECT_TRUE(c->lastArgs("createView")[1].asBool());
    EXPECT_EQ(view->selectionData().selectionMode(), ImageSelectionConfig::MODE_ADD_IMAGES);
    view->setVisible(true);  // unchanged
    view->setVisible(false);
    EXPECT_EQ(c->count("setVisibility"), 1u);
    view->disposeView();
    view->setVisible(true);
    // disposeView brings back the state without a view, so the count stays at 1.
    EXPECT_EQ(c->count("setVisibility"), 1u);
}

TEST_F(GridTest, ShowingTheCurrentDeviceAlbumOnlyHidesTheSelection) {
    view->displayDeviceAlbum("a1");
    size_t mark = c->calls().size();
    // The album is already current, so the native side is told to hide the selected images but
    // does not get a second displayDeviceAlbum.
    view->displayDeviceAlbum("a1");
    EXPECT_EQ(callsAfter(mark), std::vector<std::string>{"hideSelectedImages"});
    EXPECT_EQ(c->lastArgs("displayDeviceAlbum")[0].asText(), "a1");
}

TEST_F(GridTest, SelectionStatusesCarryTheRecords) {
    view->displayDeviceAlbum("a1");
    Collected<NativeImageSelectionEvent> selected, deselected;
    selected.attach(*view, NativeImageSelectionEvent::IMAGE_SELECTED);
    deselected.attach(*view, NativeImageSelectionEvent::IMAGE_DESELECTED);
    auto data = Value::object({{"nativeUrl", "/p/1.jpg"}, {"album", "a1"}, {"index", 2}, {"isSelected", true}});
    status(NativeImageSelectionEvent::IMAGE_SELECTED, data);
    // This album was never shown, so no record can be selected and no event follows. The collected
    // count below stays at 1.
    status(NativeImageSelectionEvent::IMAGE_SELECTED,
           Value::object({{"nativeUrl", "x"}, {"album", "never shown"}}));
    ASSERT_EQ(selected.size(), 1u);
    auto photo = selected[0].record.as<DevicePhoto>();
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->nativeUrl, "/p/1.jpg");
    EXPECT_EQ(view->albumSelectionCount(), 1);
    status(NativeImageSelectionEvent::IMAGE_DESELECTED, data);
    ASSERT_EQ(deselected.size(), 1u);
    // Both events carry the same record object, so an application can match a deselection to the
    // earlier selection by identity.
    EXPECT_EQ(deselected[0].record, selected[0].record);
    // getImageAt finds the same record through the native image data.
    data.set("isSelected", false);  // shown unselected now
    // The flag has to say unselected, because the lookup uses it and the photo has just gone back
    // to the unselected images.
    c->answer("getImageAt", data.toJsonText());
    EXPECT_EQ(view->getImageAt(2), selected[0].record);
    // An answer that does not parse gives a null record instead of an exception.
    c->answer("getImageAt", "not json");
    EXPECT_FALSE(view->getImageAt(2));
}

TEST_F(GridTest, OnlineAlbumDropsSelectionsNoLongerInIt) {
    source->addLoaded(3);
    view->displayOnlineAlbum(source);
    status(NativeImageSelectionEvent::IMAGE_SELECTED, Value::object({{"id", "img2"}, {"album", "fb_1"}}));
    // The record is kept aside before its entry is removed, to check later that exactly this
    // object is returned as dropped.
    auto x = source->entries[2]->data;
    view->displayDeviceAlbum("d");
    source->entries.pop_back();  // X left the album
    size_t mark = c->calls().size();
    auto dropped = view->displayOnlineAlbum(source);
    // The native side drops the lost selection before it gets the new album content, and the old
    // selection is hidden before both.
    EXPECT_EQ(callsAfter(mark),
              (std::vector<std::string>{"hideSelectedImages", "deselectImages", "displayOnlineAlbum"}));
    auto& changes = c->lastArgs("deselectImages")[0];
    EXPECT_EQ(changes.get("onlineImages").get("fb_1").at(0).asText(), "img2");
    ASSERT_TRUE(dropped);
    EXPECT_EQ(dropped->at(0), x);
    auto& shown = c->lastArgs("displayOnlineAlbum");
    EXPECT_EQ(shown[0].asText(), "fb_1");
    EXPECT_EQ(shown[1].size(), 2u);
    // The same album again answers none.
    EXPECT_FALSE(view->displayOnlineAlbum(source));
}

TEST_F(GridTest, OneInfoRequestPerPosition) {
    source->addLoaded(1);
    source->addUnloaded(2);
    view->displayOnlineAlbum(source);
    EXPECT_EQ(view->unavailableImageIndexes(), (std::vector<int>{1, 2}));
    askInfo(1);
    // Position 1 is already pending, so the second status adds no request to the loader.
    askInfo(1);
    EXPECT_EQ(loader->askedPositions, std::vector<int>{1});
    // answerInfo() is given no data, so the entry must be in the source before the answer; "late"
    // reaches updateImageAt that way.
    source->load(1, "late");
    loader->answerInfo();
    EXPECT_EQ(view->pendingInfoRequests(), 0u);
    EXPECT_EQ(c->lastArgs("updateImageAt")[0].toInt(), 1);
    EXPECT_EQ(c->lastArgs("updateImageAt")[1].get("id").asText(), "late");
    EXPECT_EQ(view->unavailableImageIndexes(), std::vector<int>{2});
    // The answered image is now known to the album.
    EXPECT_TRUE(view->selectionData().currentAlbum()->find("late", false));
    status("ImageSelection.ImageInfoRequestCanceled", Value::object({{"index", 2}}));
    // Position 2 is unavailable but was never asked for, so the loader hears no cancel. Once it
    // has been asked, the same status cancels it and clears the pending request.
    EXPECT_EQ(loader->infoCancels, 0);  // nothing pending there
    askInfo(2);
    status("ImageSelection.ImageInfoRequestCanceled", Value::object({{"index", 2}}));
    EXPECT_EQ(loader->infoCancels, 1);
    EXPECT_EQ(view->pendingInfoRequests(), 0u);
}

// Covers a loader that answers before its own load call has returned. A request registered only
// after that call would stay pending for good.
TEST_F(GridTest, LoaderAnsweringInsideLoadInfo) {
    source->addUnloaded(1);
    view->displayOnlineAlbum(source);
    source->load(0, "now");
    loader->infoMode = FakeLoader::Mode::SucceedAtOnce;
    size_t updatesSeenByLoader = 0;
    // Notes how many positions the loader had been asked for when the update arrived. The value
    // stays 0 if no update is sent, so 1 proves both the update and its timing.
    c->onCall([&](const platform::ScriptedNativeContext::Call& call) {
        if (call.function == "updateImageAt") updatesSeenByLoader = loader->askedPositions.size();
    });
    askInfo(0);
    EXPECT_EQ(updatesSeenByLoader, 1u);  // inside the loader's call
    EXPECT_EQ(view->pendingInfoRequests(), 0u);
}

TEST_F(GridTest, AnswerForAnAlbumNoLongerShownChangesNothing) {
    source->addUnloaded(1);
    view->displayOnlineAlbum(source);
    askInfo(0);
    FakeAlbumSource second("ig_2");
    second.addLoaded(1);
    // Showing a second album leaves the request for fb_1 with the loader, so its answer arrives
    // when ig_2 is current and must not touch position 0 there.
    view->displayOnlineAlbum(std::make_shared<FakeAlbumSource>(second));
    source->load(0, "old");
    size_t mark = c->calls().size();
    loader->answerInfo();
    EXPECT_TRUE(callsAfter(mark).empty());
    // The request went back to the pool: the next one reuses it.
    askInfo(0);
    EXPECT_EQ(loader->infoRequests.size(), 1u);
    // The reused request must carry the new album's name, or its answer would be taken for one
    // about fb_1 and be ignored.
    EXPECT_EQ(loader->infoRequests[0]->album(), "ig_2");
}

// Limit 3 with two loaded images: the status yields a batch of two, and 3 - 2 = 1 leaves a single
// position to ask for, although five are unavailable.
TEST_F(GridTest, SelectAllOfThreeWithTwoAvailable) {
    source->addLoaded(2);
    source->addUnloaded(5);
    view->displayOnlineAlbum(source);
    view->selectAllImages(3);
    EXPECT_EQ(c->lastArgs("selectAllImages")[0].toInt(), 3);
    allSelected(false);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(batch(0).size(), 2u);
    EXPECT_FALSE(all[0].isDone);
    EXPECT_EQ(loader->askedPositions, std::vector<int>{2});  // one left to take
    source->load(2, "third");
    size_t mark = c->calls().size();
    loader->answerInfo();
    // The new image is shown first; then the limit is reached and the native side is told to stop.
    EXPECT_EQ(callsAfter(mark), (std::vector<std::string>{"updateImageAt", "cancelSelectAll"}));
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(batch(1).size(), 1u);
    // The last batch goes out with one image, without waiting for five, because nothing more is to
    // come.
    EXPECT_TRUE(all[1].isDone);
    EXPECT_FALSE(view->isSelectingAll());
    EXPECT_EQ(view->albumSelectionCount(), 3);
}

// The two loaded images already equal the limit, yet position 2 is still asked for. The pass ends
// only with that answer, which comes as a second batch of one.
TEST_F(GridTest, SelectAllOfTwoStillAsksTheFirstUnavailablePosition) {
    source->addLoaded(2);
    source->addUnloaded(3);
    view->displayOnlineAlbum(source);
    view->selectAllImages(2);
    allSelected(false);
    EXPECT_EQ(batch(0).size(), 2u);
    EXPECT_EQ(loader->askedPositions, std::vector<int>{2});
    source->load(2, "extra");
    loader->answerInfo();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(batch(1).size(), 1u);
    EXPECT_TRUE(all[1].isDone);
    EXPECT_EQ(c->count("cancelSelectAll"), 1u);
}

// Late answers are buffered and sent in fives. Seven answers give one batch of five that is not
// done and, when no position is left, a final batch of two that is.
TEST_F(GridTest, SelectAllWithoutLimitInBatchesOfFive) {
    source->addUnloaded(7);
    view->displayOnlineAlbum(source);
    view->selectAllImages(0);
    allSelected(false);
    EXPECT_EQ(loader->askedPositions.size(), 7u);  // no limit: every position
    // Every entry is filled before the first answer, so the loop below can answer the requests one
    // after another until the loader has none.
    for (int i = 0; i < 7; ++i) source->load(i, "p" + std::to_string(i));
    while (!loader->infoRequests.empty()) loader->answerInfo();
    ASSERT_EQ(all.size(), 3u);  // the status's own, then 5, then 2
    EXPECT_EQ(batch(1).size(), 5u);
    EXPECT_FALSE(all[1].isDone);
    EXPECT_EQ(batch(2).size(), 2u);
    EXPECT_TRUE(all[2].isDone);
    auto names = c->callNames();
    EXPECT_EQ(names.back(), "cancelSelectAll");
}

TEST_F(GridTest, CancelSelectAllFlushesTheBuffer) {
    source->addUnloaded(6);
    view->displayOnlineAlbum(source);
    view->selectAllImages(0);
    allSelected(false);
    for (int i = 0; i < 3; ++i) {
        source->load(i, "q" + std::to_string(i));
        loader->answerInfo();
    }
    // Three buffered images are fewer than five, so up to here only the status's own batch has
    // been sent.
    EXPECT_EQ(all.size(), 1u);
    bool cancelledBeforeBatch = false;
    // The listener looks at the native calls at the moment the batch is dispatched: the buffer
    // must go out before cancelSelectAll does.
    view->addEventListener(NativeImageSelectionEvent::ALL_IMAGES_SELECTED,
                           [&](platform::Event&) { cancelledBeforeBatch = c->count("cancelSelectAll") > 0; });
    view->cancelSelectAll();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(batch(1).size(), 3u);
    // A cancelled pass still hands over what it had buffered, but does not report itself as done.
    EXPECT_FALSE(all[1].isDone);
    EXPECT_FALSE(cancelledBeforeBatch);
    EXPECT_EQ(c->count("cancelSelectAll"), 1u);
    view->cancelSelectAll();  // not selecting any more
    EXPECT_EQ(c->count("cancelSelectAll"), 1u);
}

// Each failure arrives while the positions are still being walked. A failed position stays
// unavailable, so starting the walk again on failure would ask for it without end; the list of
// four positions shows one try each.
TEST_F(GridTest, FailingLoaderIsAskedOncePerPosition) {
    source->addUnloaded(4);
    view->displayOnlineAlbum(source);
    loader->infoMode = FakeLoader::Mode::FailAtOnce;
    view->selectAllImages(0);
    allSelected(false);
    EXPECT_EQ(loader->askedPositions, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(view->unavailableImageIndexes().size(), 4u);
    EXPECT_EQ(view->pendingInfoRequests(), 0u);
}

// Each success removes a position from the unavailable ones during the walk over them. All of 0 to
// 3 must still be asked, which fails if the walk skips an entry after a removal.
TEST_F(GridTest, ImmediateAnswersDuringTheWalk) {
    source->addUnloaded(4);
    view->displayOnlineAlbum(source);
    for (int i = 0; i < 4; ++i) source->load(i, "w" + std::to_string(i));
    loader->infoMode = FakeLoader::Mode::SucceedAtOnce;
    view->selectAllImages(0);
    allSelected(false);
    EXPECT_EQ(loader->askedPositions, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(view->unavailableImageIndexes().empty());
    EXPECT_FALSE(view->isSelectingAll());
    // Looks at the last event alone, so the test does not fix how the four images are split into
    // batches.
    EXPECT_TRUE(all[all.size() - 1].isDone);
}

TEST_F(GridTest, DeviceSelectAllTakesTheNativeSidesNewPhotos) {
    view->displayDeviceAlbum("a1");
    // The answer must be in place before the status, because the view fetches the newly selected
    // photos while handling it. They arrive in the order given here, so the second record is u2.
    c->answer("getNewSelectedImages",
              Value::parseJson(R"([{"nativeUrl":"u1","index":0},{"nativeUrl":"u2","index":1}])").value());
    view->selectAllImages(0);
    // A device album has no positions to load, so a status that says done ends the pass with its
    // first batch.
    allSelected(true);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(batch(0).size(), 2u);
    EXPECT_EQ(batch(0)[1].as<DevicePhoto>()->nativeUrl, "u2");
    EXPECT_TRUE(all[0].isDone);
    EXPECT_FALSE(view->isSelectingAll());
}

TEST_F(GridTest, ThumbnailRequestsGoThroughTheLoader) {
    source->addLoaded(2);
    view->displayOnlineAlbum(source);
    auto ask = [&](const char* type, const char* id) {
        status(type, Value::object({{"id", id}, {"album", "fb_1"}, {"isSelected", false}}));
    };
    ask("ImageSelection.ImageThumbRequested", "img1");
    ask("ImageSelection.ImageThumbRequested", "img1");
    // No image has this id, so nothing is requested. With the repeated img1 also ignored, three
    // statuses leave one request.
    ask("ImageSelection.ImageThumbRequested", "nobody");
    EXPECT_EQ(loader->thumbRequests.size(), 1u);
    // The response is passed on with the id and album of the request, which is how the native side
    // knows which cell to fill.
    loader->thumbRequests[0]->setResponse("/cache/img1.jpg");
    auto& a = c->lastArgs("setImageThumbnail");
    EXPECT_EQ(a[0].asText(), "img1");
    EXPECT_EQ(a[1].asText(), "fb_1");
    EXPECT_EQ(a[2].asText(), "/cache/img1.jpg");
    loader->thumbRequests.clear();
    ask("ImageSelection.ImageThumbRequested", "img0");
    ask("ImageSelection.ImageThumbRequestCanceled", "img0");
    EXPECT_EQ(loader->thumbCancels, 1);
    // The count is still the one from img1: the cancelled request for img0 sets no thumbnail.
    EXPECT_EQ(c->count("setImageThumbnail"), 1u);
    EXPECT_EQ(view->pendingThumbRequests(), 0u);
}

TEST_F(GridTest, RelayedAndFilteredStatuses) {
    Collected<NativeImageSelectionEvent> preview, prevented, synced;
    preview.attach(*view, NativeImageSelectionEvent::IMAGE_PREVIEW_REQUESTED);
    prevented.attach(*view, NativeImageSelectionEvent::IMAGE_SELECTION_PREVENTED);
    synced.attach(*view, NativeImageSelectionEvent::SELECTIONS_SYNC_REQUESTED);
    // A preview status without an index is dropped, so the single event collected below is the one
    // for index 4.
    status(NativeImageSelectionEvent::IMAGE_PREVIEW_REQUESTED, Value::object({{"other", 1}}));
    status(NativeImageSelectionEvent::IMAGE_PREVIEW_REQUESTED, Value::object({{"index", 4}}));
    status(NativeImageSelectionEvent::IMAGE_SELECTION_PREVENTED);
    // An unknown status raises no event but leaves a diagnostic that contains its name.
    status("Elsewhere.Status");
    view->displayDeviceAlbum("a1");
    status(NativeImageSelectionEvent::SELECTIONS_SYNC_REQUESTED);
    ASSERT_EQ(preview.size(), 1u);
    EXPECT_EQ(preview[0].data.get("index").toInt(), 4);
    EXPECT_EQ(prevented.size(), 1u);
    EXPECT_EQ(synced.size(), 1u);
    // The sync status does two things: it asks the native side for the other albums' selections
    // and is also passed on as an event.
    EXPECT_EQ(c->count("getSelectionsFromOtherAlbums"), 1u);
    EXPECT_TRUE(diagnostics.anyContains("Elsewhere.Status"));
}

TEST_F(GridTest, DeselectAllWithoutACurrentAlbumDoesNothing) {
    // With true and no current album there is nothing to collect, so the result is null and no
    // native call is made. With false the call goes out even without an album.
    EXPECT_FALSE(view->deselectAllImages(true));
    EXPECT_EQ(c->count("deselectAllImages"), 0u);
    view->deselectAllImages(false);
    EXPECT_EQ(c->lastArgs("deselectAllImages")[0].asBool(), false);
}

TEST_F(GridTest, AnswersAfterDisposeChangeNothing) {
    source->addUnloaded(2);
    view->displayOnlineAlbum(source);
    // Leaves one request with the loader, so that its answer can arrive after the view has been
    // disposed.
    askInfo(0);
    source->load(0, "late");
    view->dispose();
    size_t mark = c->calls().size();
    loader->answerInfo();  // the loader still held it
    EXPECT_EQ(c->calls().size(), mark);
    EXPECT_EQ(view->pendingInfoRequests(), 0u);
    askInfo(1);  // a disposed facade hears no status, and asks nothing
    EXPECT_EQ(loader->askedPositions.size(), 1u);
}

TEST_F(GridTest, SelectionPassesAreCommittedOrCleared) {
    view->displayDeviceAlbum("a1");
    status(NativeImageSelectionEvent::IMAGE_SELECTED, Value::object({{"nativeUrl", "u"}, {"album", "a1"}}));
    view->clearUncommittedSelections();
    // The clear removes the only selected photo, and the same photo can then be selected again and
    // committed.
    EXPECT_EQ(view->albumSelectionCount(), 0);
    status(NativeImageSelectionEvent::IMAGE_SELECTED, Value::object({{"nativeUrl", "u"}, {"album", "a1"}}));
    view->commitSelections();
    auto names = c->callNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "commitSelections"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "clearUncommittedSelections"), 1);
    // An empty list still leads to a native call, with an empty devicePhotos list rather than a
    // missing one.
    view->deselectImages({});
    EXPECT_EQ(c->lastArgs("deselectImages")[0].get("devicePhotos").size(), 0u);
}

// The selection screen's limits: the device limit and the maximum during
// picks and select-all, the closing alerts, cancelling and deselect-all.
#include "mobile/module/selectMedia/ImageSelectionRules.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mobile/model/transient/ImageSelectionMode.h"
#include "mobile/module/selectMedia/SelectionFakes.h"
#include "mobile/ui/dialogues/RecordedAlerts.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"

using mobile::model::domain::Album;
using mobile::model::domain::AlbumImage;
using mobile::model::domain::AlbumImagePtr;
using mobile::model::transient::sources::AlbumSource;
using mobile::module::selectMedia::ImageList;
using mobile::module::selectMedia::ImageSelectionRules;
using mobile::module::selectMedia::ISelectionDelegate;
using mobile::module::selectMedia::Pick;
using mobile::module::selectMedia::Picks;

namespace {

using mobile::module::selectMedia::test::FakeDestination;

// A grid that draws nothing and logs the calls the rules make on it. It marks no photo when told
// to select all, so a test sets `marked` by hand where the rules should read a number of marks
// back.
class FakeGrid : public mobile::module::selectMedia::IImageGridController {
public:
    std::shared_ptr<::ui::view::View> view() override { return nullptr; }
    int albumSelectionCount() override { return marked; }
    void setDelegate(mobile::module::selectMedia::IImageGridDelegate*) override {}
    void activateGrid() override {}
    void deactivateGrid() override {}
    void displayAlbum(const mobile::model::domain::AlbumPtr&) override {}
    void showAlbumImages() override {}
    void showSelectedImages() override {}
    void setSelectionAllowed(bool allowed) override { log.push_back(allowed ? "allowed" : "disallowed"); }
    void selectAllImages(int limit) override { log.push_back("select all " + std::to_string(limit)); }
    void cancelSelectAll() override { log.push_back("cancel"); }
    std::optional<Picks> deselectAllImages(bool) override { return std::nullopt; }
    void deselectImages(const Picks& images) override { log.push_back("unmark " + std::to_string(images.size())); }
    void commitSelections() override {}
    std::optional<Pick> getImageAt(int) override { return std::nullopt; }
    bool isImageSelected(int) override { return false; }
    void toggleImageAt(int) override {}
    void finishPreviewing() override {}
    int marked = 0;
    std::vector<std::string> log;
};

// Calls `rendered` inside show(), so a run that waits for the panel starts before selectAll()
// returns. The cancel callback is stored first and can be pressed later through `onCancel`.
struct Progress : ImageSelectionRules::Progress {
    void show(const std::string& title, const std::string&, std::function<void()> rendered,
              std::function<void()> cancel) override {
        log.push_back("show " + title);
        onCancel = std::move(cancel);
        rendered();
    }
    void setTexts(const std::string& title, const std::string&) override { log.push_back("texts " + title); }
    void setProgress(double) override {}
    void close() override { log.push_back("close"); }
    std::vector<std::string> log;
    std::function<void()> onCancel;
};

Picks devicePicks(int n) {
    Picks picks;
    // The photos are blank: these tests depend on their number and on their being device photos,
    // not on their content.
    for (int i = 0; i < n; ++i) picks.push_back(Pick::of(std::make_shared<mobile::ane::DevicePhoto>()));
    return picks;
}

class ImageSelectionRulesTest : public ::testing::Test {
protected:
    // Makes rules that already show a source and an album. The id "device" is what marks the
    // source as the device's. The album carries the device's remote id for the other ids too, so
    // the source tells the cases apart.
    std::shared_ptr<ImageSelectionRules> rules(const char* sourceId, int imageCount) {
        auto made = std::make_shared<ImageSelectionRules>(destination, grid, alerts, progress,
                                                          mobile::model::transient::ImageSelectionMode::MULTI_IMAGE);
        made->showSource(std::make_shared<AlbumSource>(sourceId, sourceId, true, std::string(sourceId) == "device",
                                                       true, mobile::model::transient::sources::AlbumSourceIcon{}));
        auto album = std::make_shared<Album>(Album::DEVICE_REMOTE_ID, "a");
        album->setImageCount(imageCount);
        made->showAlbum(album);
        return made;
    }
    // Declared first, so the virtual clock is in place before the other members are made and is
    // removed after they are gone.
    platform::ScopedVirtualClock clock{1000};
    FakeDestination destination;
    FakeGrid grid;
    std::shared_ptr<mobile_test::RecordedAlerts> alerts = std::make_shared<mobile_test::RecordedAlerts>();
    std::shared_ptr<Progress> progress = std::make_shared<Progress>();
};

TEST_F(ImageSelectionRulesTest, SelectAllStopsAtTheDeviceLimitAndSaysSo) {
    destination.deviceLimit = 50;
    // With 45 device photos elsewhere and a limit of 50, there is room for 5, although the album
    // has 200.
    destination.elsewhere = 45;
    auto r = rules("device", 200);
    r->selectAll();
    EXPECT_EQ(grid.log, std::vector<std::string>{"select all 5"});
    r->selectAllProgressReceived(devicePicks(5), true);
    EXPECT_EQ(destination.list.length(), 5u);
    EXPECT_EQ(grid.log.back(), "disallowed") << "the fiftieth device photo closes the grid";
    // The fake grid marked nothing itself, so the count is brought in line with the five photos
    // taken before select-all is tried again.
    grid.marked = 5;
    EXPECT_FALSE(r->isSelectingAll());
    EXPECT_EQ(alerts->shown, std::vector<std::string>{"selectAllDeviceLimitTitle|selectAllDeviceLimitMsg|"});
    r->selectAll();
    EXPECT_EQ(alerts->shown.back(), "selectionPreventedTitle|selectionPreventedMsg|") << "no room left";
}

TEST_F(ImageSelectionRulesTest, SelectAllStopsAtTheDestinationsMaximum) {
    destination.max = 20;
    // Eighteen of at most twenty are taken, which leaves room for two. The source is the online
    // one, so the closing alert names the maximum and not the device limit.
    for (int i = 0; i < 18; ++i) destination.list.add(std::make_shared<AlbumImage>(i + 1));
    auto r = rules("online", 100);
    r->selectAll();
    EXPECT_EQ(grid.log, std::vector<std::string>{"select all 2"});
    r->selectAllProgressReceived({Pick::of(std::make_shared<AlbumImage>(50)), Pick::of(std::make_shared<AlbumImage>(51))},
                                 true);
    grid.marked = 2;
    EXPECT_EQ(alerts->shown, std::vector<std::string>{"selectAllDeviceLimitTitle|tooMuchImagesLimitMsg|"});
    r->selectionPrevented();
    EXPECT_EQ(alerts->shown.back(), "selectionPreventedTitle|tooMuchImages|");
}

TEST_F(ImageSelectionRulesTest, TheSmallerRoomBoundsARunAndATieGoesToTheMaximum) {
    // The room on the device is deviceLimit minus elsewhere: 50 - 45 = 5 is below the maximum of
    // 20, so 5 is asked for. 50 - 30 = 20 equals it. A maximum of 0 sets no bound, so the third
    // row still gives 20. A device limit of 0 does bind and gives 0.
    struct Case {
        int deviceLimit, elsewhere, max;
        const char* expected;
    } cases[] = {{50, 45, 20, "select all 5"}, {50, 30, 20, "select all 20"}, {50, 30, 0, "select all 20"},
                 {0, 0, 0, "select all 0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        grid.log.clear();
        destination.deviceLimit = c.deviceLimit;
        destination.elsewhere = c.elsewhere;
        destination.max = c.max;
        rules("device", 200)->selectAll();
        EXPECT_EQ(grid.log, std::vector<std::string>{c.expected});
    }
}

TEST_F(ImageSelectionRulesTest, ACancelledRunWithdrawsTheMarksNotTakenIn) {
    auto r = rules("device", 200);
    r->selectAll();
    // From here the destination keeps the work on a batch in `held` instead of finishing it. The
    // second batch therefore cannot be passed on, and `batches` shows only the first.
    destination.hold = true;
    r->selectAllProgressReceived(devicePicks(3), false);
    r->selectAllProgressReceived(devicePicks(3), false);  // waits in the buffer
    EXPECT_EQ(destination.batches, std::vector<size_t>{3});
    progress->onCancel();
    progress->onCancel();  // a second cancel does nothing
    EXPECT_EQ(progress->log, (std::vector<std::string>{"show selectAllGettingInfoTitle", "texts selectAllCancelTitle"}));
    EXPECT_EQ(grid.log.back(), "cancel");
    // `held` is emptied before the function taken from it runs, so anything stored there during
    // the call is not lost afterwards.
    std::exchange(destination.held, nullptr)();  // the first batch: its first pick, then stopped
    EXPECT_EQ(destination.list.length(), 1u);
    // The clean-up needs time to pass on the frame loop. Of the 3 + 3 photos marked one was taken
    // in, so 5 marks are withdrawn.
    platform::FrameLoop::main().advance(300);
    EXPECT_EQ(grid.log.back(), "unmark 5") << "two of the first batch and the whole second";
    EXPECT_FALSE(r->isSelectingAll());
    EXPECT_EQ(progress->log.back(), "close");
    EXPECT_TRUE(alerts->shown.empty()) << "no limit alert after a cancel";
}

TEST_F(ImageSelectionRulesTest, DeselectingReopensTheGridOnceBelowTheLimits) {
    destination.deviceLimit = 2;
    auto r = rules("device", 10);
    // Two device photos reach the limit of 2, so the grid closes. Taking one out leaves 1, below
    // the limit, and the grid is allowed again.
    r->imagesSelectionRequested(devicePicks(2));
    EXPECT_EQ(grid.log, std::vector<std::string>{"disallowed"});
    r->imageDeselected(destination.list.getAt(0));
    EXPECT_EQ(grid.log.back(), "allowed");
    // The fake grid hands back no picks from deselectAllImages(), so the emptied list cannot come
    // from there.
    r->deselectAll(false);
    EXPECT_EQ(destination.list.length(), 0u);
    EXPECT_EQ(r->selectedDeviceCount(), 0);
    EXPECT_EQ(grid.log.back(), "allowed");
}

}  // namespace

// The kiosk order upload screen: its three steps with Cancel and Retry, an
// empty photo queue, an order already transferred; review pictures under
// build/review/cart/.
#include <gtest/gtest.h>

#include "mobile/model/domain/GeneralSettings.h"
#include "mobile/model/domain/Store.h"
#include "mobile/module/upload/UploadScreensFixture.h"

namespace upload_screen_test {
namespace {

using mobile::module::upload::KioskOrderUploadController;
using Step = KioskOrderUploadController::Step;

// Adds to the shared fixture the kiosk mode, a named store and a named network; the photo failure
// test expects both names in its message.
class KioskUpload : public UploadScreens {
protected:
    // compose() comes first because it builds new service doubles: a queue filled before it would
    // sit in the old one. show() comes last, so the screen finds the store, the network and the
    // photos in place. Without photos the "order" queue stays out of the map and reads as nullopt,
    // not as an empty list.
    void open(const Device& device, std::vector<ImageUploadPtr> photos = {}) {
        compose(device, "mode_byod_kiosk");
        auto store = std::make_shared<domain::Store>();
        store->business = "Brisola Photo Centre";
        properties->assignExtendedProperties(store);
        auto general = std::make_shared<domain::GeneralSettings>();
        general->localNetowrk = "BrisolaInStore";
        stock->setGeneralSettings(general);
        if (!photos.empty()) uploads->queues["order"] = std::move(photos);
        show("KioskOrderUploadController");
    }
    std::shared_ptr<KioskOrderUploadController> screen() { return screenOf<KioskOrderUploadController>(); }
    mobile::module::upload::KioskOrderUploadContent& content() { return *screen()->content(); }
};

TEST_F(KioskUpload, SessionPhotosThenOrderDataThenTheFlowGoesOn) {
    for (const Device& device : {PHONE, TABLET}) {
        std::vector<ImageUploadPtr> photos;
        // The ids 200 to 204 also name the picture files, so each photo gets its own picture, with
        // hues from 0 to 0.8.
        for (int i = 0; i < 5; ++i) photos.push_back(photo(i / 5.0, 200 + i));
        photos[0]->complete();
        // Progress is already at 30 of 100 when the screen opens; the later step to 60 of 100 must
        // show as 0.6 in the same cell.
        photos[1]->updateProgress(30, 100);
        open(device, photos);
        ASSERT_TRUE(screen()) << device.name;
        EXPECT_EQ(screen()->step(), Step::OpeningSession);
        EXPECT_EQ(waitMessage(), "shown");
        EXPECT_FALSE(content().transferDonePanel->visible());
        // Answers the session request the double has held since the screen opened. Until then the
        // step stays at OpeningSession and the wait panel is up.
        kiosk->answerSession(true);
        settle();
        EXPECT_EQ(screen()->step(), Step::SendingPhotos);
        EXPECT_EQ(heard("queueCartUploadsRequest"), 1u);
        EXPECT_EQ(waitMessage(), "");
        auto grid = cells(content().uploadsList);
        ASSERT_EQ(grid.size(), 5u);
        for (auto* cell : grid) EXPECT_FALSE(shows(cell->cancelButton));
        photos[1]->updateProgress(60, 100);
        EXPECT_DOUBLE_EQ(grid[1]->progressBar->progress(), 0.6) << "progress is reported";
        review("kiosk-upload-sending", device);
        // The event type is the right one but the queue is not, so the step must not move; the
        // same event for "order" then moves it on.
        announce("imageUploadQueueComplete", "online");
        EXPECT_EQ(screen()->step(), Step::SendingPhotos) << "another queue";
        announce("imageUploadQueueComplete", "order");
        EXPECT_EQ(screen()->step(), Step::TransferringOrder);
        ASSERT_EQ(kiosk->transfers.size(), 1u);
        kiosk->answerTransfer(true);
        settle();
        EXPECT_EQ(ScreenFlow::continued, 1);
        // The counter is static and outlives the composition, so the tablet's pass would otherwise
        // read 2.
        ScreenFlow::continued = 0;
    }
}

TEST_F(KioskUpload, NoPhotosToSendGoesFromTheSessionToTheOrderData) {
    open(PHONE);
    kiosk->answerSession(true);
    settle();
    EXPECT_EQ(screen()->step(), Step::TransferringOrder);
    EXPECT_EQ(kiosk->transfers.size(), 1u);
}

TEST_F(KioskUpload, AnOrderAlreadyTransferredShowsTheDonePanelAndSendsNothing) {
    for (const Device& device : {PHONE, TABLET}) {
        // Does not use open(): the transferred flag has to be set after compose() has made the
        // kiosk double and before show() creates the screen.
        compose(device, "mode_byod_kiosk");
        kiosk->transferred = true;
        show("KioskOrderUploadController");
        ASSERT_TRUE(screen()) << device.name;
        EXPECT_TRUE(content().transferDonePanel->visible());
        EXPECT_FALSE(content().transferInfoPanel->visible());
        EXPECT_FALSE(content().uploadsList->visible());
        review("kiosk-upload-transferred", device);
        tap(content().continueButton);
        settle();
        EXPECT_EQ(ScreenFlow::continued, 1);
        EXPECT_TRUE(kiosk->sessions.empty());
        EXPECT_EQ(heard("queueCartUploadsRequest"), 0u);
        // The flow counts the continue without popping a full screen, so the same screen is still
        // there to be cancelled.
        tap(content().cancelButton);
        EXPECT_EQ(ScreenFlow::wentBack, 1);
        ScreenFlow::continued = ScreenFlow::wentBack = 0;
    }
}

// Each case fails twice: the first failure is answered with Retry, which must repeat the failed
// step, and the second with Cancel, which must go back. The lambdas capture the fixture and read
// its kiosk when called, so they work on the double that open() has just made.
TEST_F(KioskUpload, EachStepsFailureAsksCancelOrRetry) {
    struct Case {
        const char* name;
        std::function<void()> fail;
        std::string message;
        Step retried;
    };
    const Case cases[] = {
        {"session",
         [this] { kiosk->answerSession(false, ScriptedKiosk::error("problemSetOrder")); },
         "The kiosk could not register your order. Please try again.", Step::OpeningSession},
        {"order not built",
         [this] {
             // On the first call this moves the screen on to the transfer. After Retry no session
             // is waiting, so the same line does nothing and the transfer alone is answered.
             kiosk->answerSession(true);
             settle();
             kiosk->answerTransfer(false, ScriptedKiosk::error("problemCreatingOrderTryLater", {3004}));
         },
         "There was a problem creating your order. Please try again later.", Step::TransferringOrder},
        {"order data",
         [this] {
             kiosk->answerSession(true);
             settle();
             kiosk->answerTransfer(false, ScriptedKiosk::error("problemTransferOrderData"));
         },
         "Your order could not be sent to the kiosk. Please try again.", Step::TransferringOrder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(PHONE);
        c.fail();
        settle();
        EXPECT_EQ(alertMessage(), c.message);
        // Read after the failure, so the comparison below covers what Retry itself does and not
        // what the failure did.
        const int resetsBefore = kiosk->resets;
        press(overlay->currentAlert(), "Retry");
        EXPECT_EQ(screen()->step(), c.retried);
        // Answering empties both lists, so the sum counts what Retry asked for: one session and no
        // transfer in the first case, no session and one transfer in the other two.
        EXPECT_EQ(kiosk->sessions.size() + kiosk->transfers.size(), 1u) << "the failed step again, only";
        EXPECT_EQ(kiosk->resets, resetsBefore);
        c.fail();
        settle();
        press(overlay->currentAlert(), "Cancel");
        EXPECT_EQ(ScreenFlow::wentBack, 1);
        ScreenFlow::wentBack = 0;
    }
}

TEST_F(KioskUpload, ALostLinkIsAFailedSessionToRetryNotACrash) {
    compose(PHONE, "mode_byod_kiosk");
    // Makes createSession() throw a logic_error instead of keeping the callback; the screen has to
    // turn that into the ordinary session alert and one reset of the link.
    kiosk->linked = false;
    show("KioskOrderUploadController");
    EXPECT_EQ(alertMessage(), "The kiosk could not register your order. Please try again.");
    EXPECT_EQ(kiosk->resets, 1);
    // With the link back, Retry reaches the double and leaves one waiting session. The "order"
    // queue was not filled here, so a successful answer leads straight to the transfer.
    kiosk->linked = true;
    press(overlay->currentAlert(), "Retry");
    EXPECT_EQ(kiosk->sessions.size(), 1u);
    kiosk->answerSession(true);
    settle();
    EXPECT_EQ(screen()->step(), Step::TransferringOrder);
}

TEST_F(KioskUpload, APhotoFailureResetsTheLinkAndNamesTheStoreAndNetwork) {
    open(PHONE, {photo(0.3, 1), photo(0.6, 2)});
    kiosk->answerSession(true);
    settle();
    // The failure is announced on the bus; the queue in the double still holds both photos.
    announce("imageUploadQueueFailure", "order");
    EXPECT_EQ(kiosk->resets, 1);
    EXPECT_EQ(alertMessage(),
              "The photos could not be sent to the kiosk of Brisola Photo Centre. Please check that you are connected to "
              "the network BrisolaInStore.");
    press(overlay->currentAlert(), "Retry");
    // Retry goes out as a request on the bus, not as a call on the upload double, so it is counted
    // with heard(). The screen stays at its step, and a second failure can be announced.
    EXPECT_EQ(heard("uploadQueueRetryRequest"), 1u);
    EXPECT_EQ(screen()->step(), Step::SendingPhotos);
    announce("imageUploadQueueFailure", "order");
    press(overlay->currentAlert(), "Cancel");
    // One clearing over the whole test, with both failures and the Retry between them included.
    EXPECT_EQ(uploads->count("clearUploads"), 1u);
    EXPECT_EQ(ScreenFlow::wentBack, 1);
}

}  // namespace
}  // namespace upload_screen_test

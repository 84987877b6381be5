// The upload status screens: the cells' states, the pause rule, the
// connection checks, failures, completion and cancelling, on the virtual
// clock; review pictures under build/review/cart/.
#include <gtest/gtest.h>

#include "mobile/module/upload/UploadScreensFixture.h"

namespace upload_screen_test {
namespace {

using mobile::module::upload::ImageUploadView;
using mobile::module::upload::OnlineUploadsController;
using mobile::module::upload::OrderUploadsController;
using mobile::module::upload::UploadStatusController;

// This preference holds the string "true" or "false". As the pause cases below show, "true" keeps
// the online queue from resuming only while the uploadAllowPause setting is "true".
constexpr const char* ONLINE_PAUSED = domain::CustomerPreference::ONLINE_UPLOAD_MANUALLY_PAUSED;

// The helpers look the screen up anew at each call, so after another compose() in a loop they
// reach the new screen and not the one of the pass before. content() dereferences the screen
// without a check: call it, and the two helpers built on it, only after show() and while a status
// screen is still on top.
class UploadStatus : public UploadScreens {
protected:
    std::shared_ptr<UploadStatusController> screen() { return screenOf<UploadStatusController>(); }
    mobile::module::upload::UploadStatusContent& content() { return *screen()->content(); }
    // An empty result stands both for a content without a message view and for a view whose text
    // is empty.
    std::string message() { return content().uploadsMessage ? content().uploadsMessage->text() : ""; }
    std::string pauseLabel() { return content().pauseUploadsButton->labelView->text(); }
};

// Runs with the queue paused by the customer, so that the four cells can be checked without a
// resume request. The steps after the review picture change the second cell, which is why the
// picture is taken before them.
TEST_F(UploadStatus, CellsShowWaitingSendingUploadedAndFailed) {
    for (const Device& device : {PHONE, TABLET}) {
        compose(device);
        setting("uploadAllowPause", "true");
        preference(ONLINE_PAUSED, "true");
        uploads->queues["online"] = fourStates();
        show("OnlineUploadsController");
        auto grid = cells(content().uploadsList);
        ASSERT_EQ(grid.size(), 4u) << device.name;
        struct Expected {
            bool status;
            std::string text;
            bool progress, cancel;
        };
        // The rows follow the order of fourStates(): waiting, being sent, uploaded, failed. A cell
        // shows either its bar or its status text, not both, and offers cancelling while it waits
        // or after it failed, but not while it is being sent or once it is uploaded.
        const Expected table[] = {{false, "", true, true}, {false, "", true, false}, {true, "Uploaded", false, false},
                                  {true, "Failed", false, true}};
        for (std::size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(std::string(device.name) + " cell " + std::to_string(i));
            EXPECT_EQ(grid[i]->statusView->visible(), table[i].status);
            // The "" in the table only marks a hidden status, so the text is compared just where
            // the status shows.
            if (table[i].status) {
                EXPECT_EQ(grid[i]->statusView->text(), table[i].text);
            }
            EXPECT_EQ(grid[i]->progressBar->visible(), table[i].progress);
            EXPECT_EQ(shows(grid[i]->cancelButton), table[i].cancel);
        }
        EXPECT_DOUBLE_EQ(grid[1]->progressBar->progress(), 0.4);
        // Paused by the customer: the button offers to resume and nothing resumes.
        EXPECT_EQ(pauseLabel(), "Resume");
        EXPECT_EQ(heard("uploadQueueResumeRequest"), 0u);
        EXPECT_FALSE(shows(content().checkoutButton));
        EXPECT_FALSE(shows(content().retryUploadsButton));
        review("online-uploads", device);
        // A report of the upload being sent moves its bar; a completion ends the following.
        grid[1]->imageUpload()->updateProgress(90000, 100000);
        // 90000 of 100000 bytes reported gives 0.9, up from the 0.4 the cell started with.
        EXPECT_DOUBLE_EQ(grid[1]->progressBar->progress(), 0.9);
        grid[1]->imageUpload()->complete();
        EXPECT_EQ(grid[1]->statusView->text(), "Uploaded");
        // An uploaded photo has nothing more to report, so its cell lets go of the upload.
        EXPECT_FALSE(grid[1]->isFollowing());
    }
}

// With an empty queue the screen still opens, but only with its message. The failure announced
// below is for its own queue, so the missing alert comes from the screen not listening, not from
// the filter on queue names.
TEST_F(UploadStatus, EmptyOnlineQueueShowsItsMessageAndListensForNothing) {
    for (const Device& device : {PHONE, TABLET}) {
        compose(device);
        setting("uploadAllowPause", "true");
        show("OnlineUploadsController");
        EXPECT_EQ(message(), "There are no uploads into your account.") << device.name;
        EXPECT_FALSE(shows(content().pauseUploadsButton));
        EXPECT_FALSE(shows(content().retryUploadsButton));
        EXPECT_FALSE(screen()->hasUploads());
        announce("imageUploadQueueFailure", "online");
        EXPECT_EQ(alertMessage(), "");
        EXPECT_EQ(toast(), "");
        EXPECT_TRUE(requests.empty());
        review("online-uploads-empty", device);
    }
}

// The preference counts only where pausing is allowed. Without the button a customer could not
// resume, so a stored "true" is then passed over and the queue resumes.
TEST_F(UploadStatus, PauseFollowsTheSettingAndThePreference) {
    struct Case {
        const char* allowPause;  // nullptr: unset
        const char* preference;
        bool button;
        const char* label;
        std::size_t resumes;
    };
    // An unset setting behaves as "false": no button, and one resume request in spite of the
    // paused preference. The paused case has to stay last, because the taps after the loop work on
    // the screen it leaves behind.
    const Case cases[] = {{nullptr, "true", false, "", 1}, {"false", "true", false, "", 1},
                          {"true", "false", true, "Pause", 1}, {"true", "true", true, "Resume", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.allowPause ? c.allowPause : "unset") + "/" + c.preference);
        compose(PHONE);
        if (c.allowPause) setting("uploadAllowPause", c.allowPause);
        preference(ONLINE_PAUSED, c.preference);
        uploads->queues["online"] = {photo(0.1, 1), photo(0.6, 2)};
        show("OnlineUploadsController");
        EXPECT_EQ(shows(content().pauseUploadsButton), c.button);
        if (c.button) {
            EXPECT_EQ(pauseLabel(), c.label);
        }
        EXPECT_EQ(heard("uploadQueueResumeRequest"), c.resumes);
    }
    // The button flips the queue and its own label.
    tap(content().pauseUploadsButton);
    // The last case ended paused with no resume request heard, so the first tap is a resume and
    // brings the count from 0 to 1; the second tap pauses again.
    EXPECT_EQ(heard("uploadQueueResumeRequest"), 1u);
    EXPECT_EQ(pauseLabel(), "Pause");
    tap(content().pauseUploadsButton);
    EXPECT_EQ(heard("uploadQueuePauseRequest"), 1u);
    EXPECT_EQ(pauseLabel(), "Resume");
}

// The warning needs both halves of the rule: mobile data in use and a setting that says "false".
TEST_F(UploadStatus, MobileDataRule) {
    struct Case {
        const char* useMobileData;  // nullptr: unset
        bool mobile;
        bool wifiMessage;
    };
    // An unset setting allows mobile data, as "true" does, and over Wi-Fi even "false" lets the
    // queue resume.
    const Case cases[] = {{"false", true, true}, {nullptr, true, false}, {"false", false, false}, {"true", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.useMobileData ? c.useMobileData : "unset") + (c.mobile ? " mobile" : " wifi"));
        compose(PHONE);
        if (c.useMobileData) setting("uploadUseMobileData", c.useMobileData);
        connection->mobileData = c.mobile;
        uploads->queues["order"] = {photo(0.3, 1)};
        show("OrderUploadsController");
        const std::string wifi =
            "Photos upload over Wi-Fi only. Connect to a Wi-Fi network, or allow mobile data in the upload settings.";
        EXPECT_EQ(alertMessage(), c.wifiMessage ? wifi : "");
        // The screen either warns or resumes. A resume request beside the warning would send
        // photos over the connection the customer has ruled out.
        EXPECT_EQ(heard("uploadQueueResumeRequest"), c.wifiMessage ? 0u : 1u);
    }
}

// Covers both ways out of the connection warning: the customer's Retry, and an upload that starts
// by itself while the warning is on show.
TEST_F(UploadStatus, NoConnectionAsksAndRetriesThroughTheMonitor) {
    compose(PHONE);
    connection->connected = false;
    uploads->queues["order"] = {photo(0.2, 1), photo(0.7, 2)};
    show("OrderUploadsController");
    EXPECT_EQ(alertMessage(),
              "Your photos cannot be uploaded without an internet connection. Please check your connection and try again.");
    EXPECT_EQ(heard("uploadQueueResumeRequest"), 0u);
    press(overlay->currentAlert(), "Retry");
    // Retry does not resume the queue directly. It asks the connection monitor, which holds the
    // check until answer() is called, so the connection has to be set to true before that call for
    // the resume to follow.
    ASSERT_EQ(connection->checks.size(), 1u);
    connection->connected = true;
    connection->answer();
    settle();
    EXPECT_EQ(heard("uploadQueueResumeRequest"), 1u);

    // An upload that starts takes a warning on show away.
    connection->connected = false;
    advance(1);
    announce("imageUploadConnectionLost", "");
    // A lost connection is not reported at once: the screen waits RECONNECT_CHECK_MS, checks, and
    // warns only if the connection is still missing.
    advance(UploadStatusController::RECONNECT_CHECK_MS);
    settle();
    ASSERT_NE(alertMessage(), "");
    // The start event carries the queue's name and its first photo; a started upload proves the
    // connection works, so the warning is out of date.
    announce("imageUploadStart", "order", "", uploads->queues["order"][0]);
    EXPECT_EQ(alertMessage(), "");
}

// The first loss starts the wait and a second one within it neither restarts it nor adds another.
// With losses at 0 and 4000 ms the check is due at 10000 ms: the test looks at 9900 ms, where
// nothing has happened, and at 10100 ms, where the count has gone from 1 to 2.
TEST_F(UploadStatus, TwoLostConnectionsWithinTenSecondsGiveOneCheck) {
    compose(PHONE);
    uploads->queues["order"] = {photo(0.4, 1)};
    show("OrderUploadsController");
    ASSERT_EQ(heard("uploadQueueResumeRequest"), 1u);
    auto lost = [this] {
        bus->dispatchEvent(std::make_shared<ImageUploadEvent>(ImageUploadEvent::IMAGE_UPLOAD_CONNECTION_LOST));
    };
    lost();
    advance(4000);
    lost();
    EXPECT_TRUE(screen()->isReconnectCheckPending());
    advance(UploadStatusController::RECONNECT_CHECK_MS - 4000 - 100);
    EXPECT_EQ(heard("uploadQueueResumeRequest"), 1u) << "not before 10 s";
    advance(200);
    EXPECT_EQ(heard("uploadQueueResumeRequest"), 2u);
    EXPECT_FALSE(screen()->isReconnectCheckPending());
    // Another 20 s would bring out a second check, which the loss at 4000 ms would have made due
    // at 14000 ms.
    advance(UploadStatusController::RECONNECT_CHECK_MS * 2);
    EXPECT_EQ(heard("uploadQueueResumeRequest"), 2u) << "one check for both";
}

// Follows one screen through its failures, with the request counts adding up from step to step, so
// the order of the steps matters.
TEST_F(UploadStatus, FailureAsksRetryOrCancelAndSessionTimeoutAsksForALogin) {
    compose(PHONE);
    setting("uploadAllowPause", "true");
    uploads->queues["online"] = {photo(0.5, 1), photo(0.9, 2)};
    show("OnlineUploadsController");
    // An expired session is not a fault of the photo: the screen asks for a login and shows no
    // retry alert.
    announce("imageUploadFailure", "online", "SESSION_TIMEOUT");
    EXPECT_EQ(heard("sessionRestoreLogin"), 1u);
    EXPECT_EQ(alertMessage(), "");
    announce("imageUploadQueueFailure", "order");
    EXPECT_EQ(alertMessage(), "") << "another queue's failure";
    announce("imageUploadQueueFailure", "online");
    EXPECT_EQ(alertMessage(), "Some photos could not be uploaded. Please try again.");
    press(overlay->currentAlert(), "Cancel");
    EXPECT_TRUE(shows(content().retryUploadsButton));
    EXPECT_FALSE(shows(content().pauseUploadsButton));
    // Cancel in the alert does not cancel the uploads. It lets the queue go on with what it can
    // still send and puts the retry button in the place of the pause button.
    EXPECT_EQ(uploads->count("continueProcessingUploads"), 1u);
    tap(content().retryUploadsButton);
    settle();
    // Retrying from the button swaps the two buttons back. The alert's own Retry further down
    // sends the same request, hence the count of 2 at the end.
    EXPECT_EQ(heard("uploadQueueRetryRequest"), 1u);
    EXPECT_FALSE(shows(content().retryUploadsButton));
    EXPECT_TRUE(shows(content().pauseUploadsButton));
    announce("imageUploadFailure", "online");
    press(overlay->currentAlert(), "Retry");
    EXPECT_EQ(heard("uploadQueueRetryRequest"), 2u);
}

// The failure happened before there was a screen to hear its event, so the screen has to ask the
// queue for its state when it opens. It then shows the alert instead of resuming, and holds the
// scheduled reset of the queue while it is open.
TEST_F(UploadStatus, AQueueFailedBeforeTheScreenAsksAtOnce) {
    compose(PHONE);
    uploads->queues["order"] = {photo(0.5, 1)};
    uploads->failed.insert("order");
    show("OrderUploadsController");
    EXPECT_EQ(alertMessage(), "Some photos could not be uploaded. Please try again.");
    EXPECT_EQ(heard("uploadQueueResumeRequest"), 0u);
    EXPECT_EQ(uploads->count("pauseScheduledQueueReset order"), 1u);
}

TEST_F(UploadStatus, OrderScreenCompletesOnceWithAToastAndGoesOn) {
    for (const Device& device : {PHONE, TABLET}) {
        compose(device);
        uploads->queues["order"] = fourStates();
        // Clears the error count of the fourth photo, the failed one, so that the screen opens on
        // a queue without a failure.
        uploads->queues["order"][3]->resetErrorCount();
        show("OrderUploadsController");
        EXPECT_EQ(message(), "The photos of your cart are being uploaded. You may keep shopping meanwhile.");
        // Unlike the online screen, this one offers no cancelling in any state.
        for (auto* cell : cells(content().uploadsList)) EXPECT_FALSE(shows(cell->cancelButton)) << device.name;
        EXPECT_TRUE(shows(content().checkoutButton));
        EXPECT_TRUE(shows(content().continueShoppingButton));
        review("order-uploads", device);
        announce("imageUploadQueueComplete", "online");
        EXPECT_EQ(ScreenFlow::continued, 0) << "another queue";
        announce("imageUploadQueueComplete", "order");
        EXPECT_EQ(ScreenFlow::continued, 1);
        EXPECT_EQ(toast(), "All photos are uploaded");
        // Completion may be announced again for the same queue; going on a second time would move
        // the flow one screen too far.
        announce("imageUploadQueueComplete", "order");
        EXPECT_EQ(ScreenFlow::continued, 1) << "once";
        // The counter is static and the next device expects it to start at 0.
        ScreenFlow::continued = 0;
    }
}

// The text depends on whether uploads can go on in the background, since that decides whether
// closing the app would stop them.
TEST_F(UploadStatus, OrderDialogueNamesTheBackgroundRuleAndClosesOnCompletion) {
    for (const Device& device : {PHONE, TABLET}) {
        for (bool background : {true, false}) {
            compose(device);
            uploads->background = background;
            uploads->queues["order"] = fourStates();
            show("OrderUploadsController", true);
            ASSERT_TRUE(screen()) << device.name;
            EXPECT_EQ(content().titleView->text(), "Uploads of my order");
            EXPECT_EQ(message(), background ? "The photos of your order are still uploading. You may wait here, or close "
                                              "this and they go on uploading in the background."
                                            : "The photos of your order are still uploading. Please keep the app open "
                                              "until they are all sent.");
            // The dialogue has no checkout button at all, so the pointer itself is tested and not
            // its visibility.
            EXPECT_FALSE(content().checkoutButton);
            EXPECT_TRUE(shows(content().closeButton));
            // Both passes of a device would use the same picture name, so only the background one
            // is kept.
            if (background) review("order-uploads-dialogue", device);
            tap(content().closeButton);
            settle();
            EXPECT_EQ(ScreenFlow::wentBack, 1);
            ScreenFlow::wentBack = 0;
        }
    }
}

TEST_F(UploadStatus, ADialogueWhoseQueueEmptiedBeforeEnablingClosesAtOnce) {
    compose(PHONE);
    uploads->queues["order"] = {photo(0.2, 1)};
    uploads->readsBeforeEmpty = 1;  // the screen's making reads it; it is empty when enabled
    show("OrderUploadsController", true);
    // The screen is made with one photo and finds none when it is enabled. It takes that as
    // completion, with the toast and the step onwards, since no later event would come to close
    // it.
    EXPECT_EQ(ScreenFlow::continued, 1);
    EXPECT_EQ(toast(), "All photos are uploaded");
    EXPECT_FALSE(screenOf<OrderUploadsController>());
}

// The demo backend's quick answers upload a few photos before the screen is
// on: the screen still lists the photos it was made for, each uploaded.
TEST_F(UploadStatus, AQueueUploadedBeforeTheScreenIsEnabledListsItsPhotosAsUploaded) {
    for (const Device& device : {PHONE, TABLET}) {
        compose(device);
        setting("uploadAllowPause", "true");
        uploads->queues["online"] = {photo(0.2, 1), photo(0.5, 2), photo(0.8, 3)};
        // The photos are completed before the screen exists, so their cells must take the state
        // from the uploads themselves and cannot wait for a report.
        for (const auto& upload : uploads->queues["online"]) upload->complete();
        uploads->readsBeforeEmpty = 1;  // the screen's making reads it; it is empty when enabled
        show("OnlineUploadsController");
        auto grid = cells(content().uploadsList);
        ASSERT_EQ(grid.size(), 3u) << device.name << ": the photos uploaded";
        for (auto* cell : grid) {
            EXPECT_TRUE(cell->statusView->visible());
            EXPECT_EQ(cell->statusView->text(), "Uploaded");
            EXPECT_FALSE(cell->progressBar->visible());
            EXPECT_FALSE(shows(cell->cancelButton));
        }
        EXPECT_EQ(toast(), "All photos are uploaded");
        EXPECT_EQ(message(), "These photos are being uploaded into your online albums. You may keep using the app meanwhile.")
            << "the message stays";
        EXPECT_FALSE(shows(content().pauseUploadsButton));
        EXPECT_FALSE(shows(content().retryUploadsButton));
        loadPictures();
        review("online-uploads-done", device);
    }
}

TEST_F(UploadStatus, CancellingTheLastOnlineRowShowsTheEmptyMessageWithoutAToast) {
    compose(PHONE);
    setting("uploadAllowPause", "true");
    uploads->queues["online"] = {photo(0.1, 1), photo(0.8, 2)};
    show("OnlineUploadsController");
    // Each cancelled row leaves the list, so the cells are fetched again on every pass: two rows,
    // then one.
    for (int left = 2; left > 0; --left) {
        auto grid = cells(content().uploadsList);
        ASSERT_EQ(grid.size(), static_cast<std::size_t>(left));
        tap(grid.front()->cancelButton);
        settle();
    }
    EXPECT_EQ(uploads->count("cancelUpload online"), 2u);
    EXPECT_TRUE(uploads->queues["online"].empty());
    EXPECT_EQ(message(), "There are no uploads into your account.");
    EXPECT_FALSE(shows(content().pauseUploadsButton));
    announce("imageUploadQueueComplete", "online");
    // The queue emptied by cancelling, so a completion announced afterwards must not claim that
    // all photos are uploaded.
    EXPECT_EQ(toast(), "");
}

TEST_F(UploadStatus, DisablingStopsProgressReportsAndResumesTheScheduledReset) {
    compose(PHONE);
    uploads->queues["online"] = {photo(0.1, 1)};
    show("OnlineUploadsController");
    auto upload = uploads->queues["online"][0];
    auto cell = cells(content().uploadsList).at(0);
    upload->updateProgress(10, 100);
    EXPECT_DOUBLE_EQ(cell->progressBar->progress(), 0.1);
    // Changing to another process disables the screen, which hands the queue its scheduled reset
    // back.
    manager->setCurrentProcess("HomeProcess", false, true);
    settle();
    EXPECT_EQ(uploads->count("resumeScheduledQueueReset online"), 1u);
    int reports = 0;
    // The test listens to the upload itself and still hears nothing, so it is the upload's
    // reporting that has been switched off, not just the cell's connection to it.
    platform::ScopedConnection counting = upload->stateUpdated().connect([&](ImageUpload&) { ++reports; });
    upload->updateProgress(50, 100);
    EXPECT_EQ(reports, 0);
}

}  // namespace
}  // namespace upload_screen_test

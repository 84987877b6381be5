// Sharing a photo to Facebook from the "shareAlbumImage" request: the
// permission asked for first when it is missing (in the login dialogue,
// behind the wait panel, with a retry after a refusal and silence after the
// user closed it), then the share dialogue on a phone and on a tablet with
// its message, the post, its failure question and its completion; and the
// review pictures of the dialogue.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/ReviewPicture.h"
#include "mobile/model/domain/AlbumImage.h"
#include "mobile/model/events/SocialEvent.h"
#include "mobile/module/ShellScreens.h"
#include "mobile/module/albumSource/SourceEvent.h"
#include "mobile/module/social/LoginWebView.h"
#include "mobile/module/social/ShareImage.h"
#include "mobile/module/social/SocialSharingService.h"
#include "mobile/ui/dialogues/AlertDialogue.h"
#include "mobile/ui/dialogues/ProgressDialogue.h"
#include "mobile/ui/view/NavigableScreen.h"
#include "platform/web/FakeWebView.h"
#include "social/web/StageWebViewProxy.h"

namespace mobile::module::social::test {
namespace {

using model::domain::AlbumImage;
using model::domain::AlbumImagePtr;
using ui::test::PHONE;
using ui::test::TABLET;

// The Facebook side: whether it may publish, and the answers the test gives.
class FakeSharing : public SocialSharingService {
public:
    // The name must come back in bold in the dialogue's description, where the first test looks
    // for it between b tags.
    std::string sharingUsername() const override { return "Sam Fields"; }
    bool isSharingEnabled() const override { return enabled; }
    // The completion is stored before the hook runs, so the hook finds a waiting request. Nothing
    // is granted or refused here; the flow stands still until answerEnable() is called.
    void enableSharing(Completion onComplete) override {
        ++enableCalls;
        pendingEnable = std::move(onComplete);
        if (onEnable) onEnable();
    }
    // The message is added to the list and the photo replaces the one before it. The caller stays
    // behind its wait panel until answerPost() runs the stored completion.
    void postImage(const std::string& message, const AlbumImagePtr& image, Completion onComplete) override {
        posts.push_back(message);
        postedImage = image;
        pendingPost = std::move(onComplete);
    }
    // The flag is set before the completion runs, so code called from it that asks
    // isSharingEnabled() already sees the new answer.
    void answerEnable(bool ok) {
        enabled = ok;
        // The slot is emptied before the call. A completion that asks again at once would store a
        // new one there, and clearing the slot afterwards would lose it. An answer without a
        // waiting request fails the assertion below.
        auto done = std::exchange(pendingEnable, nullptr);
        ASSERT_TRUE(done) << "no permission request is waiting";
        done(ok);
    }
    // Same hand-over as answerEnable(), but no flag changes: a failed post does not take the
    // permission away.
    void answerPost(bool ok) {
        auto done = std::exchange(pendingPost, nullptr);
        ASSERT_TRUE(done) << "no post is waiting";
        done(ok);
    }

    bool enabled = false;
    int enableCalls = 0;
    // Set by open() to show Facebook's page; an empty hook is skipped.
    std::function<void()> onEnable;
    Completion pendingEnable, pendingPost;
    std::vector<std::string> posts;
    AlbumImagePtr postedImage;
};

// The shell's pictures, and the photo being shared as a local file at the asked box.
class PhotoPictures : public shell_test::LocalPictures {
public:
    using LocalPictures::getSource;
    ::ui::view::ImageSourcePtr getSource(const std::shared_ptr<const model::domain::AlbumImage>& image, int width,
                                         int height) override {
        // The box is noted before the null check, so a request that gets no picture counts as
        // well.
        asked.push_back({width, height});
        if (!image || photo.empty()) return nullptr;
        return std::make_shared<::ui::view::ImageSource>(photo.string());
    }
    std::filesystem::path photo;
    std::vector<std::pair<int, int>> asked;
};

// Runs the share flow on the composed shell with a fake Facebook service. A test calls open(),
// sets the permission, sends requestShare() and then plays the service's part through
// answerEnable() and answerPost(). The helpers look up the dialogue afresh on each call, so after
// a close they give null instead of a stale view.
class ShareImageTest : public shell_test::ShellScreens {
protected:
    // May be called again in one test, once for each device: the service, the photo and the
    // pictures are made anew, so counts start at zero. The list of web views is not emptied, which
    // is why the newest one is taken from its end.
    void open(const ui::test::Device& device) {
        compose(device);
        openHome();
        sharing = std::make_shared<FakeSharing>();
        // The fake is mapped before a share request is sent, so the flow finds it when it looks
        // for the service.
        injector->mapValue<SocialSharingService>(sharing);
        controllers.clear();
        injector->mapFactory<ShareImageViewController>([this](platform::Injector& in) {
            auto made = std::make_shared<ShareImageViewController>(in);
            controllers.push_back(made);
            return made;
        });
        // The tests need webView(), view() and isDismissed(), which they reach through the
        // implementation type.
        provider = std::dynamic_pointer_cast<SocialWebViewProviderImpl>(get<SocialWebViewProvider>());
        ASSERT_TRUE(provider);
        // Each permission request shows Facebook's page in the login web view.
        sharing->onEnable = [this] {
            // The load goes to a fake web view, and the last line of this hook ends it by hand, so
            // no server has to answer at this address.
            provider->webView()->load("https://127.0.0.1:1/social/facebook/www/v3.0/dialog/oauth?state=s");
            ASSERT_FALSE(views.empty());
            views.back()->completeLastLoad();
        };
        // Closing the login dialogue cancels the source's sign-in, which ends the request.
        cancelled = bus->subscribe(albumSource::SourceEvent::CANCEL_AUTHENTICATION, [this](platform::Event&) {
            // A cancel can arrive when no request is waiting, and answerEnable() would then fail
            // its assertion, hence the check.
            if (sharing->pendingEnable) sharing->answerEnable(false);
        }, 10);
        photo = std::make_shared<AlbumImage>();
        photo->externalSourceId = "ph-A1-60";
        photo->mediaSource = "facebook";
        photos = std::make_shared<PhotoPictures>();
        // These pictures take the shell's place in the injector below, so they take over its
        // assets too; otherwise the rest of the interface would have no asset source here.
        photos->assets = pictures->assets;
        // The picture is 400 by 300 while the preview is expected to ask for a square, so the size
        // asked for cannot simply be the picture's own.
        photos->photo = picture("lake", 0xFF3C7FB0, 400, 300);
        injector->mapValue<mobile::ui::ImageMaster>(photos);
    }
    // The phone's back button or the tablet's close button.
    void closeShare(const ui::test::Device& device) {
        // Fails when no share dialogue is open. On a phone the view has no close button of its
        // own, so the tap goes to the back button of the frame around it. Settling afterwards lets
        // the closing finish before the caller looks.
        auto view = shareView();
        ASSERT_TRUE(view);
        if (device.phone) {
            auto frame = shareFrame();
            ASSERT_TRUE(frame);
            tap(frame->backButton);
        } else {
            tap(view->closeButton);
        }
        settle();
    }
    void requestShare() {
        // The event carries the photo object itself, which lets a test compare it by pointer with
        // the one that reaches postImage().
        bus->dispatchEvent(std::make_shared<model::events::SocialEvent>(model::events::SocialEvent::SHARE_ALBUM_IMAGE,
                                                                         "facebook", photo));
        settle();
    }
    std::shared_ptr<mobile::ui::dialogues::AlertDialogue> alert() const { return overlay->currentAlert(); }
    // A wait panel that does not exist counts as not waiting, the same as a hidden one.
    bool waiting() const { return overlay->waitPanel() && overlay->waitPanel()->isShowing(); }
    // The open share dialogue's view and (on a phone) its frame.
    std::shared_ptr<ShareImageViewController> controller() {
        // Looks at the newest controller only. It gives null when none was made, when the last one
        // is already destroyed, and when it still exists but has closed, so a plain truth check
        // tells whether the dialogue is open.
        auto made = controllers.empty() ? nullptr : controllers.back().lock();
        return made && made->isOpen() ? made : nullptr;
    }
    std::shared_ptr<ShareImageView> shareView() {
        auto open = controller();
        return open ? open->view() : nullptr;
    }
    std::shared_ptr<mobile::ui::view::NavigableScreen> shareFrame() {
        auto open = controller();
        return open ? open->frame() : nullptr;
    }
    void review(const std::string& name, const ui::test::Device& device) {
        // Two frames are run first so that recent changes are drawn. The picture goes under the
        // working directory, for example share-failed- plus the device name and .png; nothing here
        // compares it, so it cannot fail a test by its looks.
        frames(2);
        auto picture = stage->snapshot();
        auto folder = std::filesystem::current_path() / "review" / "social";
        std::filesystem::create_directories(folder);
        test_support::writeReviewPicture(*picture, folder / ("share-" + name + "-" + device.name + ".png"));
    }
    void type(const std::string& text) {
        auto view = shareView();
        ASSERT_TRUE(view && view->messageTextInput);
        // Replaces the whole text instead of adding to it: typing "Second try" over "First try"
        // posts just "Second try".
        view->messageTextInput->setText(text);
    }

    // Declared before the factory that fills it. Members are destroyed in reverse order, so the
    // factory goes first and cannot add to a list that is gone.
    std::vector<std::shared_ptr<platform::FakeWebView>> views;
    platform::ScopedWebViewFactory factory{[this](const platform::WebViewOptions& options) {
        auto view = std::make_shared<platform::FakeWebView>(options);
        view->pictureColor = 0xFFE8EEF8;
        views.push_back(view);
        return view;
    }};
    std::shared_ptr<FakeSharing> sharing;
    // Weak pointers, so the test does not keep a closed controller alive and hide that the
    // application let go of it.
    std::vector<std::weak_ptr<ShareImageViewController>> controllers;
    std::shared_ptr<SocialWebViewProviderImpl> provider;
    platform::Subscription cancelled;
    AlbumImagePtr photo;
    std::shared_ptr<PhotoPictures> photos;
};

// The path without questions, from request to completion alert, on both devices. The permission is
// set before the request because the flow decides at that moment whether to ask for it.
TEST_F(ShareImageTest, WithThePermissionTheDialogueOpensAtOnceAndPosts) {
    for (const auto* device : {&PHONE, &TABLET}) {
        SCOPED_TRACE(device->name);
        open(*device);
        sharing->enabled = true;
        requestShare();
        EXPECT_EQ(sharing->enableCalls, 0);
        EXPECT_TRUE(provider->isDismissed()) << "no login dialogue";
        EXPECT_FALSE(waiting()) << "no wait panel";
        auto view = shareView();
        ASSERT_TRUE(view) << "the share dialogue is open";
        ASSERT_TRUE(view->descriptionText);
        EXPECT_TRUE(view->descriptionText->isHTML());
        // The name comes from sharingUsername(). Finding it inside tags is meaningful because the
        // label was just checked to read its text as HTML.
        EXPECT_NE(view->descriptionText->text().find("<b>Sam Fields</b>"), std::string::npos) << view->descriptionText->text();
        EXPECT_TRUE(view->messageTextInput->textInput->interactionEnabled()) << "the active dialogue takes input";
        if (device->phone) {
            EXPECT_FALSE(view->closeButton) << "the surrounding screen gives the way back";
            auto frame = shareFrame();
            ASSERT_TRUE(frame);
            // Passes with no navigation bar at all as well as with a hidden one.
            EXPECT_FALSE(frame->navBar && frame->navBar->visible());
        } else {
            EXPECT_TRUE(view->closeButton);
        }
        type("Our day at the lake");
        loadPictures();
        // The pictures object is new for each device, so one entry means one load on the second
        // pass too.
        ASSERT_EQ(photos->asked.size(), 1u) << "the preview is loaded once";
        EXPECT_GT(photos->asked[0].first, 0) << "at the preview's laid-out size";
        EXPECT_EQ(photos->asked[0].first, photos->asked[0].second) << "a square";
        review("dialogue", *device);

        press(view, "Share");
        EXPECT_EQ(sharing->posts, std::vector<std::string>{"Our day at the lake"});
        EXPECT_EQ(sharing->postedImage, photo);
        EXPECT_TRUE(waiting()) << "the post runs behind the wait panel";
        // The same field took input before the post, so this shows that the wait panel covers the
        // dialogue and does not close it.
        EXPECT_FALSE(view->messageTextInput->textInput->interactionEnabled()) << "covered, no input";
        sharing->answerPost(true);
        settle();
        ASSERT_TRUE(alert());
        EXPECT_FALSE(waiting());
        review("complete", *device);
        press(alert()->content(), "OK");
        // The dialogue stays until OK is pressed; the successful post alone just brings up the
        // alert.
        EXPECT_FALSE(shareView()) << "closing the completion alert closes the share dialogue";
    }
}

// Both ways out of the failure question: Cancel goes back to the typed text, Retry posts again
// without another press of Share.
TEST_F(ShareImageTest, AFailedPostAsksAndKeepsTheDialogueWithItsText) {
    open(PHONE);
    sharing->enabled = true;
    requestShare();
    type("First try");
    press(shareView(), "Share");
    sharing->answerPost(false);
    settle();
    ASSERT_TRUE(alert());
    review("failed", PHONE);
    press(alert()->content(), "Cancel");
    auto view = shareView();
    ASSERT_TRUE(view) << "cancel returns to the share dialogue";
    EXPECT_EQ(view->messageTextInput->text(), "First try");
    EXPECT_TRUE(view->messageTextInput->textInput->interactionEnabled());

    // The share button posts again; a retry after a second failure posts the text as it then stands.
    type("Second try");
    press(view, "Share");
    sharing->answerPost(false);
    settle();
    press(alert()->content(), "Retry");
    // The first two entries come from the two presses of Share and the third from Retry. Cancel
    // added none, or there would be four.
    EXPECT_EQ(sharing->posts, (std::vector<std::string>{"First try", "Second try", "Second try"}));
    // This needs a waiting post, so it also shows that Retry handed over a new completion.
    sharing->answerPost(true);
    settle();
    press(alert()->content(), "OK");
    EXPECT_FALSE(shareView());
}

TEST_F(ShareImageTest, ThePhoneBackButtonAndTheTabletCloseButtonCloseIt) {
    for (const auto* device : {&PHONE, &TABLET}) {
        SCOPED_TRACE(device->name);
        open(*device);
        sharing->enabled = true;
        requestShare();
        ASSERT_TRUE(shareView());
        // False means that the key was handled and goes no further. The dialogue swallows it, and
        // the phone's way back is the button on the screen.
        EXPECT_FALSE(backKey()) << "the back key is taken";
        settle();
        ASSERT_TRUE(shareView()) << "and does not close the dialogue";
        if (device->phone) {
            auto frame = shareFrame();
            ASSERT_TRUE(frame && frame->titleLabel);
            EXPECT_EQ(frame->titleLabel->text(), "Share on Facebook");
        }
        closeShare(*device);
        EXPECT_FALSE(shareView());
        EXPECT_TRUE(sharing->posts.empty());
    }
}

// The new fake starts without the permission, so the request takes the long way: ask, refuse,
// retry, grant, and only then the share dialogue.
TEST_F(ShareImageTest, WithoutThePermissionItIsAskedForFirst) {
    for (const auto* device : {&PHONE, &TABLET}) {
        SCOPED_TRACE(device->name);
        open(*device);
        requestShare();
        EXPECT_EQ(sharing->enableCalls, 1);
        EXPECT_TRUE(waiting()) << "the wait panel behind the login dialogue";
        // The hook in open() has loaded the page by now, because it runs inside enableSharing().
        EXPECT_FALSE(provider->isDismissed()) << "Facebook's page in the login dialogue";
        EXPECT_FALSE(shareView());

        // A refusal closes the login dialogue and asks; a retry opens Facebook's page again.
        sharing->answerEnable(false);
        settle();
        EXPECT_TRUE(provider->isDismissed());
        EXPECT_FALSE(waiting());
        ASSERT_TRUE(alert());
        review("permission-refused", *device);
        press(alert()->content(), "Retry");
        // Retry makes a second request, which runs the hook again and so brings the login dialogue
        // back.
        EXPECT_EQ(sharing->enableCalls, 2);
        EXPECT_FALSE(provider->isDismissed());
        EXPECT_TRUE(waiting());

        sharing->answerEnable(true);
        settle();
        EXPECT_TRUE(provider->isDismissed());
        EXPECT_FALSE(waiting());
        ASSERT_TRUE(shareView()) << "granted: the share dialogue opens";
        EXPECT_FALSE(alert());
        closeShare(*device);
        EXPECT_FALSE(shareView());
    }
}

// Compares two endings. A refusal brings a question that Cancel ends, while closing the login
// dialogue ends the flow in silence.
TEST_F(ShareImageTest, RefusedThenCancelledOrClosedEndsTheFlow) {
    open(TABLET);
    requestShare();
    sharing->answerEnable(false);
    settle();
    press(alert()->content(), "Cancel");
    EXPECT_FALSE(alert());
    EXPECT_FALSE(shareView());
    // Cancel must not ask again, so the count stays at one.
    EXPECT_EQ(sharing->enableCalls, 1);

    // Closing the login dialogue ends it without a word.
    requestShare();
    ASSERT_FALSE(provider->isDismissed());
    ASSERT_TRUE(provider->view());
    // The tap leads to the cancel event, and the listener from open() answers the request with
    // false. That is the same value as a refusal, yet no question may follow.
    tap(provider->view()->backButton);
    settle();
    EXPECT_TRUE(provider->isDismissed());
    EXPECT_FALSE(sharing->pendingEnable) << "the request was ended";
    EXPECT_FALSE(alert()) << "no question";
    EXPECT_FALSE(waiting());
    EXPECT_FALSE(shareView());
    // One request for each of the two shares; closing the dialogue caused no retry.
    EXPECT_EQ(sharing->enableCalls, 2);
}

}  // namespace
}  // namespace mobile::module::social::test

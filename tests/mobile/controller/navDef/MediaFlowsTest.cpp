// Photo selection over the running composition: the question when photos
// would be thrown away (back and leaving), committing and discarding, and
// the photo source and album kept consistent across nested selections.
#include <gtest/gtest.h>

#include "mobile/controller/navDef/FlowFixture.h"
#include "mobile/controller/navDef/MediaProcesses.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/transient/CartItemFixtures.h"
#include "mobile/module/navigation/INavProcessDelegate.h"

namespace mobile::controller::navDef::test {
namespace {

// A flow with a screen of its own that pushes photo selection into the cart
// item, and tells how each selection ended.
struct Selections {
    // Shared by the pushing flow and the presenter, in order of ending. The presenter's entries
    // start with "presented", so the two kinds can be told apart.
    static inline Lines ended;
};

// Selection is pushed here, not presented, and the prints screen is pushed after it has finished.
// The finished selection therefore stays on the road behind that screen, which the test of live
// selections depends on.
class PhotoStarter : public Flow {
public:
    BRISOLA_NAV_CLASS(PhotoStarter, Flow)
    using Flow::Flow;
    void start() override { push("HomeScreenController"); }
    void continueWithData(const NavData&) override {
        // Only the home screen starts a selection; an answer arriving while another screen is on
        // top does nothing.
        if (topIs("HomeScreenController")) pushProcess("SelectMediaProcess");
    }
    void navigateBack() override { pop(); }

protected:
    // The adapter writes into the cart's current item, so an item must be in the cart before the
    // selection is created; open() sees to that.
    void onChildProcessCreated(NavProcess& process) override {
        dynamic_cast<SelectMediaProcess&>(process).init(service<ISelectMediaDestination>("CartSelectMediaAdapter"),
                                                        ImageSelectionMode::MULTI_IMAGE);
    }
    void onChildProcessFinished(NavProcess&) override {
        Selections::ended.push_back("finished");
        push("PrintsSelectionController");
    }
    void onChildProcessCancelled(NavProcess&) override { Selections::ended.push_back("cancelled"); }
};

// A screen presenting a single-photo selection, as the designers do.
class Presenter : public module::navigation::INavProcessDelegate {
public:
    // `destination` must be set before the process is presented, because it is handed over as soon
    // as the process is created.
    void processCreated(NavProcess& process) override {
        dynamic_cast<SelectMediaProcess&>(process).init(destination, ImageSelectionMode::SINGLE_IMAGE);
    }
    void processFinished(NavProcess& process) override {
        // Kept in the presenter, so the test can look at the chosen photos after the selection has
        // ended.
        chosen = dynamic_cast<SelectMediaProcess&>(process).newImageSelections();
        Selections::ended.push_back("presented finished");
    }
    void processCancelled(NavProcess&) override { Selections::ended.push_back("presented cancelled"); }
    std::shared_ptr<ISelectMediaDestination> destination;
    std::vector<model::domain::AlbumImagePtr> chosen;
};

class MediaFlows : public FlowFixture {
protected:
    // Starts a new composition and drives it from the home screen into the pushed selection. Tests
    // call it more than once, so the list of ends is cleared here and not in a SetUp().
    void open() {
        start(PHONE);
        Selections::ended.clear();
        module::navigation::mapProcess<PhotoStarter>(*injector);
        // Fetched anew each time: the manager kept from an earlier round would belong to the
        // composition before this one.
        sources = get<SourceManager>();
        cart->addCartItem(cart_test::product(21, {{1, 2.0}}, "D"));
        manager->setCurrentProcess("PhotoStarter", false, true);
        settle();
        manager->activeProcess()->continueWithData();
        settle();
    }
    // Null when another process is active, including after the selection has finished.
    std::shared_ptr<SelectMediaProcess> selection() {
        return std::dynamic_pointer_cast<SelectMediaProcess>(manager->activeProcess());
    }
    // Presents a single-photo selection over the active flow, with the same cart adapter the
    // pushed one uses, so both write to the same item.
    std::shared_ptr<Presenter> present() {
        auto presenter = std::make_shared<Presenter>();
        presenter->destination = injector->get<ISelectMediaDestination>("CartSelectMediaAdapter");
        manager->presentProcess("SelectMediaProcess", presenter);
        settle();
        return presenter;
    }
    std::shared_ptr<SourceManager> sources;
};

TEST_F(MediaFlows, BackWithoutPhotosCancelsAtOnceAndWithPhotosAsksFirst) {
    open();
    EXPECT_EQ(sources->selectedSource(), sources->deviceAlbumType()) << "selection opens the device's albums";
    pressOnScreen("navigateBack");
    EXPECT_TRUE(alerts->said.empty());
    EXPECT_EQ(Selections::ended, (Lines{"cancelled"}));
    EXPECT_EQ(flowTopName(), "HomeScreenController");

    open();
    // Puts a photo straight into the destination's list, without the screen: the question depends
    // on that list not being empty.
    selection()->selectDest()->getSelectedList()->add(cart_test::photo(1));
    pressOnScreen("navigateBack");
    EXPECT_EQ(alerts->said, (Lines{"ask imageSelectWarning"}));
    answerAlert("Cancel");
    EXPECT_EQ(flowTopName(), "ImageSelectionScreenController") << "CANCEL stays";
    pressOnScreen("navigateBack");
    answerAlert("OK");
    EXPECT_EQ(flowTopName(), "HomeScreenController");
    EXPECT_EQ(cart->currentCartItem()->projectImages.length(), 0u) << "the photos were discarded";
}

TEST_F(MediaFlows, LeavingWithPhotosAsksAndOnlyOKLetsTheNewFlowStart) {
    open();
    selection()->selectDest()->getSelectedList()->add(cart_test::photo(1));
    // This is only a request while photos are selected: the stack stays as it was until the
    // question is answered.
    manager->setCurrentProcess("HomeProcess", false);
    settle();
    EXPECT_EQ(alerts->said, (Lines{"ask imageSelectWarning"}));
    answerAlert("Cancel");
    EXPECT_EQ(flowTopName(), "ImageSelectionScreenController");
    EXPECT_EQ(chain(), (Lines{"PhotoStarter", "SelectMediaProcess"}));
    // Cancel dropped the first request altogether, so the new flow has to be asked for again and
    // the question comes a second time.
    manager->setCurrentProcess("HomeProcess", false);
    settle();
    answerAlert("OK");
    EXPECT_EQ(chain(), (Lines{"HomeProcess"}));
    EXPECT_EQ(sources->selectedSource(), nullptr) << "the first selection's end restores no source";
}

TEST_F(MediaFlows, ContinuingCommitsTheCartItemsPhotos) {
    open();
    pressOnScreen("Choose two demo photos");
    EXPECT_EQ(Selections::ended, (Lines{"finished"}));
    EXPECT_EQ(cart->currentCartItem()->projectImages.length(), 2u);
    EXPECT_EQ(analytics->events, (Lines{"IMAGE_SELECTION_COMPLETE"}));
    EXPECT_EQ(analytics->last["imagesSelected"].toInt64(), 2);
}

TEST_F(MediaFlows, APresentedSelectionKeepsTheSourceItEndedOnUnlessCancelled) {
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "completed");
        open();
        pressOnScreen("Choose two demo photos");
        // Taken after the pushed selection has finished and before the presented one begins; a
        // cancelled presentation must come back to exactly this source.
        auto before = sources->selectedSource();
        auto presenter = present();
        auto online = sources->onlineAlbumType();
        sources->setSelectedSource(online);  // the user browses the online albums
        if (cancel) {
            pressOnScreen("navigateBack");
            EXPECT_EQ(Selections::ended.back(), "presented cancelled");
            EXPECT_EQ(sources->selectedSource(), before) << "the source before it is restored";
        } else {
            pressOnScreen("Choose a demo photo");
            EXPECT_EQ(Selections::ended.back(), "presented finished");
            EXPECT_EQ(presenter->chosen.size(), 1u);
            EXPECT_EQ(sources->selectedSource(), online) << "the next presentation opens where this one ended";
            // Two photos were committed by the pushed selection and one is added by the presented
            // one: 2 + 1 = 3.
            EXPECT_EQ(cart->currentCartItem()->projectImages.length(), 3u) << "a single photo is added to the product";
        }
    }
}

TEST_F(MediaFlows, AFinishedSelectionStaysLiveUntilItsFlowEndsAndTheLastEndRestoresNoSource) {
    open();
    pressOnScreen("Choose two demo photos");
    EXPECT_FALSE(selection()) << "finished, it is no longer active";
    ASSERT_EQ(SelectMediaProcess::liveSelections().size(), 1u) << "a finished selection that can be returned to stays live";
    // The sources run through this test as follows: none before the first selection, then the
    // device's albums, then online set here. The presented selection finds online and restores it
    // when cancelled, and the end of the flow goes back to none.
    sources->setSelectedSource(sources->onlineAlbumType());
    present();
    // The finished, pushed selection and the presented one are counted together.
    ASSERT_EQ(SelectMediaProcess::liveSelections().size(), 2u);
    pressOnScreen("navigateBack");
    EXPECT_EQ(sources->selectedSource(), sources->onlineAlbumType()) << "the cancelled one restores what it found";
    // Ends the whole flow, and with it the finished selection that was still live behind the
    // prints screen.
    manager->setCurrentProcess("HomeProcess", false, true);
    settle();
    EXPECT_TRUE(SelectMediaProcess::liveSelections().empty());
    EXPECT_EQ(sources->selectedSource(), nullptr) << "the first one, pushed, restores what it found: none";
}

}  // namespace
}  // namespace mobile::controller::navDef::test

// Full screens over the running composition: the navigation bar by device
// and mode, the cart badge, the back button and back key, the bar's flows,
// presented screens, and a screen shown in an alert as a flow's only
// screen; with the review pictures of home and a second-level screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "mobile/model/domain/SavedCartItem.h"
#include "mobile/model/events/ShoppingCartEvent.h"
#include "mobile/module/navigation/INavProcessDelegate.h"
#include "mobile/module/navigation/NavRegistry.h"
#include "mobile/module/ui/AlertOnlyProcess.h"
#include "mobile/module/ui/AppScreens.h"
#include "mobile/module/ui/NavScreenController.h"

namespace mobile::module::ui::test {
namespace {

using Lines = std::vector<std::string>;
using mobile::ui::view::NavBar;

// The bar's shown buttons in order, "*" marking a selected one.
Lines shownButtons(const NavBar& bar) {
    // The order of the result is that of this table, not of the places on the bar. A null button
    // is passed over like a hidden one.
    const std::pair<const char*, mobile::ui::controls::ButtonPtr> buttons[] = {
        {"home", bar.homeButton},     {"store", bar.storeButton}, {"uploads", bar.uploadsButton},
        {"account", bar.accountButton}, {"cart", bar.cartButton},   {"menu", bar.menuButton}};
    Lines shown;
    for (const auto& [name, button] : buttons)
        if (button && button->visible()) shown.push_back(std::string(name) + (button->selected() ? "*" : ""));
    return shown;
}

class FullScreen : public AppScreens {
protected:
    // Starts a new composition each time, so loops can call it again; whatever a test maps on the
    // injector has to be mapped after it.
    void homeOn(const Device& device, const std::string& mode = "mode_standard") {
        start(device, mode);
        openHome();
    }
    // Home continues with the first category: the product flow's screen slides over it.
    void secondLevel() {
        active()->continueWithData(navigation::NavData((*stock->maincats())[0]));
        settle();
    }
    // A saved cart item of `quantity`, announced as the cart announces changes.
    void savedItem(int quantity) {
        // The quantity decides whether the item counts: 0 makes one saved for later, which the
        // badge leaves out.
        auto record = std::make_shared<model::domain::SavedCartItem>(1, quantity, "item" + std::to_string(++items), "",
                                                                      "", "5.1.0", "", 77);
        cart->restoreCartItem(record, cart_test::product(76, {{1, 1.0}}, "C"));
        bus->dispatchEvent(std::make_shared<model::events::ShoppingCartEvent>(
            model::events::ShoppingCartEvent::CART_ITEMS_CHANGED));
        // Lets one frame pass before the caller reads the badge.
        frames(1);
    }
    // Numbers the records "item1", "item2" and so on, so that a second call adds an item instead
    // of repeating an id.
    int items = 0;
};

TEST_F(FullScreen, TheRootScreensBarShowsTheButtonsOfTheDeviceAndMode) {
    // The phone shows the same two buttons in both modes; on the tablet the kiosk mode has the
    // store in place of the uploads. Home is starred because its flow is the current one.
    const struct {
        const Device& device;
        const char* mode;
        Lines shown;
    } table[] = {
        {PHONE, "mode_standard", {"cart", "menu"}},
        {PHONE, "mode_byod_kiosk", {"cart", "menu"}},
        {TABLET, "mode_standard", {"home*", "uploads", "account", "cart", "menu"}},
        {TABLET, "mode_byod_kiosk", {"home*", "store", "account", "cart", "menu"}},
    };
    for (const auto& row : table) {
        // The name serves both as the trace and as the review picture's file name.
        std::string name = std::string("home-") + row.device.name + "-" + (std::string(row.mode) == "mode_standard" ? "standard" : "in-store");
        SCOPED_TRACE(name);
        homeOn(row.device, row.mode);
        ASSERT_TRUE(frame() && frame()->navBar);
        EXPECT_EQ(shownButtons(*frame()->navBar), row.shown);
        EXPECT_FALSE(frame()->backButton->visible()) << "a root screen has no back";
        EXPECT_FALSE(frame()->navBar->cartButton->labelView->visible()) << "no completed items: no badge";
        EXPECT_TRUE(backKey()) << "with nothing to go back to, the key is the platform's";
        writeReview(name);
    }
}

// The home draws a tile for each category of its stock, as the program's
// main-category source gives them.
TEST_F(FullScreen, TheHomeShowsTheCategoriesOfItsStock) {
    for (const Device& device : {PHONE, TABLET}) {
        SCOPED_TRACE(device.name);
        homeOn(device);
        // Gathers the texts from the views under the engine's root, so the test sees what the
        // screen really holds and not just what the stock contains.
        test_support::review_detail::DrawnTexts drawn;
        auto* root = engine().root();
        ASSERT_TRUE(root);
        for (unsigned i = 0; i < root->numChildren(); ++i) drawn.visit(root->getViewAt(static_cast<int>(i)));
        for (const char* category : {"Photo prints", "Photo books"})
            EXPECT_NE(std::find(drawn.texts.begin(), drawn.texts.end(), category), drawn.texts.end())
                << category << " in " << testing::PrintToString(drawn.texts);
    }
}

TEST_F(FullScreen, ASecondLevelScreenShowsBackWhichTheBackKeyAndButtonBothFollow) {
    for (const Device& device : {PHONE, TABLET}) {
        SCOPED_TRACE(device.name);
        // Each way back needs its own second-level screen, hence the new start in every pass.
        for (bool byKey : {true, false}) {
            homeOn(device);
            secondLevel();
            ASSERT_EQ(topName(), "ProductSelectionController");
            EXPECT_TRUE(frame()->backButton->visible());
            EXPECT_EQ(frame()->navBar->cartButton->visible(), !device.phone) << "phones trade the cart for back";
            // The screen looks the same in both passes, so its picture is written in one of them.
            if (!byKey) writeReview(std::string("second-level-") + device.name);
            // False means the application took the key; true would leave it to the platform, as on
            // a root screen.
            if (byKey) EXPECT_FALSE(backKey());
            else tap(frame()->backButton);
            settle();
            EXPECT_EQ(topName(), "HomeScreenController");
            EXPECT_EQ(chain(), Lines{"HomeProcess"}) << "the product flow ended by back";
        }
    }
}

TEST_F(FullScreen, TheBadgeCountsCompletedItemsNotQuantities) {
    homeOn(PHONE);
    auto& badge = frame()->navBar->cartButton->labelView;
    savedItem(0);  // saved for later: not completed
    EXPECT_FALSE(badge->visible());
    // One item of quantity 2 has to read "1", and a further item of quantity 1 makes it "2"; a sum
    // of quantities would read 2 and then 3.
    savedItem(2);
    EXPECT_TRUE(badge->visible());
    EXPECT_EQ(badge->text(), "1");
    savedItem(1);
    EXPECT_EQ(badge->text(), "2");
}

// How far the badge's number stands out of the header it is drawn on: the
// pixels of its box that hiding it changes, and the largest change among them
// (the sum of the three channels' differences).
struct Shown {
    int pixels = 0;
    // Ranges from 0 to 765, three channels of at most 255 each.
    int contrast = 0;
};
// Takes the stage twice, with and without the badge, and compares the two only inside the badge's
// box. Whatever lies beneath is the same in both, so a differing pixel is one the badge itself
// changed.
Shown standingOut(platform::Stage& stage, ::ui::view::View& badge) {
    auto drawn = badge.renderedView();
    const auto with = stage.snapshot();
    drawn->setVisible(false);
    const auto without = stage.snapshot();
    // Shown again before returning, because callers go on to write a review picture with the badge
    // in it.
    drawn->setVisible(true);
    // Asked for in the stage's coordinates, the ones the snapshots' pixels are read by.
    const auto box = drawn->getBounds(&stage);
    Shown shown;
    // The edges are cut to whole pixels: a box from 10.5 with a height of 20 covers rows 10 to 29.
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.height); ++y)
        for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.width); ++x) {
            const uint32_t a = with->getPixel(x, y), b = without->getPixel(x, y);
            int contrast = 0;
            // The three colour bytes; the top byte, alpha, is left out. White against the grey
            // 0x808080 gives 3 x 127 = 381.
            for (int shift : {0, 8, 16})
                contrast += std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
            if (contrast == 0) continue;
            ++shown.pixels;
            shown.contrast = std::max(shown.contrast, contrast);
        }
    return shown;
}

// The count shows on every header: the home's white one as the green one of
// a second-level screen (where a phone has no cart button).
TEST_F(FullScreen, TheBadgesNumberStandsOutOfEveryHeader) {
    // Devices are held by pointer, so the list refers to the shared constants instead of copying
    // them.
    for (const auto& [device, second] : {std::pair<const Device*, bool>{&PHONE, false}, {&TABLET, false}, {&TABLET, true}}) {
        SCOPED_TRACE(std::string(device->name) + (second ? " second level" : " home"));
        homeOn(*device);
        if (second) secondLevel();
        savedItem(1);
        auto& badge = frame()->navBar->cartButton->labelView;
        ASSERT_TRUE(badge->visible());
        ASSERT_EQ(badge->text(), "1");
        const Shown shown = standingOut(*stage, *badge);
        EXPECT_GE(shown.pixels, 6) << "the number draws hardly anything of its own";
        // A near-white number on a white header fails here: 0xF0F0F0 against 0xFFFFFF gives only 3
        // x 15 = 45.
        EXPECT_GE(shown.contrast, 200) << "the number is drawn in about the header's colour";
        if (!second) writeReview(std::string("home-") + device->name + "-badge");
    }
}

TEST_F(FullScreen, ABarButtonMakesItsFlowCurrentWithoutAnimationAndIsInertInThatFlow) {
    // The tablet, because a phone's second-level screen has no cart button to tap.
    homeOn(TABLET);
    secondLevel();
    tap(frame()->navBar->cartButton);
    EXPECT_FALSE(manager->isTransitioning()) << "made current without a slide";
    settle();
    // The whole chain is replaced: neither the home flow nor the product flow stays beneath the
    // cart.
    EXPECT_EQ(chain(), Lines{"CartProcess"});
    EXPECT_EQ(topName(), "CartController");
    // Kept to compare the flow itself, since a second CartProcess started by the next tap would
    // have the same name and go unnoticed.
    auto cartFlow = manager->currentProcess();
    EXPECT_TRUE(frame()->navBar->cartButton->selected());
    tap(frame()->navBar->cartButton);
    settle();
    EXPECT_EQ(manager->currentProcess(), cartFlow) << "the selected button does nothing";
}

TEST_F(FullScreen, APresentedFlowsScreenShowsNoBarAndKeepsTheOrientation) {
    homeOn(PHONE);
    // Read before the flow is presented, to be compared while its screen is up.
    int ratio = engine().aspectRatio();
    manager->presentProcess("ContactUsProcess");
    settle();
    ASSERT_EQ(topName(), "ContactUsController");
    EXPECT_TRUE(manager->topController()->isPresentedController());
    EXPECT_FALSE(frame()->navBar->visible());
    EXPECT_TRUE(frame()->backButton->visible()) << "a presented flow's only screen may go back";
    EXPECT_EQ(engine().aspectRatio(), ratio);
    // Back on the presented flow's only screen ends that flow and uncovers the home.
    EXPECT_FALSE(backKey());
    settle();
    EXPECT_EQ(topName(), "HomeScreenController");
}

// A screen whose back is its own: neither the button nor the key leaves it.
class KeepingScreen : public NavScreenController {
public:
    BRISOLA_NAV_CLASS(KeepingScreen, NavScreenController)
    using NavScreenController::NavScreenController;
    // Counts the requests from the button and from the key together.
    int asked = 0;

protected:
    std::optional<std::string> title() const override { return std::string("Keeping"); }
    // Returning false refuses the request, and the screen stays.
    bool onNavBackRequested() override {
        ++asked;
        return false;
    }
};

TEST_F(FullScreen, AScreenRefusingBackStaysForTheButtonAndTheKey) {
    homeOn(PHONE);
    // Mapped after the composition has started and before the product flow opens, so that the flow
    // creates this screen under the usual name.
    navigation::mapScreen<KeepingScreen>(*injector, "ProductSelectionController");
    secondLevel();
    auto screen = std::dynamic_pointer_cast<KeepingScreen>(manager->topController());
    ASSERT_TRUE(screen);
    tap(frame()->backButton);
    // The key counts as taken even though the screen refuses to leave; otherwise the platform
    // would act on it.
    EXPECT_FALSE(backKey());
    settle();
    // One request from the button and one from the key: neither goes round the screen, and neither
    // asks twice.
    EXPECT_EQ(screen->asked, 2);
    EXPECT_EQ(manager->topController(), screen);
}

// Keeps a flow's notices in order, so comparing the whole list also catches a doubled notice or a
// flow that both finishes and cancels.
class Ends : public navigation::INavProcessDelegate {
public:
    void processCreated(navigation::NavProcess&) override { lines.push_back("created"); }
    void processFinished(navigation::NavProcess&) override { lines.push_back("finished"); }
    void processCancelled(navigation::NavProcess&) override { lines.push_back("cancelled"); }
    Lines lines;
};

TEST_F(FullScreen, AFullScreenAsAFlowsOnlyScreenInAnAlertShowsItsContentAndClosingEndsTheFlow) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "close button");
        homeOn(PHONE);
        navigation::mapProcess<AlertOnlyProcess>(*injector);
        auto ends = std::make_shared<Ends>();
        auto flow = std::dynamic_pointer_cast<AlertOnlyProcess>(manager->presentProcess("AlertOnlyProcess", ends));
        settle();
        ASSERT_TRUE(flow && flow->alert);
        // The manager's top screen and the flow's are different here: the manager still names the
        // home, while the flow gives the screen inside the alert.
        EXPECT_EQ(topName(), "HomeScreenController") << "the screen beneath stays the top screen";
        auto shown = flow->topController();
        ASSERT_TRUE(shown);
        EXPECT_TRUE(shown->isEnabled());
        // The alert holds the screen's view without the frame that carries the navigation bar and
        // the back button.
        EXPECT_FALSE(std::dynamic_pointer_cast<mobile::ui::view::NavigableScreen>(shown->view())) << "content only";
        if (byKey) EXPECT_FALSE(backKey());
        else press(flow->alert->content(), "Close");
        settle();
        // Closing the alert of the flow's only screen counts as a cancel, by the button as by the
        // key, and is reported once.
        EXPECT_EQ(ends->lines, (Lines{"created", "cancelled"}));
        EXPECT_FALSE(shown->isEnabled());
        // The presented flow was the active one while it ran; with its end the current flow is
        // active again.
        EXPECT_EQ(manager->activeProcess(), manager->currentProcess());
        EXPECT_EQ(chain(), Lines{"HomeProcess"});
    }
}

TEST_F(FullScreen, OtherNavigationOfTheFlowRemovesItsOpenAlertAtOnce) {
    const struct {
        const char* name;
        bool finish;
        // A second alert leaves the flow running, so nothing follows "created"; finishing adds
        // "finished" and no "cancelled".
        Lines ends;
    } table[] = {{"a second alert", false, {"created"}}, {"finishing", true, {"created", "finished"}}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        homeOn(PHONE);
        navigation::mapProcess<AlertOnlyProcess>(*injector);
        auto ends = std::make_shared<Ends>();
        auto flow = std::dynamic_pointer_cast<AlertOnlyProcess>(manager->presentProcess("AlertOnlyProcess", ends));
        settle();
        // Both are kept now, as alertAgain puts a new alert and a new screen in their place.
        auto first = flow->alert;
        auto firstScreen = flow->topController();
        if (row.finish) flow->finish();
        else flow->alertAgain();
        // Checked before settling, since a closing slide would leave the alert undisposed at this
        // point.
        EXPECT_TRUE(first->disposed()) << "without its closing slide";
        EXPECT_FALSE(firstScreen->isEnabled());
        settle();
        // Read after settling, so a late cancel set off by the removed alert would show up in the
        // list.
        EXPECT_EQ(ends->lines, row.ends);
        if (!row.finish) {
            // An ASSERT, because the checks below mean nothing if the flow still holds the first
            // alert.
            ASSERT_NE(flow->alert, first);
            EXPECT_TRUE(flow->alert->isShowing());
            EXPECT_EQ(flow->topController()->className(), "LanguagesListController");
        } else {
            EXPECT_EQ(chain(), Lines{"HomeProcess"});
        }
    }
}

}  // namespace
}  // namespace mobile::module::ui::test

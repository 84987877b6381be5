// The mode choice as a screen of the composition: the transfer button by the
// retailer's settings, the cart question before a change, what goes to the
// flow, and the re-check of the mode settings when the stock came from the
// local database; review pictures on phone and tablet.
#include <gtest/gtest.h>

#include "mobile/model/domain/SavedCartItem.h"
#include "mobile/module/retailers/RetailScreens.h"
#include "mobile/module/selectAppMode/AppModeSelectionController.h"
#include "mobile/module/selectAppMode/ModeChangeCommands.h"
#include "mobile/service/stock/sync/AppModeEvent.h"
#include "mobile/service/stock/sync/StockSynchroniser.h"
#include "mobile/service/stock/sync/SynchronisationEvent.h"
#include "ui/CutTexts.h"

namespace {

using mobile::module::selectAppMode::AppModeSelection;
using mobile::module::selectAppMode::AppModeSelectionController;
using mobile::module::ui::test::PHONE;
using mobile::module::ui::test::TABLET;
using mobile::service::stock::sync::AppModeEvent;
using Lines = std::vector<std::string>;

// The synchroniser as the screen asks it.
struct Synchroniser : mobile::service::stock::sync::StockSynchroniser {
    // One flag answers both questions below, so a test cannot set them apart.
    bool required = false;
    // Counts the checks the screen starts. It is not reset by opening the screen, so a test that
    // opens it twice has to do that itself.
    int updates = 0;
    bool hasEntitiesToUpdate() const override { return required; }
    bool isModeSettingsUpdateRequired() const override { return required; }
    void initialise() override {}
    void updateEntities() override {}
    void updateModeSettings() override { ++updates; }
    void clear() override {}
};

// Opens the mode choice with chosen settings and catches the requested change of mode before it is
// carried out, so a test sees what was asked for while the mode itself stays as it was.
class AppModeScreen : public retail_test::RetailScreens {
protected:
    void openModes(const mobile::module::ui::test::Device& device, const std::string& mode, bool transfers,
                   bool localStock = false) {
        // The settings are in place before open(), and the synchroniser and the source of the
        // stock before the process is set, because the screen decides on entry whether to start a
        // check.
        modeSettings = ModeSettings{true, true, transfers};
        open(device, mode, true);
        injector->mapValue<mobile::service::stock::sync::StockSynchroniser>(synchroniser);
        stock->setInitialSource(localStock);
        // The mode change is another test's: only what the flow asks for counts here.
        commands->unmapEvent<mobile::module::selectAppMode::ChangeAppModeCommand, AppModeEvent>(
            AppModeEvent::APP_MODE_CHANGE_REQUESTED);
        watches.push_back(bus->subscribe(AppModeEvent::APP_MODE_CHANGE_REQUESTED, [this](platform::Event& e) {
            auto& change = static_cast<AppModeEvent&>(e);
            // Gives for example "mode_standard by the user", or just the mode when the change was
            // not started by the user.
            asked.push_back(change.mode + (change.isUserInitiated ? " by the user" : ""));
        }));
        manager->setCurrentProcess("AppModeSelectionProcess", false, true);
        settle();
        ASSERT_EQ(topName(), "AppModeSelectionController");
    }
    // Null at whichever step fails: no frame, no content, an empty content, or a first child of
    // another type.
    std::shared_ptr<AppModeSelection> content() {
        auto f = frame();
        return f && f->content && f->content->numChildren()
                   ? std::dynamic_pointer_cast<AppModeSelection>(f->content->getViewAt(0))
                   : nullptr;
    }
    std::shared_ptr<AppModeSelectionController> screen() {
        return std::dynamic_pointer_cast<AppModeSelectionController>(manager->topController());
    }
    // A cart item that was saved, completed (quantity 1) or saved for later (0).
    void cartItem(int quantity) {
        auto item = cart->addCartItem(cart_test::product(7, {{1, 1.0}}));
        // This object is what marks the item as saved. Without it the item counts as a new design,
        // about which the screen does not ask.
        item->savedCartItem = std::make_shared<mobile::model::domain::SavedCartItem>();
        item->setQuantity(quantity);
    }

    std::shared_ptr<Synchroniser> synchroniser = std::make_shared<Synchroniser>();
    Lines asked;
    std::vector<platform::Subscription> watches;
};

// The phone window the program opens by default: 540 by 960 at 200 pixels an inch.
constexpr mobile::module::ui::test::Device PHONE_WINDOW{"phone-window", 5.5, true, 200, 540, 960};

// Every description whole where it fits its two lines ("... or collect them").
TEST_F(AppModeScreen, TheChoiceAsTheCustomerSeesIt) {
    // Three devices with and without transfers make six openings, each with its own review
    // picture.
    for (const auto* device : {&PHONE, &TABLET, &PHONE_WINDOW})
        for (bool transfers : {true, false}) {
            SCOPED_TRACE(std::string(device->name) + (transfers ? " with transfers" : " without"));
            openModes(*device, "mode_standard", transfers);
            EXPECT_EQ(content()->transferButton->visible(), transfers);
            EXPECT_EQ(content()->byodButton->defaultState(), "last");
            // Lists texts that were shortened although they would fit, so the expected result is
            // an empty list. Comparing with a list makes a failure print the texts concerned.
            EXPECT_EQ(ui_test::cutTextsThatFit(*content()), std::vector<std::string>{}) << "texts cut that fit";
            review(std::string("modes-") + device->name + (transfers ? "-transfer" : ""));
        }
}

TEST_F(AppModeScreen, AHiddenTransferButtonDoesNothing) {
    openModes(PHONE, "mode_standard", false);
    // Made visible by force so that the tap can reach it. The refusal must therefore come from the
    // retailer's settings, not merely from the button being hidden.
    content()->transferButton->setVisible(true);
    settle();
    tap(content()->transferButton);
    settle();
    EXPECT_EQ(topName(), "AppModeSelectionController") << "no transfer flow presented";
}

TEST_F(AppModeScreen, TheCartIsAskedAboutOnlyForAChangeOfModeWithItemsInIt) {
    // The question depends on two things together: a mode other than the current one, and a saved
    // item in the cart. An item saved for later, with quantity 0, is enough, while a design not
    // yet saved is not.
    const struct {
        const char* name;
        const char* current;
        bool pressStore;  // else mobile ordering
        int items;        // quantity of one saved item, -1: no item
        bool asks;
    } table[] = {
        {"the current mode with items", "mode_standard", false, 1, false},
        {"the other mode, empty cart", "mode_byod_kiosk", false, -1, false},
        {"the other mode, a new design not yet saved", "mode_byod_kiosk", false, -2, false},
        {"the other mode, completed items", "mode_byod_kiosk", false, 1, true},
        {"the other mode, items saved for later only", "mode_byod_kiosk", false, 0, true},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        // Requests and subscriptions of the previous row are dropped before the screen is opened
        // again.
        asked.clear();
        watches.clear();
        openModes(PHONE, row.current, true);
        if (row.items >= 0) cartItem(row.items);
        // The value -2 stands for a product added without the saved mark, unlike those from
        // cartItem().
        if (row.items == -2) cart->addCartItem(cart_test::product(8, {{1, 1.0}}));
        press(content(), row.pressStore ? "Print in store" : "Print anywhere");
        // Rows without a question end here, as there is no alert to press.
        if (!row.asks) {
            EXPECT_EQ(alertText(), "none");
            continue;
        }
        EXPECT_EQ(alertText(), "|Changing the way you print empties your cart. Do you want to continue?");
        if (row.items == 1) review("modes-phone-cart-question");
        press(overlay->currentAlert()->content(), "Cancel");
        EXPECT_TRUE(asked.empty()) << "cancel leaves the screen";
        EXPECT_EQ(topName(), "AppModeSelectionController");
        // The same press is repeated after the cancel, so the question must come up a second time.
        // The single entry expected below then stems from "Yes" alone.
        press(content(), "Print anywhere");
        press(overlay->currentAlert()->content(), "Yes");
        EXPECT_EQ(asked, Lines{"mode_standard by the user"});
    }
}

TEST_F(AppModeScreen, FreshlyDownloadedStockIsNotCheckedAgain) {
    // The synchroniser does want an update here, so the count can stay at 0 only because the stock
    // was not marked as coming from the local database.
    synchroniser->required = true;
    openModes(PHONE, "mode_standard", true, false);
    EXPECT_EQ(synchroniser->updates, 0);
    // A finished check for updates must not start one later either.
    bus->dispatchEvent(std::make_shared<mobile::service::stock::sync::SynchronisationEvent>(
        mobile::service::stock::sync::SynchronisationEvent::UPDATES_CHECK_COMPLETE));
    EXPECT_EQ(synchroniser->updates, 0) << "no listener either";
}

TEST_F(AppModeScreen, StoredStockIsCheckedAndTheOutcomeDecidesWhetherTheChoiceStays) {
    for (bool bothStay : {true, false}) {
        SCOPED_TRACE(bothStay ? "both modes still allowed" : "only one left");
        // The synchroniser outlives the loop's first round, so its count is reset to keep the
        // expected value at 1.
        synchroniser->updates = 0;
        // Set before opening, since the check starts as the screen is entered.
        synchroniser->required = true;
        openModes(PHONE, "mode_standard", true, true);
        EXPECT_EQ(synchroniser->updates, 1);
        EXPECT_TRUE(screen()->isCheckingModeSettings());
        EXPECT_TRUE(overlay->waitPanel()) << "validatingAppMode";
        // The settings change before the outcome is announced, so the screen finds them already
        // reduced when it reacts. With one mode left there is nothing to choose, and it gives way
        // to the home screen.
        if (!bothStay) properties->updateModeSettings(true, false, true);
        bus->dispatchEvent(std::make_shared<AppModeEvent>(bothStay ? AppModeEvent::APP_MODE_SETTINGS_UPDATE_COMPLETE
                                                                   : AppModeEvent::APP_MODE_SETTINGS_UPDATE_FAILED));
        settle();
        EXPECT_FALSE(overlay->waitPanel());
        EXPECT_EQ(topName(), bothStay ? "AppModeSelectionController" : "HomeScreenController");
    }
}

TEST_F(AppModeScreen, AnOutcomeItDidNotAskForAndAChecksCompletionWhileInactiveAreIgnored) {
    // No update is required at this point, so the screen starts no check, even though the stock is
    // marked as stored.
    openModes(PHONE, "mode_standard", true, true);
    bus->dispatchEvent(std::make_shared<AppModeEvent>(AppModeEvent::APP_MODE_SETTINGS_UPDATE_COMPLETE));
    // With only one mode left, an outcome of the screen's own check would lead to the home screen,
    // as in the test above. Staying here shows that the event was ignored.
    properties->updateModeSettings(true, false, true);
    bus->dispatchEvent(std::make_shared<AppModeEvent>(AppModeEvent::APP_MODE_SETTINGS_UPDATE_FAILED));
    settle();
    EXPECT_EQ(topName(), "AppModeSelectionController") << "not its check";
    // Required only from now on, and another process then covers the screen. The finished check
    // for updates would otherwise be a reason to start the mode check, so the count of 0 is due to
    // the screen being inactive.
    synchroniser->required = true;
    manager->presentProcess("ChangeLanguageProcess");
    settle();
    bus->dispatchEvent(std::make_shared<mobile::service::stock::sync::SynchronisationEvent>(
        mobile::service::stock::sync::SynchronisationEvent::UPDATES_CHECK_COMPLETE));
    EXPECT_EQ(synchroniser->updates, 0) << "the screen was not active";
}

}  // namespace

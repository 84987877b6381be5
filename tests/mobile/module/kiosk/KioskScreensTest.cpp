// The in-store mode's store screens as screens of the composition: the
// summary's looks by the current store, what lies behind it and the
// retailer's transfer setting, what each screen hands its flow and where the
// flow goes, the current-store and contact screens; review pictures on
// phone and tablet under build/review/retail/.
#include <gtest/gtest.h>

#include "mobile/controller/navDef/events/NavEvents.h"
#include "mobile/model/dataSources/IStockSourceServices.h"
#include "mobile/model/dataSources/StockLoadQueue.h"
#include "mobile/model/dataSources/StockSources.h"
#include "mobile/model/domain/GeneralSettings.h"
#include "mobile/model/domain/Store.h"
#include "mobile/module/kiosk/controller/byod/CheckStoreChangeCommand.h"
#include "mobile/module/cart/view/ItemConflictController.h"
#include "mobile/model/domain/Product.h"
#include "mobile/ui/dialogues/PromptOption.h"
#include "mobile/module/kiosk/view/KioskViews.h"
#include "mobile/module/retailers/RetailScreens.h"
#include "platform/text/FormatsNoted.h"

namespace {

using mobile::controller::navDef::events::BYODDataEvent;
using mobile::model::domain::Store;
using mobile::module::kiosk::BYODCurrentStoreContent;
using mobile::module::kiosk::BYODStoreSummaryScreen;
using mobile::module::kiosk::ContactUsContent;
using mobile::module::ui::test::PHONE;
using mobile::module::ui::test::TABLET;
using Lines = std::vector<std::string>;

// The stock is all there is: nothing is asked of the backend or the database.
struct HeldStock : mobile::model::dataSources::IStockSourceServices {
    // Requests do nothing, and both questions below answer yes for every entity, so a source takes
    // the stock as present and current.
    void requestFromBackend(const std::string&, const Value&) override {}
    void requestFromDatabase(const std::string&, const Value&) override {}
    bool hasLocalVersion(const std::string&, const Value&) const override { return true; }
    bool isEntityUpToDate(const std::string&, const Value&) const override { return true; }
};

class KioskScreens : public retail_test::RetailScreens {
protected:
    void openKiosk(const mobile::module::ui::test::Device& device, bool transfers, std::shared_ptr<Store> current = nullptr) {
        // The settings are assigned before the composition opens, so it starts with the wanted
        // transfer flag.
        modeSettings = ModeSettings{true, true, transfers};
        open(device, "mode_byod_kiosk");
        // Without a store this step is skipped, which gives the first-start case where no store
        // has been chosen.
        if (current) properties->assignExtendedProperties(current);
        stock->addCountry("Australia", "AU");
        auto stores = std::make_shared<std::vector<std::shared_ptr<Store>>>();
        // The first element is spelled out as a tuple so that the bare braces after it take the
        // same type.
        for (auto [business, lat, lon] : {std::tuple{"Harbour Prints", -33.8651, 151.2070}, {"Quay Prints", -33.8610, 151.2100},
                                          {"Bondi Snaps", -33.8915, 151.2767}}) {
            // The name is a character pointer, so one side is made a string to compare text and
            // not addresses. Harbour Prints gets user group 7; Quay Prints and Bondi Snaps get 9.
            auto s = storeOf(business == std::string("Harbour Prints") ? 7 : 9, business);
            s->latitude = lat;
            s->longitude = lon;
            stores->push_back(s);
        }
        // The list is complete before it is handed to the stock, so a listener does not see a
        // half-filled set of stores.
        stock->setStores(stores);
        namespace ds = mobile::model::dataSources;
        injector->mapValue(std::shared_ptr<ds::IStockSourceServices>(std::make_shared<HeldStock>()));
        injector->mapValue(std::make_shared<ds::StockLoadQueue>());
        injector->mapSingleton<ds::CountriesSource>();
        injector->mapSingleton<ds::BYODStoresSource>();
        // The check is another test's: only what the flow asks for counts here.
        commands->unmapEvent<mobile::module::kiosk::CheckStoreChangeCommand, BYODDataEvent>(
            BYODDataEvent::STORE_CHANGE_REQUESTED);
        // Recording the event stands in for the check: a test reads which store was asked for, and
        // the change goes no further. An event without a store is noted as "(none)".
        watches.push_back(bus->subscribe(BYODDataEvent::STORE_CHANGE_REQUESTED, [this](platform::Event& e) {
            auto store = std::dynamic_pointer_cast<Store>(static_cast<BYODDataEvent&>(e).store);
            asked.push_back(store ? store->business : "(none)");
        }, 1));
    }
    // Stores differ in name and user group and share one address, so a test that varies the group
    // varies what the flow decides by.
    static std::shared_ptr<Store> storeOf(int32_t group, const std::string& business) {
        auto s = std::make_shared<Store>("1 Quay Street", business, "Australia", "AU");
        s->suburb = "Sydney";
        s->state = "NSW";
        s->postCode = "2000";
        s->userGroupRemoteId = group;
        return s;
    }
    // The result is null when another kind of screen is on top, so tests check the top name first
    // where that is in doubt.
    std::shared_ptr<BYODStoreSummaryScreen> summary() { return std::dynamic_pointer_cast<BYODStoreSummaryScreen>(frame()); }
    template <class C>
    std::shared_ptr<C> content() {
        auto f = frame();
        // The content view is the first child of the frame's content. A missing frame, an empty
        // content or a view of another type all give null.
        return f && f->content && f->content->numChildren() ? std::dynamic_pointer_cast<C>(f->content->getViewAt(0)) : nullptr;
    }
    // A missing view turns into readable text, so a comparison fails with a message where a null
    // pointer would crash.
    std::string text(const std::shared_ptr<::ui::view::TextView>& view) { return view ? view->text() : "(no view)"; }

    // The record is not cleared by openKiosk, so in a loop over devices an expected empty list
    // covers the runs before it too.
    Lines asked;
    std::vector<platform::Subscription> watches;
};

TEST_F(KioskScreens, AtFirstStartTheSummaryOffersOnlyTheSearchAndTheTransfer) {
    for (const auto* device : {&PHONE, &TABLET})
        for (bool transfers : {true, false}) {
            SCOPED_TRACE(std::string(device->name) + (transfers ? " with transfers" : " without"));
            // No store is passed, so the summary must hide its store panel and the button that
            // would continue with one.
            openKiosk(*device, transfers);
            manager->setCurrentProcess("BYODStoreSelectionProcess", false, true);
            settle();
            ASSERT_EQ(topName(), "BYODStoreSummaryController");
            auto s = summary();
            EXPECT_FALSE(s->backButton->visible());
            EXPECT_FALSE(s->storeInfoPanel->visible());
            EXPECT_FALSE(s->continueButton->visible());
            EXPECT_EQ(s->findStoreButton->labelView->text(), "Find a store");
            EXPECT_EQ(s->transferPanel->visible(), transfers);
            // Without transfers the visibility checks suffice; the picture and the way to the
            // search are taken from the run with transfers.
            if (!transfers) continue;
            auto picture = review(std::string("byod-summary-first-") + device->name);
            // The golden picture is the phone's, so the tablet's picture is made for review and
            // not compared.
            if (device == &PHONE) {
                EXPECT_LT(differenceFromGolden(*picture, "byod-summary-first-phone"), 0.01);
            }
            press(s, "Find a store");
            EXPECT_EQ(topName(), "BYODLocationStoreSelectionController");
            // The bar may be absent or merely hidden; both satisfy the check.
            EXPECT_FALSE(frame()->navBar && frame()->navBar->visible()) << "no store yet: no navigation bar";
        }
}

TEST_F(KioskScreens, OpenedFromTheModeChoiceTheSummaryGoesBackAndNeverOffersTheTransfer) {
    for (const auto* device : {&PHONE, &TABLET}) {
        SCOPED_TRACE(device->name);
        openKiosk(*device, true);
        manager->setCurrentProcess("AppModeSelectionProcess", false, true);
        settle();
        // This hands the flow the mode the choice screen would hand it, so the summary opens with
        // a screen to go back to.
        active()->continueWithData(std::string("mode_byod_kiosk"));
        settle();
        ASSERT_EQ(topName(), "BYODStoreSummaryController");
        auto s = summary();
        EXPECT_TRUE(s->backButton->visible());
        // Transfers are switched on in the settings here, so it is the way in that hides the
        // panel.
        EXPECT_FALSE(s->transferPanel->visible());
        review(std::string("byod-summary-from-modes-") + device->name);
        // The back arrow sits in the top left corner, a button's size, not a strip down a side.
        const auto button = s->backButton->frame();
        const auto screen = s->frame();
        EXPECT_GT(button.x(), 0);
        EXPECT_GT(button.y(), 0);
        // The right edge must lie within the first quarter of the width and the lower edge within
        // the first eighth of the height. On a screen 400 wide and 800 high, both limits are 100.
        EXPECT_LT(button.x() + button.width(), screen.width() / 4);
        EXPECT_LT(button.y() + button.height(), screen.height() / 8);
        press(s, "navigateBack");
        EXPECT_EQ(topName(), "AppModeSelectionController");
    }
}

TEST_F(KioskScreens, WithAStoreTheSummaryContinuesHomeOrLeadsToAnotherStore) {
    for (const auto* device : {&PHONE, &TABLET}) {
        SCOPED_TRACE(device->name);
        auto current = storeOf(7, "Harbour Prints");
        openKiosk(*device, true, current);
        manager->setCurrentProcess("BYODStoreSelectionProcess", false, true);
        settle();
        auto s = summary();
        EXPECT_TRUE(s->storeInfoPanel->visible());
        EXPECT_EQ(text(s->storeNameView), "Harbour Prints");
        // The same button reads "Find a store" when there is no current store, so its caption
        // follows the store.
        EXPECT_EQ(s->findStoreButton->labelView->text(), "Change store");
        review(std::string("byod-summary-store-") + device->name);
        // An address alone would not prove that a logo is drawn, so the next check asks whether
        // the picture is shown.
        EXPECT_FALSE(s->logoView->localUrl().empty()) << "the retailer's logo heads the panel";
        EXPECT_TRUE(picturesShown(s->logoView.get()));
        press(s, "Continue");
        EXPECT_TRUE(active()->isKindOf("HomeProcess")) << "the same store goes home without a check";
        // Going home alone could hide a check that was also requested; the empty record rules that
        // out.
        EXPECT_TRUE(asked.empty());
    }
}

// A retailer without a header logo gets a summary panel without an empty
// box where the logo would stand.
TEST_F(KioskScreens, WithoutALogoTheSummaryLeavesNoEmptySpaceForIt) {
    for (const auto* device : {&PHONE, &TABLET}) {
        SCOPED_TRACE(device->name);
        openKiosk(*device, true, storeOf(7, "Harbour Prints"));
        // The assets are emptied after the opening and before the flow starts, so the summary is
        // built without a logo from the beginning.
        stock->setAssets(std::make_shared<std::vector<std::shared_ptr<mobile::model::domain::RetailerAsset>>>());
        manager->setCurrentProcess("BYODStoreSelectionProcess", false, true);
        settle();
        auto s = summary();
        EXPECT_FALSE(s->logoView->visible());
        review(std::string("byod-summary-no-logo-") + device->name);
    }
}

TEST_F(KioskScreens, TheFlowChecksOnlyAStoreOfAnotherUserGroup) {
    // The current store belongs to user group 7, and the two choices below are measured against
    // that.
    openKiosk(PHONE, false, storeOf(7, "Harbour Prints"));
    manager->setCurrentProcess("BYODStoreSelectionProcess", false, true);
    settle();
    press(summary(), "Change store");
    ASSERT_EQ(topName(), "BYODLocationStoreSelectionController");
    EXPECT_TRUE(frame()->navBar && frame()->navBar->visible()) << "with a store the bar shows";
    // The name and the object differ from the current store and the group is 7 again. Going
    // straight home shows that the group decides.
    active()->continueWithData(storeOf(7, "Harbour Prints (again)"));
    settle();
    EXPECT_TRUE(active()->isKindOf("HomeProcess"));
    EXPECT_TRUE(asked.empty());
    // The first choice ended at home, so the selection is started again to reach the list from the
    // summary.
    manager->setCurrentProcess("BYODStoreSelectionProcess", false, true);
    settle();
    press(summary(), "Change store");
    // Continuing without a store is how the location screen asks for the full list.
    active()->continueWithData();
    settle();
    ASSERT_EQ(topName(), "BYODStoreSelectionController") << "See All Stores";
    active()->continueWithData(storeOf(9, "Quay Prints"));
    // Group 9 differs from 7, so one check is requested for this store. The record is read without
    // settling, so the request must go out within the call itself.
    EXPECT_EQ(asked, Lines{"Quay Prints"});
}

TEST_F(KioskScreens, TheCurrentStoreShowsItsAddressAndOpensTheDistanceList) {
    for (const auto* device : {&PHONE, &TABLET}) {
        SCOPED_TRACE(device->name);
        openKiosk(*device, false, storeOf(7, "Harbour Prints"));
        manager->setCurrentProcess("BYODCurrentStoreProcess", false, true);
        settle();
        auto c = content<BYODCurrentStoreContent>();
        ASSERT_TRUE(c);
        EXPECT_EQ(text(c->storeNameView), "Harbour Prints");
        // The street, the line of suburb, state and post code, and the country each take a line of
        // their own.
        EXPECT_EQ(text(c->storeAddress), "1 Quay Street\nSydney NSW 2000\nAustralia");
        review(std::string("byod-current-store-") + device->name);
        press(c, "Change store");
        EXPECT_EQ(topName(), "BYODLocationStoreSelectionController") << "no summary from here";
        // Just the end of the chain is compared: the selection flow has to be the latest one,
        // whatever lies beneath it.
        EXPECT_EQ(chain().back(), "BYODStoreSelectionProcess");
    }
}

TEST_F(KioskScreens, TheContactScreenShowsWhatTheContactStoreHas) {
    for (const auto* device : {&PHONE, &TABLET})
        for (bool address : {true, false}) {
            SCOPED_TRACE(std::string(device->name) + (address ? " with an address" : " without"));
            openKiosk(*device, false);
            auto settings = std::make_shared<mobile::model::domain::GeneralSettings>();
            // The second store has an empty address and no suburb, state or post code. Phone and
            // email are set for both, so the location panel is the part that varies.
            auto contact = address ? storeOf(1, "Brisola Photo Centre") : std::make_shared<Store>("", "Brisola Photo Centre");
            contact->phone = "+61 2 9000 1234";
            contact->email = "hello@brisola.invalid";
            settings->setStoreContact(contact);
            // The contact store is put into the settings before they reach the stock, and both
            // before the flow starts.
            stock->setGeneralSettings(settings);
            manager->setCurrentProcess("ContactUsProcess", false, true);
            settle();
            auto c = content<ContactUsContent>();
            ASSERT_TRUE(c);
            EXPECT_EQ(text(c->businessView), "Brisola Photo Centre");
            EXPECT_EQ(c->locationPanel->visible(), address);
            EXPECT_TRUE(c->phonePanel->visible());
            EXPECT_EQ(text(c->emailView), "hello@brisola.invalid");
            // The suffix keeps the picture without an address from overwriting the one with it.
            review(std::string("contact-") + device->name + (address ? "" : "-no-address"));
        }
}

TEST_F(KioskScreens, TheConflictDialogueListsTheItemsAndHandsOnTheChosenOption) {
    for (const auto* device : {&PHONE, &TABLET}) {
        SCOPED_TRACE(device->name);
        openKiosk(*device, false, storeOf(7, "Harbour Prints"));
        manager->setCurrentProcess("HomeProcess", false, true);
        settle();
        mobile::controller::navDef::ItemConflictController::Items items;
        for (const char* name : {"Photo book 20x20", "Canvas 30x40"}) {
            // The id is taken from the size before the item is added, so the two products get 1
            // and 2 and stay distinct.
            auto entry = cart_test::product(static_cast<int32_t>(items.size() + 1), {{1, 1.0}}, "F");
            entry->getProduct()->description = name;
            entry->getProduct()->title = name;
            // The list holds what the cart returns from the addition, so the dialogue is given the
            // cart's own items.
            items.push_back(cart->addCartItem(entry));
        }
        // The cart module's dialogue, as the store change gets it.
        auto made = injector->get<mobile::controller::navDef::ItemConflictController>();
        // The cast reaches members the interface lacks, such as the alert. Being a cast to a
        // reference, it throws if the injector maps another class, which fails the test.
        auto& conflicts = dynamic_cast<mobile::module::cart::ItemConflictControllerImpl&>(*made);
        const auto chooseOther = mobile::module::kiosk::CheckStoreChangeCommand::CHOOSE_DIFFERENT_STORE();
        conflicts.init("storeChangeTitle", "storeChangeProductsUnavailable",
                       {mobile::ui::dialogues::PromptOption::CONTINUE, chooseOther});
        // The start value is an option this dialogue does not offer, so the final check cannot
        // pass unless the signal has set it.
        mobile::ui::dialogues::PromptOptionPtr chosen = mobile::ui::dialogues::PromptOption::OK;
        conflicts.optionSelected().connect([&](const mobile::ui::dialogues::PromptOptionPtr& o) { chosen = o; });
        conflicts.show(items, {"Quay Prints", "Quay Prints"});
        settle();
        ASSERT_TRUE(conflicts.alert());
        review(std::string("byod-conflicts-") + device->name);
        // The second option is pressed, and the comparison below is with the very object given to
        // init, so the dialogue must hand back the matching option.
        press(conflicts.alert(), "Choose a different store");
        frames(30);
        EXPECT_EQ(chosen, chooseOther);
    }
}

// Text fields made from here on lay out through the noting engine.
[[maybe_unused]] const auto& formatsNoted = text_test::FormatsNoted::wrappingTheDefault();

// The store change readies the dialogue while the stock loads: the frame
// that shows it lays its rows out in fonts already matched, and the rows
// list every item.
TEST_F(KioskScreens, TheConflictDialoguesRowsFindTheirFontsMatchedWhenItShows) {
    auto* noted = &text_test::FormatsNoted::wrappingTheDefault();
    // Starting the record again removes what earlier tests laid out, so a font they matched does
    // not count as ready here.
    noted->restart();
    openKiosk(PHONE, false, storeOf(7, "Harbour Prints"));
    manager->setCurrentProcess("HomeProcess", false, true);
    settle();
    mobile::controller::navDef::ItemConflictController::Items items;
    const std::vector<std::string> names{"Photo book 20x20", "Canvas 30x40", "Framed print 40x50"};
    for (const auto& name : names) {
        auto entry = cart_test::product(static_cast<int32_t>(items.size() + 1), {{1, 1.0}}, "F");
        entry->getProduct()->description = entry->getProduct()->title = name;
        items.push_back(cart->addCartItem(entry));
    }
    // The dialogue is prepared before it has items, as happens while the stock is still loading.
    injector->get<mobile::controller::navDef::ItemConflictController>()->prepare();
    // From here on the engine notes layouts as coming after the preparation, which divides fonts
    // already matched from those met for the first time.
    noted->after = true;
    auto made = injector->get<mobile::controller::navDef::ItemConflictController>();
    auto& conflicts = dynamic_cast<mobile::module::cart::ItemConflictControllerImpl&>(*made);
    conflicts.init("storeChangeTitle", "storeChangeProductsUnavailable", {mobile::ui::dialogues::PromptOption::CONTINUE});
    conflicts.show(items, {"Quay Prints", "Quay Prints"});
    settle();
    ASSERT_TRUE(conflicts.alert());
    auto content = conflicts.content();
    ASSERT_TRUE(content && content->itemsList && content->itemsList->adapter());
    // Three names were added, so the adapter must count three rows, including any that are not in
    // view.
    EXPECT_EQ(content->itemsList->adapter()->getCount(), names.size());
    for (const auto& name : names) {
        bool laidOut = false;
        for (const auto& [text, format] : noted->laidOutAfter) {
            // The name is searched for within the text, so a row may show more than the name and
            // still count.
            if (text.find(name) == std::string::npos) continue;
            laidOut = true;
            // A format listed in firstAfter was first met once the dialogue was already prepared.
            // Its font would then be matched in the frame that shows the row, the delay prepare is
            // there to avoid.
            EXPECT_FALSE(noted->firstAfter.count(format)) << name << " in " << text_test::FormatsNoted::named(format);
        }
        // Without this flag a name that was not laid out at all would pass, since the format check
        // above would not run for it.
        EXPECT_TRUE(laidOut) << name << " shows in its row";
    }
    // No option is pressed in this test, so the dialogue is disposed of explicitly and does not
    // stay open at the end.
    conflicts.dispose();
}

}  // namespace

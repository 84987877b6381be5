// The cart screen: its tabs, rows, total and buttons on each device, the
// quantity steps and moves between the tabs, the phone's item menu, and the
// check-out gate's steps passing, re-fetching, changing and failing, with
// the unavailable-items dialogue; review pictures under build/review/cart/.
#include <gtest/gtest.h>

#include "mobile/model/Stock.h"
#include "mobile/module/cart/CartScreenFixture.h"
#include "mobile/ui/dialogues/AlertDialogue.h"
#include "mobile/util/GeneralSettingResolver.h"
#include "platform/text/TextField.h"
#include "ui/display/TextDisplay.h"

namespace cart_screen_test {
namespace {

using mobile::module::cart::CartContent;

// A cart of a discounted photo book (2 copies), a calendar that is no
// longer offered, and a photo book whose photo was removed.
struct MixedCart {
    // Each open in a test sets the members it needs and leaves the others alone, so a test may
    // read just those its own fill has set; rowOf takes them as the key to a row.
    CartItemPtr discounted, disabled, review;
};

// The fixture shared by the tests. Several tests call open once per device in a loop and expect
// exact counts of checks and hand-overs in each turn, so an open must begin with a fresh monitor,
// flow and cart.
class CartScreen : public CartScreens {
protected:
    // As CartScreens::open, with the stock's products pictured as after a
    // stock download: each has its picture's id and the picture's file in
    // the stock's image cache (the prints show the application's own).
    void open(const Device& device, const std::function<void()>& fill = {}, const std::string& mode = "mode_standard") {
        // The products get their pictures before fill runs, so the items that fill adds refer to
        // products already pictured. The default fill is empty, and calling an empty std::function
        // throws, hence the test before the call.
        CartScreens::open(device, [this, fill] {
            pictureTheProducts();
            if (fill) fill();
        }, mode);
        // The rows exist once the base class has opened the screen, so their pictures are loaded
        // here and the screen settles again before a test looks at it.
        loadPictures();
        settle();
    }
    void pictureTheProducts() {
        const std::pair<int32_t, const char*> pictures[] = {
            {11, "Beach/Lighthouse.jpg"}, {12, "Garden/Tulips.jpg"}, {21, "Beach/Sunset.jpg"}};
        for (const auto& [id, photo] : pictures) {
            // Each id is looked up under both price codes and a pair the stock does not hold is
            // skipped, so the table above needs no code of its own per product.
            for (const char* code : {"K", "C"}) {
                auto entry = stock->getProductsPriceBreaksLksById(id, code);
                // The cast drops the const so that the picture is written to the very product the
                // stock's entry points at, not to a copy the rows would never see.
                if (entry) pictureProduct(*std::const_pointer_cast<domain::Product>(entry->getProduct()), photo);
            }
        }
    }
    // Every row's thumbnail is its product's picture, none the error graphic.
    void expectThumbnails() {
        // An empty list passes without a single check, so the callers also assert the number of
        // rows. The ASSERT ends just this helper when it fails; the calling test runs on.
        for (auto* row : rows()) {
            ASSERT_TRUE(row->imageView);
            EXPECT_TRUE(row->imageView->image()) << row->cartItem->getFirstProduct()->getTitle();
            EXPECT_FALSE(row->imageView->hasErrorContent()) << row->cartItem->getFirstProduct()->getTitle();
        }
    }
    // Gives three items in this order: 2 copies of product 11, the unavailable product 21 and one
    // copy of product 12 marked for review. The flags are set inside fill, so the screen meets
    // them as it opens.
    void openMixed(const Device& device, const std::string& mode = "mode_standard") {
        open(device, [this] {
            mixed.discounted = addItem(11, 2);
            mixed.disabled = addItem(21, 1, "C");
            mixed.disabled->disabled = true;
            mixed.review = addItem(12, 1);
            mixed.review->needUserReview = true;
        }, mode);
        // After the screen's own promotion check, which knows no promotion here.
        discount(mixed.discounted);
    }
    // The message of the alert shown now, or "" without one.
    std::string alertMessage() {
        // An empty result has several causes: no alert, one that is no longer showing, or one
        // whose content is not an AlertContent with a message view. A comparison with "" therefore
        // proves an alert only when it is unequal.
        auto alert = overlay->currentAlert();
        if (!alert || !alert->isShowing()) return "";
        auto content = std::dynamic_pointer_cast<mobile::ui::dialogues::AlertContent>(alert->content());
        return content && content->messageView ? content->messageView->text() : "";
    }
    // Expected prices go through the application's own resolver, so the tests compare amounts and
    // do not depend on how a price is written.
    std::string price(double value) const { return mobile::util::GeneralSettingResolver().getDisplayPrice(value); }
    template <class Row = CartItemViewPhone>
    Row* rowOf(const CartItemPtr& item) {
        // Matches by the identity of the item, not by its product, so two items of one product
        // would stay apart. The default row type serves both devices, since the tablet's row is
        // also a phone row; asking for the tablet's type on a phone gives null.
        for (auto* row : rows<Row>())
            if (row->cartItem == item) return row;
        return nullptr;
    }

    // Every row of that type under the view.
    template <class Row>
    static void collectAll(const ::ui::view::ViewPtr& view, std::vector<Row*>& found) {
        // A match ends the descent on this branch, whether the row is visible or not, so rows
        // nested in a row are not looked for and a hidden one is left out.
        if (auto* row = dynamic_cast<Row*>(view.get())) {
            if (row->visible()) found.push_back(row);
            return;
        }
        // Children are visited in their order within the container, so the rows found keep that
        // order; the order-lines test relies on it when it takes the second line as the paper.
        if (auto container = std::dynamic_pointer_cast<::ui::view::ViewContainer>(view))
            for (unsigned i = 0; i < container->numChildren(); ++i) collectAll(container->getViewAt(i), found);
    }
    // Null when the screen's controller is not of this implementation, which is why the tests
    // check the controller before they ask it for its alert.
    std::shared_ptr<mobile::module::cart::ItemConflictControllerImpl> conflicts() {
        return std::dynamic_pointer_cast<mobile::module::cart::ItemConflictControllerImpl>(screen()->conflicts());
    }

    MixedCart mixed;
};

TEST_F(CartScreen, TheCartTabListsItsItemsWithTheTotalTheReviewNoteAndCheckOut) {
    for (const Device& device : {PHONE, TABLET}) {
        openMixed(device);
        ASSERT_TRUE(screen()) << device.name;
        auto picture = review("cart", device);
        expectThumbnails();
        // The adapter counts the items given to the list, while rows() below counts the views made
        // for them; checking both tells an item left out of the list from a row that was not
        // shown.
        EXPECT_EQ(content().cartItemsList->adapter()->getCount(), 3u);
        EXPECT_FALSE(screen()->isSavedForLaterView());
        ASSERT_EQ(rows().size(), 3u) << "the unavailable item is listed in the cart";
        EXPECT_TRUE(content().reviewMessagePanel->visible());
        EXPECT_FALSE(content().emptyCartMessageView->visible());
        EXPECT_TRUE(content().totalPanel->visible());
        EXPECT_FALSE(content().checkOutButton->disabled());
        EXPECT_EQ(content().totalView->text(), price(cart->total()));
        // The line above compares the text with the cart's own total, which would hold for a wrong
        // total too. This one builds the sum from the two available items, so the calendar must
        // add nothing to it.
        EXPECT_DOUBLE_EQ(cart->total(), mixed.discounted->getCost() + mixed.review->getCost());

        // The unavailable row shows its message in place of price, date and stepper.
        auto* disabled = rowOf(mixed.disabled);
        ASSERT_TRUE(disabled);
        EXPECT_FALSE(disabled->priceView->visible());
        EXPECT_FALSE(disabled->dateView->visible());
        EXPECT_FALSE(disabled->quantityStepper->visible());
        EXPECT_TRUE(disabled->disabledMessageView->visible());
        auto* discounted = rowOf(mixed.discounted);
        ASSERT_TRUE(discounted);
        EXPECT_EQ(discounted->priceView->currentState(), "discounted");
        EXPECT_EQ(discounted->quantityStepper->quantity(), 2);
        EXPECT_EQ(discounted->titleView->text(), "Classic photo book");
        EXPECT_FALSE(discounted->reviewMessageView->visible());
        EXPECT_TRUE(rowOf(mixed.review)->reviewMessageView->visible());
        // The empty state is the price's plain look, as opposed to "discounted" on the other book,
        // so the discount of one item must not spill over to the next row.
        EXPECT_EQ(rowOf(mixed.review)->priceView->currentState(), "");
        // The tabs and buttons of the screen read in one case.
        if (device.phone) EXPECT_EQ(content().checkOutButton->label(), "Check Out");
        else EXPECT_EQ(content().checkOutButton->label(), "Continue");
        EXPECT_EQ(content().cartTabButton->label(), "Shopping Cart");
        EXPECT_EQ(content().savedForLaterTabButton->label(), "Saved for Later");
        EXPECT_EQ(content().continueShoppingButton->label(), "Continue Shopping");
        // Null on the phone, whose rows have no such buttons, so this block runs on the tablet
        // alone.
        if (auto* tablet = rowOf<CartItemViewTablet>(mixed.disabled)) {
            EXPECT_TRUE(tablet->editButton->disabled());
            EXPECT_FALSE(tablet->addOnsButton->visible());
            EXPECT_EQ(tablet->saveForLaterButton->label(), "Save for later");
        }
        if (!device.phone) expectGolden(*picture, "cart-tablet");
    }
}

TEST_F(CartScreen, TheSavedForLaterTabIsEmptyWithoutTotalAndCheckOut) {
    for (const Device& device : {PHONE, TABLET}) {
        openMixed(device);
        selectTab("savedForLater");
        EXPECT_TRUE(screen()->isSavedForLaterView());
        EXPECT_TRUE(rows().empty());
        EXPECT_TRUE(content().emptyCartMessageView->visible());
        EXPECT_EQ(content().emptyCartMessageView->text(), "Your saved items list is empty.");
        EXPECT_FALSE(content().totalPanel->visible());
        // The cart still holds its three items here; the button is disabled because of the tab
        // shown, not because there is nothing to buy.
        EXPECT_TRUE(content().checkOutButton->disabled());
        EXPECT_FALSE(content().reviewMessagePanel->visible());
        review("saved-for-later-empty", device);
    }
}

TEST_F(CartScreen, EveryItemSavedForLaterLeavesTheCartTabEmptyAndCheckOutDisabled) {
    open(PHONE, [this] {
        // A quantity of 0 is what marks an item as saved for later: both items are missing from
        // the cart tab below and are listed on the other one.
        addItem(11, 0);
        addItem(12, 0);
    });
    EXPECT_TRUE(rows().empty());
    EXPECT_TRUE(content().emptyCartMessageView->visible());
    EXPECT_EQ(content().emptyCartMessageView->text(), "Your shopping cart is empty.");
    EXPECT_FALSE(content().totalPanel->visible());
    EXPECT_TRUE(content().checkOutButton->disabled());
    review("cart-empty", PHONE);
    selectTab("savedForLater");
    EXPECT_EQ(rows().size(), 2u);
    EXPECT_FALSE(content().totalPanel->visible());
    EXPECT_TRUE(content().checkOutButton->disabled());
    loadPictures();
    expectThumbnails();
    review("saved-for-later", PHONE);
}

TEST_F(CartScreen, OnlyUnavailableItemsShowAZeroTotalAndLetTheGateShowTheDialogue) {
    open(TABLET, [this] { addItem(21, 1, "C")->disabled = true; });
    ASSERT_EQ(rows().size(), 1u);
    // Unlike an empty cart, which hides the total and disables the button, a cart of unavailable
    // items keeps both, as the button is the way to the dialogue that removes them.
    EXPECT_TRUE(content().totalPanel->visible());
    EXPECT_EQ(content().totalView->text(), price(0));
    EXPECT_FALSE(content().checkOutButton->disabled());
    checkOut();
    // The controller is tested first, so a missing one fails the assertion instead of being
    // dereferenced.
    ASSERT_TRUE(conflicts() && conflicts()->alert());
    EXPECT_EQ(monitor->checks, 0) << "unavailable items come before the versions";
    // Removing the only item ends the gate silently.
    press(conflicts()->alert(), "Remove and continue");
    settle();
    // With the cart now empty the gate has nothing to carry on with: no version check is made and
    // nothing is handed to the flow.
    EXPECT_TRUE(cart->completedCartItems().empty());
    EXPECT_EQ(monitor->checks, 0);
    EXPECT_TRUE(flow()->handed.empty());
    EXPECT_TRUE(content().emptyCartMessageView->visible());
}

TEST_F(CartScreen, TheUnavailableItemsDialogueListsThemAndRemovingThemRestartsTheGate) {
    for (const Device& device : {PHONE, TABLET}) {
        openMixed(device);
        versionsCurrent();
        // The answer is set up before checking out, so the version check is answered as soon as
        // the monitor is asked; without it the gate would wait for its time-out.
        monitor->onCheck = [this] { reportVersions(true); };
        checkOut();
        ASSERT_TRUE(conflicts() && conflicts()->alert()) << device.name;
        auto dialogue = conflicts()->content();
        ASSERT_TRUE(dialogue);
        std::vector<mobile::module::cart::ConflictItemView*> items;
        collect(dialogue->itemsList, items);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0]->titleView->text(), "Wall calendar");
        EXPECT_FALSE(items[0]->quantityView->visible()) << "an unavailable item shows no quantity";
        loadPictures();
        EXPECT_TRUE(items[0]->imageView->image()) << "its thumbnail";
        EXPECT_FALSE(items[0]->imageView->hasErrorContent());
        review("unavailable-items", device);
        // False means the key was consumed, so the platform would not go on to leave the screen.
        EXPECT_FALSE(backKey()) << "the back key is taken";
        settle();
        EXPECT_TRUE(conflicts()->alert()) << "and leaves the dialogue open";
        press(conflicts()->alert(), "Remove and continue");
        settle();
        // One of the three items was unavailable, so two remain, and the single hand-over below
        // shows that the restarted gate ran through to its end without a second press on
        // check-out.
        EXPECT_EQ(cart->completedCartItems().size(), 2u);
        EXPECT_TRUE(cart->unavailableCartItems().empty());
        EXPECT_EQ(monitor->checks, 1) << "the gate starts again at the versions";
        EXPECT_EQ(flow()->handed.size(), 1u);
    }
}

TEST_F(CartScreen, CancellingTheDialogueLeavesTheCartAsItWas) {
    openMixed(PHONE);
    checkOut();
    ASSERT_TRUE(conflicts() && conflicts()->alert());
    press(conflicts()->alert(), "Cancel");
    settle();
    // All three are still there, the unavailable one included, and the gate went no further:
    // neither the versions nor the flow were reached.
    EXPECT_EQ(cart->completedCartItems().size(), 3u);
    EXPECT_EQ(monitor->checks, 0);
    EXPECT_TRUE(flow()->handed.empty());
}

TEST_F(CartScreen, SteppingAnItemAtOneDownSavesItForLaterAndMovingItBackSetsOne) {
    open(PHONE, [this] {
        mixed.review = addItem(12, 1);
        mixed.discounted = addItem(11, 3);
    });
    auto* row = rowOf(mixed.review);
    ASSERT_TRUE(row);
    // From 1 the minus leads to 0, which is the saved-for-later mark, so the item changes tabs and
    // is not removed from the cart's records.
    tap(row->quantityStepper->minusButton);
    settle();
    EXPECT_EQ(mixed.review->getQuantity(), 0);
    EXPECT_EQ(heardCount("updateSavedCartItemRequest"), 1u);
    EXPECT_EQ(rows().size(), 1u) << "it left the cart tab";
    // The total now covers the other item alone, its 3 copies.
    EXPECT_EQ(content().totalView->text(), price(mixed.discounted->getCost()));
    // Down to 0 it stays: the stepper's limits are 0 and 10000.
    auto* other = rowOf(mixed.discounted);
    EXPECT_EQ(other->quantityStepper->minimum(), 0);
    EXPECT_EQ(other->quantityStepper->maximum(), 10000);
    tap(other->quantityStepper->plusButton);
    settle();
    // 3 copies and one step up make 4, and the total is compared with the item's cost at the new
    // quantity, so both the item and the panel must have followed the press.
    EXPECT_EQ(mixed.discounted->getQuantity(), 4);
    EXPECT_EQ(content().totalView->text(), price(mixed.discounted->getCost()));

    selectTab("savedForLater");
    ASSERT_EQ(rows().size(), 1u);
    loadPictures();
    expectThumbnails();  // the row keeps its picture on the other tab
    tap(rows()[0]->menuButton);
    settle();
    ASSERT_TRUE(screen()->iconMenu() && screen()->iconMenu()->isShowing());
    // The menu offers one of the two moves, according to where the item is: here it is already
    // saved, so saving is hidden.
    EXPECT_TRUE(screen()->cartItemMenu()->moveToCartButton->visible());
    EXPECT_FALSE(screen()->cartItemMenu()->saveForLaterButton->visible());
    tap(screen()->cartItemMenu()->moveToCartButton);
    settle();
    // The quantity it had before it was saved is not kept; moving it back starts at 1.
    EXPECT_EQ(mixed.review->getQuantity(), 1);
    EXPECT_TRUE(rows().empty());
    selectTab("cart");
    EXPECT_EQ(rows().size(), 2u);
    loadPictures();
    expectThumbnails();
}

TEST_F(CartScreen, ThePhoneItemMenuOffersNoEditingOfAnUnavailableItem) {
    openMixed(PHONE);
    tap(rowOf(mixed.discounted)->menuButton);
    settle();
    // The reference is taken once and read again after the menu opens for the second row, so the
    // test relies on one menu object that is set anew for each item.
    auto& menu = *screen()->cartItemMenu();
    EXPECT_TRUE(menu.editButton->visible());
    EXPECT_TRUE(menu.saveForLaterButton->visible());
    EXPECT_FALSE(menu.moveToCartButton->visible());
    EXPECT_TRUE(menu.removeButton->visible());
    review("item-menu", PHONE);
    tap(menu.editButton);
    settle();
    ASSERT_EQ(flow()->handed.size(), 1u);
    // Editing hands the flow the item itself, whereas a passed check-out hands it an empty value;
    // that is how the tests tell the two apart.
    EXPECT_EQ(flow()->handed[0].as<mobile::model::transient::CartItem>(), mixed.discounted);

    tap(rowOf(mixed.disabled)->menuButton);
    settle();
    EXPECT_FALSE(menu.editButton->visible());
    EXPECT_FALSE(menu.addOnsButton->visible());
    EXPECT_TRUE(menu.saveForLaterButton->visible());
    EXPECT_TRUE(menu.removeButton->visible());
}

TEST_F(CartScreen, AnItemsOrderLinesShowInAListDialogue) {
    for (const Device& device : {PHONE, TABLET}) {
        open(device, [this] {
            mixed.discounted = addItem(11, 2);
            // One paper type at 3.50 is added to a book of 2 copies, so its order line below must
            // read 2 x 3.50 = 7.00. The second item gets none and serves as the counter-example.
            auto lustre = cart_test::paperType(31, 3.50, "JOB", 310);
            lustre->paperType->description1 = "Lustre paper";
            mixed.discounted->addPaperType(lustre, *mixed.discounted->getFirstProduct());
            mixed.review = addItem(12, 1);
        });
        ASSERT_TRUE(mixed.discounted->hasAddOn());
        if (device.phone) {
            tap(rowOf(mixed.review)->menuButton);
            settle();
            EXPECT_FALSE(screen()->cartItemMenu()->addOnsButton->visible()) << "no add-ons, no order lines";
            // The first menu is closed and settled before the next one is opened, so the tap on
            // the other row does not meet a menu still on the screen.
            screen()->iconMenu()->dismiss();
            settle();
            tap(rowOf(mixed.discounted)->menuButton);
            settle();
            tap(screen()->cartItemMenu()->addOnsButton);
        } else {
            EXPECT_FALSE(rowOf<CartItemViewTablet>(mixed.review)->addOnsButton->visible());
            tap(rowOf<CartItemViewTablet>(mixed.discounted)->addOnsButton);
        }
        settle();
        auto alert = overlay->currentAlert();
        ASSERT_TRUE(alert && alert->isShowing()) << device.name;
        std::vector<mobile::module::cart::ItemDetailView*> lines;
        // The search starts at the alert and not at the screen, so the lines counted are those of
        // the dialogue.
        collectAll(alert, lines);
        ASSERT_EQ(lines.size(), 2u) << "the book and its paper";
        EXPECT_EQ(lines[1]->descriptionView->text(), "Lustre paper");
        EXPECT_EQ(lines[1]->priceView->text(), price(7.00));
        review("order-lines", device);
    }
}

TEST_F(CartScreen, RemovingAsksFirstAndOnlyYesRemoves) {
    openMixed(TABLET);
    auto* row = rowOf<CartItemViewTablet>(mixed.review);
    ASSERT_TRUE(row);
    tap(row->removeButton);
    settle();
    EXPECT_NE(alertMessage(), "");
    press(overlay->currentAlert(), "Cancel");
    EXPECT_EQ(heardCount("cartItemRemovalRequest"), 0u);
    // The row is looked up again because the pointer is a plain one, good only as long as the list
    // keeps that view.
    tap(rowOf<CartItemViewTablet>(mixed.review)->removeButton);
    settle();
    press(overlay->currentAlert(), "Yes");
    settle();
    EXPECT_EQ(heardCount("cartItemRemovalRequest"), 1u);
    EXPECT_EQ(rows().size(), 2u);
}

// --- the gate ------------------------------------------------------------------------

TEST_F(CartScreen, ACurrentCartPassesTheGateWithoutARefetch) {
    open(PHONE, [this] { addItem(11, 1); });
    versionsCurrent();
    monitor->onCheck = [this] { reportVersions(true); };
    checkOut();
    EXPECT_EQ(heardCount("checkImageUploadedExist"), 1u);
    EXPECT_EQ(monitor->checks, 1);
    // The counts are unsigned and cannot cancel each other out, so a sum of 0 means that none of
    // the four re-fetches was asked for.
    EXPECT_EQ(heardCount("getMaincatsRequested") + heardCount("getPaperTypesInCartRequested") +
                  heardCount("getUpdatedPricesRequested") + heardCount("getGeneralSettingsRequested"),
              0u);
    ASSERT_EQ(flow()->handed.size(), 1u);
    EXPECT_TRUE(flow()->handed[0].isNone());
}

TEST_F(CartScreen, AFailedVersionCheckRefetchesEveryStepButThePaperTypesOfACartWithout) {
    open(PHONE, [this] { addItem(11, 1); });
    monitor->onCheck = [this] { reportVersions(false); };
    checkOut();
    EXPECT_EQ(heardCount("getMaincatsRequested"), 1u);
    // Each answer releases the next step, so the requests are checked one at a time: main
    // categories, then prices, then general settings. The paper types would come between the first
    // two, but this cart has none.
    answer("stockMaincatsUpdated");
    EXPECT_EQ(heardCount("getPaperTypesInCartRequested"), 0u);
    EXPECT_EQ(heardCount("getUpdatedPricesRequested"), 1u);
    answer("stockProductsPricesUpdated");
    EXPECT_EQ(heardCount("getGeneralSettingsRequested"), 1u);
    EXPECT_TRUE(flow()->handed.empty());
    answer("stockGeneralSettingsUpdated");
    EXPECT_EQ(flow()->handed.size(), 1u);
    // Passed steps are skipped until the cart changes.
    checkOut();
    // The version check was not repeated, yet the flow was handed to a second time: the gate ran
    // again over steps it remembers as passed.
    EXPECT_EQ(monitor->checks, 1);
    EXPECT_EQ(flow()->handed.size(), 2u);
}

TEST_F(CartScreen, ARefetchThatChangesPricesOrSettingsStopsTheGateWithItsMessage) {
    open(PHONE, [this] { addItem(11, 1); });
    monitor->onCheck = [this] { reportVersions(false); };
    checkOut();
    answer("stockMaincatsUpdated");
    // The price of the book changes with the re-fetch.
    auto breaks = std::make_shared<std::vector<domain::ProductPriceBreakPtr>>();
    for (int32_t id : {11, 12}) breaks->push_back(std::make_shared<domain::ProductPriceBreak>(29.95, 1, id));
    // The stock gets the new prices before the answer arrives, since the answer is what makes the
    // gate compare the cart's prices with the stock's.
    stock->updatePriceBreaks(breaks, "K");
    answer("stockProductsPricesUpdated");
    EXPECT_EQ(alertMessage(), "Some prices have changed. Please review your cart.");
    EXPECT_TRUE(flow()->handed.empty());
    press(overlay->currentAlert(), "OK");
    settle();
    // Checked out again, the prices now stand; a general-settings re-fetch
    // that only switches tiered pricing stops the gate too.
    checkOut();
    // The step that stopped the gate does not count as passed, so the prices are fetched a second
    // time. This time the answer brings no change and the gate moves on to the settings.
    EXPECT_EQ(heardCount("getUpdatedPricesRequested"), 2u);
    answer("stockProductsPricesUpdated");
    EXPECT_EQ(heardCount("getGeneralSettingsRequested"), 1u);
    // Flipping the flag makes a change whichever value it had, so the test does not depend on the
    // fixture's default.
    stock->generalSettings()->tieredPricing = !stock->generalSettings()->tieredPricing;
    answer("stockGeneralSettingsUpdated");
    EXPECT_EQ(alertMessage(), "Some prices have changed. Please review your cart.");
    EXPECT_TRUE(flow()->handed.empty());
}

TEST_F(CartScreen, AFailedRefetchStopsTheGateInTheStandardMode) {
    open(PHONE, [this] { addItem(11, 1); });
    versionsCurrent();
    monitor->onCheck = [this] { reportVersions(false); };
    checkOut();
    // The versions were marked current and no time has passed, so the local data is as recent as
    // it can be, and still the standard mode does not let it stand in.
    fail("getMaincatsFailure");
    EXPECT_EQ(alertMessage(), "We could not check the products and prices of your cart. Please try again.");
    EXPECT_TRUE(flow()->handed.empty());
}

// In the in-store mode local data stands in for a failed re-fetch while it
// is younger than the data expiry interval (10 minutes here).
TEST_F(CartScreen, InTheStoreRecentLocalDataStandsInForAFailedRefetch) {
    for (const auto& [minutes, passes] : {std::pair{5, true}, std::pair{11, false}}) {
        open(PHONE, [this] { addItem(11, 1); }, "mode_byod_kiosk");
        stock->generalSettings()->dataExpiryInterval = 600;
        versionsCurrent();
        // The interval above is in seconds and this step in milliseconds. 5 minutes are 300 s,
        // below the 600 s allowed, so the gate passes; 11 minutes are 660 s and it stops.
        advance(minutes * 60 * 1000);
        monitor->onCheck = [this] { reportVersions(false); };
        checkOut();
        // Each failure answers the step then waiting, so at 5 minutes the local data has to carry
        // the gate past all three. The paper types have no failure here, as the cart holds none.
        fail("getMaincatsFailure");
        fail("getPricesForSpecificProductsPricesFailure");
        fail("getGeneralSettingsFailure");
        EXPECT_EQ(flow()->handed.size(), passes ? 1u : 0u) << minutes << " minutes";
        if (!passes) {
            EXPECT_EQ(alertMessage(), "We could not check the products and prices of your cart. Please try again.");
        }
    }
}

TEST_F(CartScreen, AMissingOnlinePhotoStopsTheGateWithTheMessage) {
    open(PHONE, [this] { addItem(11, 1); });
    // The id passed is that of a photo reported missing. The photos are checked before the
    // versions, hence no version check below.
    checkOut({4711});
    EXPECT_EQ(monitor->checks, 0);
    EXPECT_NE(alertMessage().find("no longer exist"), std::string::npos) << alertMessage();
    EXPECT_TRUE(flow()->handed.empty());
}

TEST_F(CartScreen, TheVersionStepGoesOnAfterTheConnectionsTimeOutAsAfterAFailedCheck) {
    open(PHONE, [this] { addItem(11, 1); });
    // No onCheck is set, so the check is made but never answered, and the gate stays at this step
    // until the time moves on.
    checkOut();
    EXPECT_EQ(monitor->checks, 1);
    EXPECT_EQ(heardCount("getMaincatsRequested"), 0u);
    advance(60 * 1000);
    settle();
    EXPECT_EQ(heardCount("getMaincatsRequested"), 1u);
}

// The stepper shows both its buttons at their size on every screen, the
// largest tablet included (a desktop's monitor taken as the screen, where
// every size in the layouts grows), and a press on its plus raises the
// quantity.
TEST_F(CartScreen, TheStepperShowsBothButtonsAndItsPlusRaisesTheQuantity) {
    const Device devices[] = {PHONE, TABLET, {"large-tablet", 22, false, 100, 1080, 1920}};
    for (const Device& device : devices) {
        SCOPED_TRACE(device.name);
        open(device, [this] { mixed.discounted = addItem(11, 2); });
        CartItemViewPhone* row = rowOf(mixed.discounted);
        ASSERT_TRUE(row);
        auto& stepper = *row->quantityStepper;
        ASSERT_TRUE(stepper.visible());
        // All three rectangles are measured against the stage, so the buttons and their row can be
        // compared directly although they sit at different depths.
        const auto minus = stepper.minusButton->renderedView()->getBounds(stage.get());
        const auto plus = stepper.plusButton->renderedView()->getBounds(stage.get());
        const auto shown = row->renderedView()->getBounds(stage.get());
        // This lower bound comes first because the comparisons after it would also hold for two
        // buttons shrunk to nothing.
        EXPECT_GT(minus.width, 10);
        EXPECT_NEAR(plus.width, minus.width, 1) << "the plus is " << plus.width << "x" << plus.height;
        EXPECT_NEAR(plus.height, minus.height, 1);
        EXPECT_GT(plus.x, minus.x + minus.width) << "the plus stands right of the minus";
        EXPECT_LE(plus.x + plus.width, shown.x + shown.width) << "the plus lies inside its row";
        review("cart-stepper", device);
        tap(stepper.plusButton);
        settle();
        EXPECT_EQ(mixed.discounted->getQuantity(), 3);
        // The item and the stepper hold the number separately, so both are checked: 2 and one step
        // make 3.
        EXPECT_EQ(stepper.quantity(), 3);
    }
}

// A row of prints shows its quantity as a text in the stepper's column;
// the column keeps to its own width, so the item's title, date, price and
// buttons show whole beside it on every screen.
TEST_F(CartScreen, APrintsRowKeepsItsTitlePriceAndButtonsWholeBesideItsQuantity) {
    const Device devices[] = {PHONE, TABLET, {"large-tablet", 22, false, 100, 1080, 1920}};
    for (const Device& device : devices) {
        SCOPED_TRACE(device.name);
        CartItemPtr prints;
        // The variable is declared outside the lambda and captured by reference, so the item made
        // while the screen opens can be used after it.
        open(device, [&] { prints = addItem(1, 6, "D"); });
        CartItemViewPhone* row = rowOf(prints);
        ASSERT_TRUE(row);
        ASSERT_TRUE(row->quantityView && row->quantityView->visible());
        // A row without a stepper and one whose stepper is hidden both satisfy this.
        EXPECT_FALSE(row->quantityStepper && row->quantityStepper->visible());
        for (const auto& text : {row->titleView, row->dateView, row->priceView}) {
            auto* display = dynamic_cast<::ui::display::TextDisplay*>(text->display().get());
            ASSERT_TRUE(display && display->textField());
            // A column of text that is too narrow wraps, so a second line is the sign that the
            // quantity's column took space from it.
            EXPECT_EQ(display->textField()->numLines(), 1)
                << "\"" << text->text() << "\" is squeezed to " << text->frame().width() << " px";
        }
        const auto bounds = [&](const auto& view) { return view->renderedView()->getBounds(stage.get()); };
        const auto shown = row->renderedView()->getBounds(stage.get());
        EXPECT_LT(bounds(row->quantityView).width, shown.width / 4) << "the quantity's column takes the row";
        // The cast gives null on a phone, whose row has no remove and save buttons of its own, so
        // their sizes are checked on the tablets.
        if (auto* tablet = dynamic_cast<mobile::module::cart::CartItemViewTablet*>(row)) {
            const auto remove = bounds(tablet->removeButton), save = bounds(tablet->saveForLaterButton);
            EXPECT_GT(remove.width, 10);
            EXPECT_LE(remove.x + remove.width, shown.x + shown.width) << "the remove button lies inside its row";
            EXPECT_GT(save.width, 40) << "\"Save for later\" is " << save.width << " wide";
        }
        review("cart-prints-row", device);
    }
}

}  // namespace
}  // namespace cart_screen_test

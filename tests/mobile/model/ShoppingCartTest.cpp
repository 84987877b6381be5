/*
 * Exercises the shopping cart on top of a real Stock and event dispatcher, with the remaining
 * services mapped by a shared helper. Items enter either as new ones through addCartItem, which
 * makes them current and sends an event, or as saved ones through restoreCartItem, which does
 * neither. The tests then follow what the cart derives from its items: views, shared quantities
 * per product, costs, price snapshots and photo uploads. The fixture logs cart events as text, and
 * a test empties that log before the step it wants to observe.
 */
#include <gtest/gtest.h>

#include "mobile/model/transient/CartItemFixtures.h"
#include "mobile/model/transient/CartItemCalendar.h"
#include "mobile/model/transient/CartItemDigitalPrint.h"
#include "mobile/model/transient/CartItemFairy.h"
#include "mobile/model/transient/CartItemPhotoBook.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/Stock.h"
#include "mobile/model/UploadSettings.h"
#include "mobile/model/events/ShoppingCartEvent.h"

namespace {

using namespace cart_test;
using mobile::model::events::CartRequestEvent;
using mobile::model::events::ShoppingCartEvent;
using Lines = std::vector<std::string>;

struct Cart : ::testing::Test {
    std::shared_ptr<platform::EventDispatcher> bus = std::make_shared<platform::EventDispatcher>();
    platform::Injector injector;
    std::shared_ptr<Stock> stock;
    std::shared_ptr<ShoppingCart> cart;
    Lines events;

    // The order matters: bus and services are mapped before Stock is built from the injector, and
    // Stock is mapped before the cart is built from it.
    Cart() {
        injector.mapValue(bus);
        cart_test::mapCartServices(injector);
        stock = std::make_shared<Stock>(injector);
        injector.mapValue(stock);
        std::vector<std::shared_ptr<Maincat>> maincats;
        // These are the categories an item can be matched with. Codes outside the list, such as Q,
        // leave an item without a maincat.
        for (const char* code : {"C", "D", "F", "L", "S"}) {
            maincats.push_back(std::make_shared<Maincat>());
            maincats.back()->code = code;
        }
        stock->setMaincats(std::make_shared<const std::vector<std::shared_ptr<Maincat>>>(maincats));
        cart = std::make_shared<ShoppingCart>(injector);
        for (const char* type : {ShoppingCartEvent::CART_ITEMS_CHANGED, CartRequestEvent::CART_ITEM_SAVE_REQUESTED,
                                 CartRequestEvent::CART_ITEM_REMOVAL_REQUEST})
            bus->addEventListener(type, [this](platform::Event& e) { record(e); });
    }
    // A cart event may carry no item, as after clear(), and is then logged with a dash. A request
    // event must carry one, since its item is read without a check.
    void record(platform::Event& e) {
        std::string item = "-";
        if (auto* c = dynamic_cast<ShoppingCartEvent*>(&e); c && c->cartItem) item = c->cartItem->uniqueId();
        if (auto* r = dynamic_cast<CartRequestEvent*>(&e)) item = r->cartItem->uniqueId();
        events.push_back(e.type() + " " + item);
    }
    // Leaves the log empty, so the next call returns just the events sent after this one.
    Lines take() { return std::exchange(events, {}); }

    // A saved item of the given product and quantity.
    CartItemPtr saved(const ProductPriceBreaksLksPtr& entry, const std::string& id, int32_t quantity) {
        // The version "5.1.0" and the number 77 come back from the item as frontendVersionCreated
        // and creationDate.
        auto record = std::make_shared<SavedCartItem>(1, quantity, id, "", "", "5.1.0", "", 77);
        return cart->restoreCartItem(record, entry);
    }
    static std::string ids(const ShoppingCart::Items& items) {
        std::string out;
        for (const auto& item : items) out += (out.empty() ? "" : " ") + item->uniqueId();
        return out;
    }
};

TEST_F(Cart, ItemsAreMadePerFamilyWithTheirMaincat) {
    struct Case {
        std::string code;
        std::string family;
        bool hasMaincat;
    };
    // An item that is none of the four special classes counts as plain, so the plain cases prove
    // that no special class was chosen.
    auto familyOf = [](const CartItem& item) -> std::string {
        if (dynamic_cast<const CartItemDigitalPrint*>(&item)) return "print";
        if (dynamic_cast<const CartItemPhotoBook*>(&item)) return "book";
        if (dynamic_cast<const CartItemFairy*>(&item)) return "fairy";
        if (dynamic_cast<const CartItemCalendar*>(&item)) return "calendar";
        return "plain";
    };
    // Codes are matched by case: "d" gets neither the print class nor the maincat of "D". An
    // unknown code still yields a usable plain item.
    for (const auto& c : std::vector<Case>{{"D", "print", true},
                                           {"F", "book", true},
                                           {"L", "fairy", true},
                                           {"S", "calendar", true},
                                           {"C", "plain", true},
                                           {"Q", "plain", false},
                                           {"d", "plain", false}}) {
        auto item = cart->addCartItem(product(5, {{1, 2.0}}, c.code));
        EXPECT_EQ(familyOf(*item), c.family) << c.code;
        EXPECT_EQ(item->getMaincat() != nullptr, c.hasMaincat) << c.code;
        if (c.hasMaincat) {
            EXPECT_EQ(item->getMaincat()->code, c.code);
        }
        EXPECT_EQ(item->getFirstProduct()->getMaincatCode(), c.code);
    }
}

TEST_F(Cart, ANewItemIsCurrentBeforeItsEventAndInNoView) {
    auto settings = std::make_shared<GeneralSettings>();
    // Set before the item is made, since the item is expected to start with this setting.
    settings->tieredPricing = false;
    stock->setGeneralSettings(settings);
    // Captured inside the listener, because reading the current item after addCartItem returns
    // would not show whether it was set before the event went out.
    CartItemPtr currentAtEvent;
    bus->addEventListener(ShoppingCartEvent::CART_ITEMS_CHANGED,
                          [&](platform::Event&) { currentAtEvent = cart->currentCartItem(); });
    auto item = cart->addCartItem(product(5, {{1, 2.0}}));
    EXPECT_EQ(currentAtEvent, item);
    EXPECT_EQ(take(), (Lines{"cartItemsChanged " + item->uniqueId()}));
    EXPECT_EQ(item->uniqueId().size(), 36u);
    EXPECT_EQ(item->getQuantity(), 1);
    EXPECT_FALSE(item->tieredPricingEnabled);
    EXPECT_EQ(cart->loadedCartItems(), ShoppingCart::Items{item});
    // A new item is loaded but belongs to neither view, and cartItemsNum leaves it out as well.
    EXPECT_TRUE(cart->completedCartItems().empty());
    EXPECT_TRUE(cart->savedForLaterCartItems().empty());
    EXPECT_EQ(cart->cartItemsNum(), 0u);
    EXPECT_NE(cart->addCartItem(product(5, {{1, 2.0}}))->uniqueId(), item->uniqueId());
}

TEST_F(Cart, RestoringKeepsTheSavedIdentityAndQuantityButNotForPrints) {
    // Prints treat the saved quantity as a flag: 3 comes back as 1, while 0 stays 0. The canvas
    // item below keeps its 2.
    auto print3 = saved(product(1, {{1, 1.0}}, "D"), "p3", 3);
    auto print0 = saved(product(1, {{1, 1.0}}, "D"), "p0", 0);
    auto canvas = saved(product(2, {{1, 1.0}}), "c2", 2);
    EXPECT_EQ(print3->getQuantity(), 1);
    EXPECT_EQ(print0->getQuantity(), 0);
    EXPECT_EQ(canvas->getQuantity(), 2);
    EXPECT_EQ(canvas->uniqueId(), "c2");
    EXPECT_EQ(canvas->frontendVersionCreated(), "5.1.0");
    EXPECT_EQ(canvas->creationDate(), 77);
    EXPECT_EQ(cart->currentCartItem(), nullptr);
    EXPECT_TRUE(take().empty());
    // Quantity decides the view: p3 and c2 are above zero and valid, p0 at zero is saved for
    // later. cartItemsNum counts both groups, 2 + 1 = 3.
    EXPECT_EQ(ids(cart->validCartItems()), "p3 c2");
    EXPECT_EQ(ids(cart->savedForLaterCartItems()), "p0");
    EXPECT_EQ(cart->cartItemsNum(), 3u);
}

TEST_F(Cart, ItemsOfOneProductShareTheirTotalQuantity) {
    auto shared = product(7, {{1, 1.0}});
    auto a = saved(shared, "a", 2);
    auto other = saved(product(8, {{1, 1.0}}), "other", 4);
    auto b = saved(product(7, {{1, 1.0}}), "b", 3);  // another entry of the same product
    // Totals go by product id, not by entry object: a has 2 and b has 3 of product 7, so both
    // report 5. The 4 of product 8 stay apart.
    EXPECT_EQ(a->getTotalJobs(7), 5);
    EXPECT_EQ(b->getTotalJobs(7), 5);
    EXPECT_EQ(other->getTotalJobs(8), 4);
    // The change on b must reach a as well: 2 + 0 = 2 on both.
    b->setQuantity(0);
    EXPECT_EQ(a->getTotalJobs(7), 2);
    EXPECT_EQ(b->getTotalJobs(7), 2);
    b->setQuantity(1);
    a->disabled = true;  // still counts, though it costs nothing
    a->setQuantity(4);
    // a's 4 and b's 1 make 5, so disabling an item takes away its cost but not its share in the
    // tier.
    EXPECT_EQ(b->getTotalJobs(7), 5);
    EXPECT_EQ(a->getCost(), 0);
    EXPECT_DOUBLE_EQ(cart->total(), b->getCost() + other->getCost());
    cart->removeCartItem(a);
    // Without a's 4, just b's own 1 is left.
    EXPECT_EQ(b->getTotalJobs(7), 1);
    EXPECT_EQ(other->getTotalJobs(8), 4);

    auto one = saved(product(9, {{1, 1.0}}), "one", 1);
    auto two = saved(product(9, {{1, 1.0}}), "two", 1);
    EXPECT_EQ(one->getTotalJobs(9), 2) << "restored at the quantity an item starts with, still counted";
    EXPECT_EQ(two->getTotalJobs(9), 2);
}

TEST_F(Cart, AHoldUpdatesTheTotalsOnceWhenTheLastHoldGoesWithTheSameResults) {
    // The same changes made one by one and under a hold.
    auto script = [](ShoppingCart& into) {
        auto make = [&into](int32_t productId, const std::string& id, int32_t quantity) {
            auto record = std::make_shared<SavedCartItem>(1, quantity, id, "", "", "5.1.0", "", 77);
            // The second price, from quantity 5 on, makes the cost depend on the shared totals, so
            // a wrong total would also show in the carts' sums.
            return into.restoreCartItem(record, product(productId, {{1, 1.0}, {5, 0.5}}));
        };
        // Positions matter below: a, b, c and d sit at 0 to 3. Braces evaluate from left to right,
        // so the items are restored in that order too.
        std::vector<CartItemPtr> items{make(7, "a", 2), make(8, "b", 4), make(7, "c", 3), make(7, "d", 1)};
        items[2]->setQuantity(0);
        items[1]->setQuantity(6);
        into.removeCartItem(items[3]);
        items.push_back(make(8, "e", 2));
        return items;
    };
    // Of the items still in the cart ("d" was removed).
    auto totals = [](const std::vector<CartItemPtr>& items) {
        // An item without jobs of a product answers 0 for it, so pairs can be compared for all
        // items alike.
        std::vector<std::pair<int32_t, int32_t>> out;
        for (const auto& item : items)
            if (item->uniqueId() != "d") out.emplace_back(item->getTotalJobs(7), item->getTotalJobs(8));
        return out;
    };
    const auto byOne = totals(script(*cart));

    // A second cart on the same injector shares Stock and the bus but has its own items, so
    // neither cart's totals enter the other's.
    ShoppingCart held(injector);
    std::vector<CartItemPtr> items;
    {
        auto outer = held.holdTieredTotals();
        {
            // Ends before the outer hold does, which shows that releasing one of two nested holds
            // does not yet update the totals.
            auto inner = held.holdTieredTotals();
            items = script(held);
        }
        // Item a has quantity 2 by now, but its total still stands at 0 because no update has run.
        EXPECT_EQ(items[0]->getTotalJobs(7), 0) << "still held by the outer hold";
    }
    EXPECT_EQ(totals(items), byOne);
    // Product 7 keeps a's 2, as c went to 0 and d was removed.
    EXPECT_EQ(byOne[0], std::make_pair(2, 0));
    // Entry 3 is e, since d was filtered out. Product 8 has b's 6 and e's 2, so 8.
    EXPECT_EQ(byOne[3], std::make_pair(0, 8));
    EXPECT_DOUBLE_EQ(held.total(), cart->total());
    items[0]->setQuantity(5);
    // Read on c, whose own quantity is 0: the 5 can only come from a.
    EXPECT_EQ(items[2]->getTotalJobs(7), 5) << "without a hold the totals follow at once";
}

TEST_F(Cart, RemovalIgnoresForeignItemsAndClearsTheCurrentFirst) {
    auto kept = saved(product(1, {{1, 1.0}}), "kept", 1);
    auto item = cart->addCartItem(product(1, {{1, 1.0}}));
    take();
    cart->removeCartItem(nullptr);
    // An item of the same product that was never put in this cart. It must be ignored by identity,
    // without an event.
    cart->removeCartItem(cart_test::item(product(1, {{1, 1.0}}), "foreign"));
    EXPECT_TRUE(take().empty());
    // Starts out as the item, so the null seen afterwards proves that the listener ran and found
    // the current item already cleared.
    CartItemPtr currentAtEvent = item;
    bus->addEventListener(ShoppingCartEvent::CART_ITEMS_CHANGED,
                          [&](platform::Event&) { currentAtEvent = cart->currentCartItem(); });
    cart->removeCartItem(item);
    EXPECT_EQ(currentAtEvent, nullptr);
    EXPECT_EQ(take(), (Lines{"cartItemsChanged " + item->uniqueId()}));
    EXPECT_EQ(ids(cart->loadedCartItems()), "kept");
    item->setQuantity(9);  // no longer heard
    // Both items are of product 1, so a cart still listening to the removed one would report more
    // than 1 here.
    EXPECT_EQ(kept->getTotalJobs(1), 1);
}

// The caller may name the item by the cart's own entry, which the removal
// itself erases: the item still reaches the event whole.
TEST_F(Cart, AnItemNamedByTheCartsOwnEntryIsRemovedAndAnnounced) {
    saved(product(1, {{1, 1.0}}), "only", 1);
    take();
    cart->removeCartItem(cart->loadedCartItems().front());
    EXPECT_EQ(take(), (Lines{"cartItemsChanged only"}));
    EXPECT_TRUE(cart->loadedCartItems().empty());
}

TEST_F(Cart, ClearKeepsOnlyTheCurrentItemWhenAskedAndAlwaysDropsTheOrder) {
    cart->setOrder(std::make_shared<Order>());
    // The cart is empty, so no event is sent, but the order is dropped all the same.
    cart->clear();
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(cart->order(), nullptr);
    saved(product(1, {{1, 1.0}}), "a", 1);
    auto current = cart->addCartItem(product(1, {{1, 1.0}}));
    saved(product(1, {{1, 1.0}}), "b", 1);
    cart->setOrder(std::make_shared<Order>());
    take();
    cart->clear(true);
    // Two items go, yet there is a single event, and it names no item.
    EXPECT_EQ(take(), (Lines{"cartItemsChanged -"}));
    EXPECT_EQ(cart->loadedCartItems(), ShoppingCart::Items{current});
    EXPECT_EQ(cart->currentCartItem(), current);
    EXPECT_EQ(cart->order(), nullptr);
    // a and b no longer count towards product 1, so the current item is left with its own 1.
    EXPECT_EQ(current->getTotalJobs(1), 1);
    cart->clear();
    EXPECT_EQ(cart->currentCartItem(), nullptr);
    EXPECT_TRUE(cart->loadedCartItems().empty());
}

TEST_F(Cart, CostChangesOfSavedEnabledItemsAreForwarded) {
    int fired = 0;
    auto connection = cart->costChanged().connect([&] { ++fired; });
    auto fresh = cart->addCartItem(product(1, {{1, 1.0}}));
    // A freshly added item has not been saved, so its cost change is not passed on, unlike that of
    // the restored item below.
    fresh->setQuantity(2);
    EXPECT_EQ(fired, 0);
    auto savedItem = saved(product(2, {{1, 1.0}}), "s", 1);
    EXPECT_EQ(fired, 1) << "restored: its tiered total";
    savedItem->setQuantity(2);  // its cost, then its tiered total
    // One signal from restoring plus two from this change make 3. The count then stays there once
    // the item is disabled.
    EXPECT_EQ(fired, 3);
    savedItem->disabled = true;
    savedItem->setQuantity(3);
    EXPECT_EQ(fired, 3);
}

TEST_F(Cart, APriceSnapshotSeesCostChangesOfRecordedItemsOnly) {
    auto a = saved(product(1, {{1, 2.0}}), "a", 1);
    auto b = saved(product(2, {{1, 3.0}}), "b", 1);
    // Records id and cost per item at this moment. The later comparison goes through these records
    // and not through whatever the cart holds by then.
    const auto snapshot = cart->getTotalPricesPerCartItem();
    ASSERT_EQ(snapshot.size(), 2u);
    EXPECT_EQ(snapshot[1].uniqueId, "b");
    EXPECT_DOUBLE_EQ(snapshot[1].cost, 3.0);
    EXPECT_FALSE(cart->isPriceChanged(snapshot));
    // Has no record in the snapshot, so its 9.0 does not count as a price change.
    saved(product(3, {{1, 9.0}}), "later", 1);
    EXPECT_FALSE(cart->isPriceChanged(snapshot));
    // A disabled item costs 0, which differs from the 3.0 recorded for b.
    b->disabled = true;
    EXPECT_TRUE(cart->isPriceChanged(snapshot));
}

TEST_F(Cart, UsedProductsAndPaperTypesFollowTheItems) {
    auto shared = product(4, {{1, 1.0}});
    auto a = saved(shared, "a", 1);
    // Quantity 0 puts this item among those saved for later, which the queries below treat
    // differently.
    auto later = saved(product(9, {{1, 1.0}}), "later", 0);
    auto b = saved(shared, "b", 1);
    auto fresh = cart->addCartItem(product(6, {{1, 1.0}}));
    b->addPaperType(paperType(31, 0.5, "", 90), *shared);
    a->addPaperType(paperType(22, 0.5, "", 91), *shared);
    fresh->addPaperType(paperType(31, 0.5, "", 90), *fresh->getFirstProduct());
    // One id per valid item, repeats included: a and b give 4 twice. The item at quantity 0 and
    // the unsaved one are left out.
    EXPECT_EQ(cart->getUsedProductsIds(), (std::vector<int32_t>{4, 4}));
    const auto products = cart->getProducts();
    // Here repeats are merged and the item at quantity 0 does count, so the list is product 4,
    // then 9. The unsaved item's product 6 is still missing.
    ASSERT_EQ(products.size(), 2u);
    EXPECT_EQ(products[0], shared);
    EXPECT_EQ(products[1], later->getFirstProduct());
    // a's 22 comes before b's 31, although 31 was added first, and 31 appears once despite its
    // second use.
    EXPECT_EQ(cart->getUsedPaperTypeRemoteIds(), (std::vector<int32_t>{22, 31}));
}

// The three photos differ in what the cart looks at: uploaded has the remote id 12, local has 0
// and so is not uploaded yet, and online has a remote id but comes from another source than the
// device.
struct CartPhotos : Cart {
    AlbumImagePtr uploaded = photo(1, 12);
    AlbumImagePtr local = photo(2, 0);
    AlbumImagePtr online = photo(3, 14, "facebook");

    // The photos are added to the project before the design that refers to them by local id is
    // restored. The trailing underscore is needed because using is a keyword.
    CartItemPtr using_(const std::string& id, const std::vector<AlbumImagePtr>& photos) {
        auto made = saved(product(1, {{1, 1.0}}), id, 1);
        std::vector<int> localIds;
        for (const auto& p : photos) {
            made->projectImages.add(p);
            localIds.push_back(p->id);
        }
        made->restoreModuleDataXML(designUsing(localIds));
        return made;
    }
};

TEST_F(CartPhotos, UploadsListDevicePhotosOnceAndSkipUploadedOnesWhenAsked) {
    using_("a", {uploaded, local, online});
    // Uses the local photo a second time, which must not produce a second upload.
    using_("b", {local});
    auto describe = [](const std::vector<ImageUploadPtr>& uploads) {
        std::string out;
        for (const auto& u : uploads) out += std::to_string(u->image()->id) + " ";
        return out;
    };
    // With true, photo 1 is skipped because it has a remote id, and photo 3 because it is not from
    // the device.
    EXPECT_EQ(describe(cart->getImagesToUploadVector(true)), "2 ");
    const auto all = cart->getImagesToUploadVector(false);
    // Photo 2, which still has to be uploaded, comes ahead of photo 1, although item a lists them
    // the other way round.
    EXPECT_EQ(describe(all), "2 1 ");
    EXPECT_EQ(all[0]->restrictDimensions().width(), UploadSettings::DEFAULT_MAXIMUM);
    EXPECT_EQ(all[0]->destinationAlbum(), nullptr);
    EXPECT_EQ(ids(cart->getItemsUsingSource("facebook")), "a");
}

TEST_F(CartPhotos, UploadedPhotosAreRepointedOrResetByAlbum) {
    // Three of the four photos share album 5, so the album alone does not decide which of them are
    // changed.
    online->albumRemoteId = 5;
    uploaded->albumRemoteId = 5;
    auto otherAlbum = photo(4, 20);
    otherAlbum->albumRemoteId = 6;
    local->albumRemoteId = 5;
    using_("a", {uploaded, local, online, otherAlbum});
    // A new remote album id of 0 changes nothing, not even the local album id 3 passed along with
    // it.
    cart->updateImagesUploadedToAlbum(5, 0, 3);
    EXPECT_EQ(uploaded->albumRemoteId, 5);
    EXPECT_EQ(uploaded->albumId, 0);
    // Moves photo 1 from album 5 to remote album 9 and local album 3, while its own remote id
    // stays 12.
    cart->updateImagesUploadedToAlbum(5, 9, 3);
    EXPECT_EQ(uploaded->albumRemoteId, 9);
    EXPECT_EQ(uploaded->albumId, 3);
    EXPECT_EQ(uploaded->getRemoteId(), 12);
    // The online and local photos are in album 5 too, but one is not from the device and the other
    // has no remote id, so both stay.
    EXPECT_EQ(online->albumRemoteId, 5);
    EXPECT_EQ(local->albumRemoteId, 5);
    EXPECT_EQ(otherAlbum->albumRemoteId, 6);
    // Resetting by album clears the photo's own remote id as well as the album's, so it counts as
    // not uploaded again.
    cart->resetImagesUploadedToAlbum(6);
    EXPECT_EQ(otherAlbum->getRemoteId(), 0);
    EXPECT_EQ(otherAlbum->albumRemoteId, 0);
    // No photo has remote id 13, so nothing happens. With 12 below, photo 1 is reset.
    cart->resetUploadedImagesWithRemoteIds({13});
    EXPECT_EQ(uploaded->getRemoteId(), 12);
    cart->resetUploadedImagesWithRemoteIds({12});
    EXPECT_EQ(uploaded->getRemoteId(), 0);
    EXPECT_EQ(online->getRemoteId(), 14);
}

TEST_F(CartPhotos, ItemsThatLosePhotosAreSavedOrRemovedWhenNoneIsLeft) {
    using_("only", {uploaded});
    using_("more", {uploaded, local});
    using_("untouched", {local});
    take();
    // "more" still has its local photo and is to be saved, "only" has none left and is to be
    // removed, and "untouched" never used photo 12. The save request comes first, although "only"
    // was restored before "more".
    cart->removeMissingImages({12});
    EXPECT_EQ(take(), (Lines{"cartItemSaveRequested more", "cartItemRemovalRequest only"}));
}

}  // namespace

// Saving, updating, removing and resetting stored cart items, and queueing
// the cart's photos, over a real local database.
#include "mobile/module/cart/CartItemCommands.h"

#include "mobile/controller/navDef/events/OrderingFlowEvents.h"
#include "mobile/model/transient/Order.h"
#include "mobile/module/cart/CartFixture.h"
#include "support/SqlOnFile.h"

namespace {

using namespace cart_module_test;

// Products 11 and 12 are in stock before the commands are mapped, so each test can call newItem
// for either one straight away.
class CartItemCommands : public CartTest {
protected:
    void SetUp() override {
        CartTest::SetUp();
        stockOf({11, 12});
        mapCart();
    }
    // Returns on success and on failure alike, so the caller has to check which of the two events
    // came. The count covers everything since the last clear: an outcome left from an earlier save
    // satisfies the wait immediately.
    void save(const mobile::model::transient::CartItemPtr& item) {
        send<CartRequestEvent>(CartRequestEvent::CART_ITEM_SAVE_REQUESTED, item);
        until([&] {
            return std::count(events.begin(), events.end(), "cartItemSaved") + std::count(events.begin(), events.end(), "cartItemSaveError") > 0;
        });
    }
    // The photo goes into the item's project images and into the design data under the same id, so
    // the design refers to an image the item really holds.
    static void usePhoto(mobile::model::transient::CartItem& item, int id) {
        item.projectImages.add(cart_test::photo(id));
        item.restoreModuleDataXML(cart_test::designUsing({id}));
    }
    // Leaves out cartItemsChanged, which reports changes to the cart in general, and keeps the
    // rest in order, so expected lists can be compared exactly.
    Strings cartEvents() const {
        Strings kept;
        for (const auto& e : events)
            if (e != "cartItemsChanged") kept.push_back(e);
        return kept;
    }
};

// Quantity 0 stands for an item saved for later, and a positive quantity for one in the cart. Both
// are stored with their quantity and customer, but only the second has its photos queued.
TEST_F(CartItemCommands, SavingStoresTheItemAndQueuesItsPhotosOnlyWhenItIsInTheCart) {
    struct Case {
        int32_t quantity;
        Strings events;
    };
    // With quantity 2 the queue request comes first, then guestSessionRequired because no session
    // was set, and cartItemSaved closes the list. The missing session therefore does not stop the
    // save.
    for (const auto& c : {Case{0, {"cartItemSaved"}},
                          Case{2, {"queueCartUploadsRequest", "guestSessionRequired", "cartItemSaved"}}}) {
        events.clear();
        auto item = newItem(11, c.quantity);
        usePhoto(*item, 7);
        save(item);
        EXPECT_EQ(cartEvents(), c.events) << "quantity " << c.quantity;
        ASSERT_TRUE(item->savedCartItem);
        EXPECT_GT(item->savedCartItem->id, 0);
        EXPECT_EQ(item->savedCartItem->quantity, c.quantity);
        EXPECT_EQ(item->savedCartItem->customerId, customer->id);
    }
    // One row for each case, the quantity 0 item included.
    auto rows = stored<domain::SavedCartItem>();
    ASSERT_EQ(rows.size(), 2u);
    // The expected text is built from the project id, so the row must hold the form produced for
    // storage and not the design XML that usePhoto supplied.
    EXPECT_EQ(rows[0]->projectXml, rows[0]->projectId + " stored") << "the stored form of the project";
}

// The second save must update the first row instead of adding another, and must clear option links
// that no longer match the item.
TEST_F(CartItemCommands, ResavingKeepsOneRecordAndReplacesItsPaperTypeLinks) {
    auto item = newItem(11, 1);
    save(item);
    // Planted directly in the database as a leftover choice. It is tied to the item by
    // cartUniqueId, while the item itself has no paper type selected, so saving again has nothing
    // to put in its place.
    auto link = std::make_shared<domain::SavedCartOptionLkItem>();
    link->cartUniqueId = item->uniqueId();
    link->optionRemoteId = 99;
    link->type = "PAPER_TYPE";
    store->createRecord(link);
    settle();
    // Without this the first save's cartItemSaved would end the second wait before that save had
    // reported.
    events.clear();
    item->setQuantity(4);
    save(item);
    auto rows = stored<domain::SavedCartItem>();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->quantity, 4);
    EXPECT_TRUE(stored<domain::SavedCartOptionLkItem>().empty()) << "the item chose no paper type now";
}

// A save the database refuses leaves the item as the database holds it: a
// stored item keeps its stored quantity and project, a new one stays unsaved.
TEST_F(CartItemCommands, ASaveTheDatabaseRefusesLeavesTheItemAsStored) {
    struct Case {
        const char* name;
        bool storedBefore;
        const char* refused;  // the statement the database refuses
    };
    for (const Case& c : {Case{"a stored item", true, "UPDATE"}, Case{"a new item", false, "INSERT"}}) {
        SCOPED_TRACE(c.name);
        // Each case starts with no saved rows, so the counts below concern its own item alone.
        store->exterminate(domain::SavedCartItem::table());
        settle();
        auto item = newItem(11, 2);
        if (c.storedBefore) save(item);
        // Taken before the refused save, to compare with afterwards. For the new item it stays
        // empty and is not used.
        const std::string xml = item->savedCartItem ? item->savedCartItem->projectXml : "";
        // The trigger makes SQLite abort the one statement the case depends on: saving a stored
        // item again runs an UPDATE, and a first save runs an INSERT. It is created after the
        // preparing save, so that one goes through.
        test_support::runSqlOn(tmp / "brisola_database_cache.db",
                               std::string("CREATE TRIGGER refuse BEFORE ") + c.refused +
                                   " ON `SavedCartItem` BEGIN SELECT RAISE(ABORT, 'refused'); END");
        events.clear();
        // Differs from the 2 set earlier, so a refused value that stayed in the record would show
        // up as 5.
        item->setQuantity(5);
        save(item);
        // Removed before the next round, which creates a trigger of the same name.
        test_support::runSqlOn(tmp / "brisola_database_cache.db", "DROP TRIGGER refuse");
        EXPECT_EQ(cartEvents(), Strings{"cartItemSaveError"});
        // Record in memory and row in the database are checked separately: both must still say 2,
        // or for the new item neither may exist.
        if (c.storedBefore) {
            ASSERT_TRUE(item->savedCartItem);
            EXPECT_EQ(item->savedCartItem->quantity, 2) << "the stored quantity, not the refused one";
            EXPECT_EQ(item->savedCartItem->projectXml, xml);
            ASSERT_EQ(stored<domain::SavedCartItem>().size(), 1u);
            EXPECT_EQ(stored<domain::SavedCartItem>()[0]->quantity, 2);
        } else {
            EXPECT_FALSE(item->savedCartItem);
            EXPECT_TRUE(stored<domain::SavedCartItem>().empty());
        }
    }
}

// Crossing between zero and a positive quantity is a move and is announced; a change within the
// cart is only written.
TEST_F(CartItemCommands, QuantityUpdatesAnnounceOnlyMovesBetweenTheCartAndTheSavedList) {
    auto item = newItem(11, 2);
    save(item);
    struct Case {
        int32_t to;
        Strings events;
    };
    // The cases run in order on one item that starts at 2: 2 to 3 stays in the cart and is silent,
    // 3 to 0 moves it to the saved list, and 0 to 1 moves it back. Both moves also ask for the
    // photo queue, whichever way they go.
    for (const auto& c : {Case{3, {}}, Case{0, {"savedCartItemMoved", "queueCartUploadsRequest"}},
                          Case{1, {"savedCartItemMoved", "queueCartUploadsRequest"}}}) {
        events.clear();
        item->setQuantity(c.to);
        send<CartRequestEvent>(CartRequestEvent::UPDATE_SAVED_CART_ITEM_REQUEST, item);
        EXPECT_EQ(cartEvents(), c.events) << "to " << c.to;
        // The new quantity must reach the database even when no event tells of it.
        EXPECT_EQ(stored<domain::SavedCartItem>()[0]->quantity, c.to);
    }
    events.clear();
    // Never passed through save, so it has no stored record to update.
    auto unsaved = newItem(12, 2);
    send<CartRequestEvent>(CartRequestEvent::UPDATE_SAVED_CART_ITEM_REQUEST, unsaved);
    EXPECT_TRUE(cartEvents().empty()) << "an item never saved is not updated";
}

// The order's jobs decide which rows are deleted, while the items in memory are dropped whether
// ordered or not.
TEST_F(CartItemCommands, AFullResetDeletesOnlyTheOrderedItemsButEmptiesTheCart) {
    auto ordered = newItem(11, 1);
    auto kept = newItem(12, 1);
    save(ordered);
    save(kept);
    send<CartRequestEvent>(CartRequestEvent::CART_FULL_RESET_REQUEST);
    EXPECT_EQ(cart->loadedCartItems().size(), 2u) << "without an order nothing happens";
    auto order = std::make_shared<mobile::model::transient::Order>();
    auto job = std::make_shared<mobile::model::transient::Job>();
    // A job is matched to its cart item by the unique id, which is also the projectId of the
    // stored row. Only the first item gets a job.
    job->cartId = ordered->uniqueId();
    order->jobs().push_back(job);
    cart->setOrder(order);
    send<CartRequestEvent>(CartRequestEvent::CART_PERSISTED_ONLY_RESET_REQUEST);
    EXPECT_EQ(cart->loadedCartItems().size(), 2u) << "the persisted-only reset keeps the items in memory";
    ASSERT_EQ(stored<domain::SavedCartItem>().size(), 1u);
    // Set again so the full reset has an order to work from, whatever the previous reset did with
    // it.
    cart->setOrder(order);
    send<CartRequestEvent>(CartRequestEvent::CART_FULL_RESET_REQUEST);
    EXPECT_TRUE(cart->loadedCartItems().empty());
    EXPECT_FALSE(cart->order());
    auto left = stored<domain::SavedCartItem>();
    ASSERT_EQ(left.size(), 1u);
    // The unordered item is gone from memory but its row survives.
    EXPECT_EQ(left[0]->projectId, kept->uniqueId());
}

// Memory and database are checked apart, since a row left behind would outlive the item removed
// from the cart.
TEST_F(CartItemCommands, RemovalDeletesTheRecordsThenTheItem) {
    auto item = newItem(11, 1);
    save(item);
    send<CartRequestEvent>(CartRequestEvent::CART_ITEM_REMOVAL_REQUEST, item);
    EXPECT_TRUE(cart->loadedCartItems().empty());
    EXPECT_TRUE(stored<domain::SavedCartItem>().empty());
}

// The item is saved once with one photo, then the same queue request is repeated under each mode
// and session state.
TEST_F(CartItemCommands, QueueingNeedsASessionInTheStandardModeButNotInTheKioskMode) {
    auto item = newItem(11, 1);
    usePhoto(*item, 7);
    save(item);
    using mobile::controller::navDef::events::UploadQueueRequestEvent;
    std::vector<std::size_t> queued;
    // The shared list keeps event names only, so this second listener records how many images each
    // start request carries.
    heard.push_back(bus->subscribe("uploadQueueStartRequest", [&](platform::Event& e) {
        queued.push_back(static_cast<UploadQueueRequestEvent&>(e).images.size());
    }));
    struct Case {
        const char* mode;
        bool session;
        Strings events;
    };
    // Standard mode without a session stops at guestSessionRequired. Standard mode with one, and
    // kiosk mode without one, both go on to start and then resume the queue.
    for (const auto& c : {Case{"mode_standard", false, {"queueCartUploadsRequest", "guestSessionRequired"}},
                          Case{"mode_standard", true, {"queueCartUploadsRequest", "uploadQueueStartRequest", "uploadQueueResumeRequest"}},
                          Case{"mode_byod_kiosk", false, {"queueCartUploadsRequest", "uploadQueueStartRequest", "uploadQueueResumeRequest"}}}) {
        properties->modeName = c.mode;
        guests->setSessionId(c.session ? std::optional<std::string>("G-1") : std::nullopt);
        events.clear();
        send<CartRequestEvent>(CartRequestEvent::QUEUE_CART_UPLOADS_REQUEST);
        EXPECT_EQ(cartEvents(), c.events) << c.mode << (c.session ? " with" : " without") << " a session";
    }
    // Two of the three cases start the queue, each with the single photo 7; the refused case adds
    // no entry.
    EXPECT_EQ(queued, (std::vector<std::size_t>{1, 1}));
}

}  // namespace

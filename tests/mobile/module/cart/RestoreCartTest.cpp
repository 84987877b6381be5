// Restoring the stored cart: items come back once, sharing their photos;
// items that cannot be shown stay stored; withdrawn products come back
// disabled, and the re-validation enables them again when they return.
#include "mobile/module/cart/LoadCartItemIfAvailableCommand.h"

#include "mobile/model/events/StockEvent.h"
#include "mobile/module/cart/CartFixture.h"

namespace {

using namespace cart_module_test;

class RestoreCart : public LoggedCartTest {};

// The event must come even when there is nothing to load, since a listener waiting for the end of
// the restore would otherwise wait forever. The exact list also rules out any other event.
TEST_F(RestoreCart, ACustomerWithoutStoredItemsIsToldAtOnce) {
    restore();
    EXPECT_TRUE(cart->loadedCartItems().empty());
    EXPECT_EQ(events, (Strings{"localCartItemsRetrieved"}));
}

TEST_F(RestoreCart, StoredItemsComeBackOnceSharingTheirPhotos) {
    stockOf({11, 12});
    auto shared = storePhoto();
    auto own = storePhoto();
    storeItem("a", 11, {shared->id});
    // The last argument is the stored quantity. 0 keeps the item in the cart as saved for later,
    // while the default used for "a" comes back as 1.
    storeItem("b", 12, {shared->id, own->id}, 0);
    restore();
    ASSERT_EQ(cart->loadedCartItems().size(), 2u);
    auto a = cart->getCartItem("a");
    auto b = cart->getCartItem("b");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->getQuantity(), 1);
    EXPECT_EQ(b->getQuantity(), 0) << "saved for later";
    ASSERT_EQ(b->projectImages.source()->size(), 2u);
    // Compares the pointers, not the ids: two equal copies of the photo would fail here.
    EXPECT_EQ(a->projectImages.source()->at(0), b->projectImages.source()->at(0)) << "one photo object for both";
    EXPECT_FALSE(a->disabled);
    events.clear();
    // The second run meets both items by their unique ids and skips them, so restoring may be
    // repeated freely.
    restore();
    EXPECT_EQ(cart->loadedCartItems().size(), 2u) << "a second run adds only what is new";
    EXPECT_TRUE(logged("Skipping project already loaded: a"));
}

TEST_F(RestoreCart, ACartOfSeveralBatchesComesBackInOrderWithItsOwnLinksAndPhotosSharedAcrossBatches) {
    using mobile::module::cart::LoadCartItemIfAvailableCommand;
    // Two full batches and a remainder of 10, so the restore has to cross two batch borders. If
    // BATCH were 100, there would be 210 items and the one with the missing photo would be number
    // 120, inside the second batch.
    const int count = static_cast<int>(2 * LoadCartItemIfAvailableCommand::BATCH + 10);
    const int missing = static_cast<int>(LoadCartItemIfAvailableCommand::BATCH) + 20;
    stockOf({11});
    std::vector<std::shared_ptr<domain::AlbumImage>> photos;
    // Runs one past the items, because the last item, count - 1, also uses photo number count.
    for (int i = 0; i <= count; ++i) {
        photos.push_back(std::make_shared<domain::AlbumImage>(0));
        photos.back()->mediaSource = "device";
    }
    // The photos are stored and settled first, since the designs built below quote their ids.
    store->createRecords(mobile::service::local::Records(photos.begin(), photos.end()));
    settle();
    // Item i uses photos i and i + 1; every seventh links a paper type the stock lacks.
    mobile::service::local::Records rows;
    for (int i = 0; i < count; ++i) {
        const std::string id = "item-" + std::to_string(i);
        // 999999 is an id that no stored photo has. Only the second photo of this one item is
        // affected; its first photo exists and is shared with the item before it.
        const int64_t second = i == missing ? 999999 : photos[static_cast<std::size_t>(i + 1)]->id;
        std::string xml = "<project maincat=\"K\"><description><items><item><local_image_id>" +
                          std::to_string(photos[static_cast<std::size_t>(i)]->id) + "</local_image_id></item><item>"
                          "<local_image_id>" + std::to_string(second) + "</local_image_id></item></items><template>"
                          "<moduleType><value><prodId>11</prodId></value></moduleType></template></description>"
                          "<module><page/></module></project>";
        rows.push_back(std::make_shared<domain::SavedCartItem>(static_cast<int32_t>(customer->id), 1, id, xml, "K", "1.0",
                                                               "1.0", 1000, 1000));
        // Option 99 is not in the stock, so items 0, 7, 14 and so on must come back disabled. A
        // link attached to a wrong neighbour would show up as a wrong disabled flag.
        if (i % 7 == 0) {
            auto link = std::make_shared<domain::SavedCartOptionLkItem>();
            link->cartUniqueId = id;
            link->optionRemoteId = 99;
            link->productRemoteId = 11;
            link->type = "PAPER_TYPE";
            rows.push_back(link);
        }
    }
    store->createRecords(rows);
    settle();
    restore();

    const auto& items = cart->loadedCartItems();
    // One missing photo costs exactly one item; the rest of its batch and the batches after it
    // still arrive.
    ASSERT_EQ(items.size(), static_cast<std::size_t>(count - 1)) << "all but the one whose photo is gone";
    EXPECT_TRUE(logged("handleCartItemsImagesRetrieved() errorId=3"));
    // i counts the stored items and at the restored ones. They run together up to the missing item
    // and then at stays one behind, so the item after the gap is found at the position of the
    // missing one.
    for (int i = 0, at = 0; i < count; ++i) {
        if (i == missing) continue;
        const auto& item = items[static_cast<std::size_t>(at++)];
        SCOPED_TRACE(item->uniqueId());
        EXPECT_EQ(item->uniqueId(), "item-" + std::to_string(i));
        EXPECT_EQ(item->disabled, i % 7 == 0) << "its own option link only";
        // Each restored item adds a quantity of 1, the disabled ones included, and the one left
        // out adds nothing.
        EXPECT_EQ(item->getTotalJobs(11), count - 1) << "the cart-wide quantity of the product";
        ASSERT_EQ(item->projectImages.source()->size(), 2u);
        EXPECT_EQ(item->projectImages.source()->at(0)->id, photos[static_cast<std::size_t>(i)]->id);
        // Photo i + 1 is the second photo of item i and the first of item i + 1. The last item has
        // no successor and the item before the gap has no restored one, so both are passed over.
        if (i + 1 < count && i + 1 != missing) {
            auto next = cart->getCartItem("item-" + std::to_string(i + 1));
            ASSERT_TRUE(next);
            EXPECT_EQ(item->projectImages.source()->at(1), next->projectImages.source()->at(0))
                << "one photo object, also across batches";
        }
    }
}

TEST_F(RestoreCart, AnItemWithAPhotoGoneFromTheDatabaseStaysStoredButIsNotShown) {
    stockOf({11});
    // No photo with id 4242 has been stored. The item must not appear with a hole in its design,
    // but its row has to survive the failed restore.
    storeItem("a", 11, {4242});
    restore();
    EXPECT_TRUE(cart->loadedCartItems().empty());
    EXPECT_TRUE(logged("handleCartItemsImagesRetrieved() errorId=3"));
    EXPECT_EQ(stored<domain::SavedCartItem>().size(), 1u);
}

TEST_F(RestoreCart, AWithdrawnProductComesBackDisabledNamedFromItsProjectAndIsEnabledWhenItReturns) {
    // Only product 12 is in stock, so product 11 of the stored item counts as withdrawn.
    stockOf({12});
    storeItem("a", 11, {});
    restore();
    auto item = cart->getCartItem("a");
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->disabled);
    // The stock cannot supply a name for the product, so the title has to come from the stored
    // project.
    EXPECT_EQ(item->getFirstProduct()->getTitle(), "Kept title");
    EXPECT_TRUE(logged("setNonDigitalPrintCartItem() errorId=1"));
    EXPECT_EQ(cart->unavailableCartItems().size(), 1u);

    events.clear();
    stockOf({11, 12});  // the stock announces the new products and prices
    // There is no second restore() here: the item object fetched earlier is itself enabled and
    // priced, so pointers held to it stay valid.
    EXPECT_FALSE(item->disabled) << "priced again";
    EXPECT_EQ(item->getCost(), 5.0);
    EXPECT_NE(std::find(events.begin(), events.end(), "queueCartUploadsRequest"), events.end());
}

TEST_F(RestoreCart, AnItemWhoseDesignCannotBeRebuiltIsLeftOutButKeptForALaterRestore) {
    stockOf({11});
    auto saved = storeItem("a", 11, {});
    // The text is well-formed and names a product in stock, but it has no module element to
    // rebuild the design from. The failure therefore comes while restoring the item, not while
    // reading the project.
    saved->projectXml = "<project maincat=\"K\"><description><template><moduleType><value><prodId>11</prodId>"
                        "</value></moduleType></template></description></project>";
    store->saveDomainObject(saved);
    settle();
    restore();
    EXPECT_TRUE(cart->loadedCartItems().empty());
    EXPECT_TRUE(logged("restoreCartItem() message="));
    EXPECT_EQ(stored<domain::SavedCartItem>().size(), 1u);
}

// A stored project that cannot be read (not XML, cut short, or another
// document than a project) stays stored and out of the cart, said once
// naming the item, however often the cart is restored.
TEST_F(RestoreCart, AnUnreadableStoredProjectIsLeftOutKeptAndLoggedOnceByName) {
    stockOf({11});
    // The body shared by the cases, without its root element, so that each case differs in a
    // single fault.
    const std::string design = "<description><template><moduleType><value><prodId>11</prodId></value></moduleType>"
                               "</template></description><module><page/></module>";
    struct Case {
        const char* id;
        std::string xml;
    };
    // The second case drops the last four characters, which leaves the text ending in "</mod" with
    // the project never closed. The third is well-formed and fails only by the name of its root.
    const Case cases[] = {{"not-xml", "this is no XML at all"},
                          {"cut-short", "<project maincat=\"K\">" + design.substr(0, design.size() - 4)},
                          {"other-root", "<basket maincat=\"K\">" + design + "</basket>"}};
    for (const Case& c : cases) {
        auto saved = storeItem(c.id, 11, {});
        saved->projectXml = c.xml;
        store->saveDomainObject(saved);
        settle();
    }
    // A good item stored after the bad ones shows that they do not stop the run.
    storeItem("readable", 11, {});
    restore();
    EXPECT_EQ(cart->loadedCartItems().size(), 1u);
    EXPECT_TRUE(cart->getCartItem("readable"));
    EXPECT_EQ(stored<domain::SavedCartItem>().size(), 4u) << "every item stays stored";
    // Counts the log lines that hold the whole message for one id, so a repeated message gives 2
    // rather than merely being found.
    auto lines = [](const std::string& id) {
        return std::count_if(common::util::logging::Log::lines().begin(), common::util::logging::Log::lines().end(),
                             [&](const auto& line) {
                                 return line.message.find("The stored cart item " + id +
                                                          " holds no readable project: left out of the cart, "
                                                          "kept stored") != std::string::npos;
                             });
    };
    for (const Case& c : cases) EXPECT_EQ(lines(c.id), 1) << c.id;
    events.clear();
    // The log is not emptied before this run, so a count that is still 1 means the second restore
    // added no line.
    restore();
    for (const Case& c : cases) EXPECT_EQ(lines(c.id), 1) << c.id << ": said once only";
    EXPECT_EQ(cart->loadedCartItems().size(), 1u);
}

TEST_F(RestoreCart, RequestsDuringARunWaitAndAreServedByOneMoreRun) {
    stockOf({11});
    storeItem("a", 11, {});
    // The requests go out back to back without settling in between. The first starts a run, and
    // the other two are merged into a single further run, which gives two finish events rather
    // than three.
    bus->dispatchEvent(std::make_shared<CartRequestEvent>(CartRequestEvent::LOAD_SAVED_CART_ITEMS_REQUEST));
    bus->dispatchEvent(std::make_shared<CartRequestEvent>(CartRequestEvent::LOAD_SAVED_CART_ITEMS_REQUEST));
    bus->dispatchEvent(std::make_shared<CartRequestEvent>(CartRequestEvent::LOAD_SAVED_CART_ITEMS_REQUEST));
    until([&] { return std::count(events.begin(), events.end(), "localCartItemsRetrieved") == 2; });
    // Gives a superfluous third run the chance to finish before the events are counted again.
    settle();
    EXPECT_EQ(std::count(events.begin(), events.end(), "localCartItemsRetrieved"), 2);
    EXPECT_EQ(cart->loadedCartItems().size(), 1u) << "never the same item twice";
}

}  // namespace

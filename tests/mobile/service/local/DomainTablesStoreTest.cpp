// The local database over the application's own record classes.
#include <gtest/gtest.h>

#include <set>

#include "mobile/service/local/StoreTurns.h"
#include "common/util/io/FileUtil.h"
#include "mobile/model/domain/Book.h"
#include "mobile/model/domain/Cover.h"
#include "mobile/model/domain/Customer.h"
#include "mobile/model/domain/DomainTables.h"
#include "mobile/model/domain/FairyStyle.h"
#include "mobile/model/domain/GroupLevel.h"
#include "mobile/model/domain/Product.h"
#include "mobile/model/domain/ProductPriceBreak.h"
#include "mobile/service/local/DomainRecordRelations.h"
#include "mobile/service/local/LocalDataStore.h"
#include "mobile/service/local/LocalTables.h"
#include "platform/core/FrameLoop.h"
#include "platform/orm/SqliteDatabase.h"
#include "support/ScopedTempFolder.h"

namespace d = mobile::model::domain;
using mobile::service::local::LocalDataStore;
using mobile::service::local::Records;

namespace {

// Finds a table by its name. An unknown name throws, so a misspelt one ends the test with a
// message instead of handing out a null reference.
const platform::orm::TableInfo& named(const std::string& name) {
    for (const auto* t : d::allTables())
        if (t->name() == name) return *t;
    throw std::logic_error("no table " + name);
}

TEST(DomainTablesStoreTest, TheRecordTablesAreTheDatabasesTablesInItsOrder) {
    std::vector<std::string> names;
    for (const auto* t : d::allTables()) names.push_back(t->name());
    // Comparing whole vectors checks the order as well as the names, so a table added to one list
    // must be added at the same place in the other.
    EXPECT_EQ(names, mobile::service::local::localTableOrder());
}

// Every column a named query or update names exists in the record's table.
TEST(DomainTablesStoreTest, TheNamedQueriesUseColumnsTheRecordsDeclare) {
    // This list is kept by hand: a column that a named query starts to use is covered once it is
    // added here.
    const std::vector<std::pair<const char*, std::vector<const char*>>> used = {
        {"PendingUpload", {"albumImageId", "remoteAlbumId", "customerId"}},
        {"GroupLevelProductLk", {"maincatCode"}},
        {"DesignViewModel", {"maincatCode", "productRemoteId", "remoteId"}},
        {"DesignHolder", {"maincatCode", "designViewModelId", "productRemoteId"}},
        {"AdditionalObjProdLk", {"maincatCode", "objRemoteId", "productRemoteId"}},
        {"Product", {"maincatCode", "remoteId", "objId"}},
        {"ProductPriceBreak", {"maincatCode", "productRemoteId"}},
        {"Customer", {"id", "remoteId", "isGuest", "customerId", "loggedInAt"}},
        {"CustomerPreference", {"customerId"}},
        {"SavedCartItem", {"projectId", "customerId"}},
        {"SavedCartOptionLkItem", {"cartUniqueId"}},
        {"Album", {"id", "customerId", "remoteId"}},
        {"AlbumImage", {"id", "albumId", "nativeUrl", "albumRemoteId", "createdAt", "mediaSource", "remoteId",
                        "externalSourceId", "uploadStatus"}},
        {"Localization", {"languageRemoteId"}},
        {"Installation", {"firstRunAt", "migratedAt", "softwareVersionString"}},
        {"DataVersion", {"versionNumber", "lastUpdated"}},
        {"MutableProperty", {"entity", "attribute", "value"}},
        {"Store", {"userGroupRemoteId"}},
        {"Cover", {"remoteId"}},
        {"FairyStyle", {"remoteId"}},
        {"Book", {"remoteId"}},
        {"Card", {"remoteId"}},
        {"Calendar", {"remoteId"}},
    };
    // A missing column gives null and the loop goes on, so one run reports all of them; an unknown
    // table throws and ends the test.
    for (const auto& [table, columns] : used)
        for (const char* c : columns) EXPECT_NE(named(table).find(c), nullptr) << table << "." << c;
}

class DomainStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = std::make_unique<LocalDataStore>(
            LocalDataStore::Files{tmp / "brisola_database_cache.db", tmp / "seed.db"}, d::allTables(), nullptr,
            std::make_shared<mobile::service::local::DomainRecordRelations>());
        bool opened = false, ready = false;
        // Opening and initialising are both asynchronous and must follow each other. The flag
        // tells that createStorage() has finished; its success value is not looked at.
        store->createStorage([&](bool) { opened = true; });
        until([&] { return opened; });
        store->initialise([&] { ready = true; });
        until([&] { return ready; });
    }
    template <class F>
    void until(F done) {
        local_test::turnUntil(done);
    }
    void settle() { local_test::settleStore(store.get()); }
    // Members are destroyed in reverse order, so the store below goes before the folder that holds
    // its database files.
    test_support::ScopedTempFolder tmp{"domainstore"};
    std::unique_ptr<LocalDataStore> store;
};

TEST_F(DomainStoreTest, CustomersRoundTripAndTheDummyQueryFindsTheLatestGuest) {
    // The login times rise from 1000 to 3000 with the guest in the middle, so neither the oldest
    // nor the newest record is the right answer to the dummy query. The record with id 0 is not
    // marked as a guest.
    auto anon = std::make_shared<d::Customer>(0);
    anon->loggedInAt = common::util::date::Date(1000);
    auto guest = std::make_shared<d::Customer>(55, "g@guest", "Guest");
    guest->isGuest = true;
    guest->loggedInAt = common::util::date::Date(2000);
    auto registered = std::make_shared<d::Customer>(9, "ada@example", "Ada");
    registered->loggedInAt = common::util::date::Date(3000);
    store->createRecords({anon, guest, registered});
    settle();
    std::optional<Records> dummy, last;
    store->retrieveDummyCustomer([&](Records rs) { dummy = std::move(rs); });
    store->retrieveLastLoggedInCustomer([&](Records rs) { last = std::move(rs); });
    // Both queries are under way at once. An optional is filled even when a query finds no rows,
    // so the wait ends and the size checks report the failure.
    until([&] { return dummy && last; });
    ASSERT_EQ(dummy->size(), 1u);
    EXPECT_EQ(std::static_pointer_cast<d::Customer>(dummy->front())->firstName, "Guest");
    ASSERT_EQ(last->size(), 1u);
    auto ada = std::static_pointer_cast<d::Customer>(last->front());
    EXPECT_EQ(ada->firstName, "Ada");
    EXPECT_EQ(ada->loggedInAt->time(), 3000);
}

TEST_F(DomainStoreTest, APersonalisedStyleIsStoredAndLoadedWithItsFieldsAndContents) {
    // The tree has three levels: style 1 holds fields 10 and 11, and field 10 holds content 100.
    // Storing the style alone must store the rest.
    auto style = std::make_shared<d::FairyStyle>(1);
    auto withContent = std::make_shared<d::FairyStyleField>(10);
    withContent->hasContent = true;
    auto plain = std::make_shared<d::FairyStyleField>(11);
    auto content = std::make_shared<d::FairyStyleFieldContent>(100);
    withContent->setChildren({content});
    style->setChildren({withContent, plain});
    store->createRecord(style);
    // The link row ties style 1 to the product with remote id 90. The product below is not stored;
    // it serves as the key for the lookup.
    auto link = std::make_shared<d::AdditionalObjProdLk>();
    link->objRemoteId = 1;
    link->productRemoteId = 90;
    store->createRecord(link);
    settle();
    // The database id is written back into the object in memory, so a value above 0 shows that the
    // row was inserted.
    EXPECT_GT(content->id, 0) << "the group's children went with it";
    auto product = std::make_shared<d::Product>();
    product->setRemoteId(90);
    product->maincatCode = "L";
    // The outer optional tells that the callback has run, the inner one is the store's own answer,
    // which may be absent. Both are checked before the records are touched.
    std::optional<std::optional<Records>> out;
    store->retrieveAdditionalObjs(*product, [&](auto rs) { out = std::move(rs); });
    until([&] { return out.has_value(); });
    ASSERT_TRUE(out && *out && (*out)->size() == 1u);
    auto loaded = std::static_pointer_cast<d::FairyStyle>((*out)->front());
    auto fields = loaded->getChildren();
    ASSERT_EQ(fields.size(), 2u);
    // The first field must be the one with content, so the order given to setChildren() has to
    // survive the round trip.
    auto first = std::static_pointer_cast<d::FairyStyleField>(fields[0]);
    EXPECT_EQ(first->getChildren().size(), 1u);
    // Deleting has to reach two levels down, from styles through fields to contents.
    store->exterminate(named("FairyStyle"));
    settle();
    std::optional<Records> contents;
    store->retrieveRecords(named("FairyStyleFieldContent"), [&](Records rs) { contents = std::move(rs); });
    until([&] { return contents.has_value(); });
    EXPECT_TRUE(contents->empty()) << "emptying the styles empties their fields' contents";
}

// The catalogue offers one cover for several books: stored once with a link
// per book, the batch not refused.
TEST_F(DomainStoreTest, ACoverOfferedForTwoBooksOfOneBatchIsStoredOnceAndLinkedToBoth) {
    // One object is shared by both products, so the store meets the same cover twice within a
    // batch.
    auto cover = std::make_shared<d::Cover>(401);
    cover->setWidth(303);
    cover->setHeight(216);
    Records books;
    for (int id : {202, 203}) {
        auto book = std::make_shared<d::Product>();
        book->setRemoteId(id);
        book->maincatCode = "F";
        // The main object gets an id of its own, 302 for product 202 and 303 for product 203, so
        // the cover is the one object the two have in common.
        book->setObj(std::make_shared<d::Book>(id + 100));
        book->setAdditionalObjs(std::vector<d::IAdditionalObjPtr>{cover});
        books.push_back(book);
    }
    // The products must go in as one call; two calls would not test a repeat inside a single
    // batch.
    store->createRecords(books);
    settle();
    EXPECT_GT(cover->primaryKey(), 0);
    std::optional<Records> covers, links, products;
    store->retrieveRecords(named("Cover"), [&](Records rs) { covers = std::move(rs); });
    store->retrieveRecords(named("AdditionalObjProdLk"), [&](Records rs) { links = std::move(rs); });
    store->retrieveRecords(named("Product"), [&](Records rs) { products = std::move(rs); });
    until([&] { return covers && links && products; });
    EXPECT_EQ(covers->size(), 1u);
    // Two products sharing a cover give 2 product rows and 2 link rows but 1 cover row.
    EXPECT_EQ(links->size(), 2u);
    EXPECT_EQ(products->size(), 2u);
}

TEST(DomainRelationsTest, AnInvalidatedPriceBreakIsRefused) {
    // The same object is checked before and after invalidate(), so the refusal comes from that
    // call and not from its empty fields.
    d::ProductPriceBreak b;
    EXPECT_FALSE(mobile::service::local::isInvalidPriceBreak(b));
    b.invalidate();
    EXPECT_TRUE(mobile::service::local::isInvalidPriceBreak(b));
}

}  // namespace

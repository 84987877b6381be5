/*
 * Exercises the local store's named queries, updates and deletions by filling tables with small
 * record sets and comparing what is answered or left behind. Rows go in through insert() or
 * createRecord(), and a store method then acts on them. Queries hand their records to a callback,
 * which answer() turns into a plain return value. Updates and deletions are followed by settle()
 * before the tables are read again, because their effect is not expected to be visible when the
 * call returns. Many record sets include a near miss, a row that differs from the wanted ones in
 * one field, so that a dropped condition changes the result.
 */
#include "mobile/service/local/LocalStoreFixture.h"

using namespace local_test;
using mobile::service::local::Records;
using platform::Value;
using platform::orm::field;

namespace {

// SetUp opens the store, so the tests can insert rows straight away.
class NamedQueriesTest : public LocalStoreTest {
protected:
    void SetUp() override { open(); }

    // Turns a callback query into a returned list. The handler moves the records into a local
    // variable that it captures by reference, so it has to run before this method returns; until()
    // does the waiting. If no records have arrived after the wait, the result is an empty list,
    // which looks the same as a query that matched nothing.
    Records answer(const std::function<void(mobile::service::local::RecordsHandler)>& query) {
        std::optional<Records> out;
        query([&](Records rs) { out = std::move(rs); });
        // The handler must not run inside the query call itself, so callers can rely on the code
        // after the call running first.
        EXPECT_FALSE(out) << "answers later";
        until([&] { return out.has_value(); });
        return out.value_or(Records{});
    }
};

// The dummy customer is either a row with remoteId 0 or a guest whose customerId is 0. Both "anon"
// (100) and "guest" (200) qualify, and the later login wins. "odd guest" has the latest login of
// all, 400, but its customerId of 3 rules it out as a dummy, and its guest flag keeps it from
// being the last logged-in customer. That leaves "registered" at 300 for the second query.
TEST_F(NamedQueriesTest, DummyCustomerIsTheLatestAnonymousOrGuestNeverARegisteredOne) {
    insert({make("Customer", {{"firstName", Value("anon")}, {"remoteId", Value(0)}, {"loggedInAt", Value(100)}}),
            make("Customer", {{"firstName", Value("guest")}, {"remoteId", Value(55)}, {"isGuest", Value(true)},
                              {"customerId", Value(0)}, {"loggedInAt", Value(200)}}),
            make("Customer", {{"firstName", Value("registered")}, {"remoteId", Value(9)}, {"isGuest", Value(false)},
                              {"loggedInAt", Value(300)}}),
            make("Customer", {{"firstName", Value("odd guest")}, {"remoteId", Value(8)}, {"isGuest", Value(true)},
                              {"customerId", Value(3)}, {"loggedInAt", Value(400)}})});
    auto dummy = answer([&](auto h) { store->retrieveDummyCustomer(h); });
    EXPECT_EQ(column(dummy, "firstName"), (std::vector<std::string>{"guest"}));
    auto last = answer([&](auto h) { store->retrieveLastLoggedInCustomer(h); });
    EXPECT_EQ(column(last, "firstName"), (std::vector<std::string>{"registered"}));
}

// All three images share remoteId 5, so the remote id alone cannot tell them apart. The facebook
// row is the newest with createdAt 30 and would win the online lookup if mediaSource were not
// compared. Among the two online rows, createdAt 20 beats 10 and only "new" is returned.
TEST_F(NamedQueriesTest, SelectedAlbumImageMatchesBySourceAndReturnsTheNewestOnly) {
    auto temp = make("Album", {{"remoteId", Value(0)}});
    insert({temp});
    // The id is read from the record after the insert, and the image rows need it to point at
    // their album.
    auto albumId = field(*temp, "id");
    insert({make("AlbumImage", {{"albumId", albumId}, {"mediaSource", Value("online")}, {"remoteId", Value(5)},
                                {"createdAt", Value(10)}, {"nativeUrl", Value("old")}}),
            make("AlbumImage", {{"albumId", albumId}, {"mediaSource", Value("online")}, {"remoteId", Value(5)},
                                {"createdAt", Value(20)}, {"nativeUrl", Value("new")}}),
            make("AlbumImage", {{"albumId", albumId}, {"mediaSource", Value("facebook")}, {"remoteId", Value(5)},
                                {"externalSourceId", Value("fb1")}, {"createdAt", Value(30)}, {"nativeUrl", Value("fb")}})});
    auto online = make("AlbumImage", {{"mediaSource", Value("online")}, {"remoteId", Value(5)}});
    EXPECT_EQ(column(answer([&](auto h) { store->retrieveSelectedAlbumImage(*temp, *online, h); }), "nativeUrl"),
              (std::vector<std::string>{"new"}));
    // This probe carries no remoteId: an image from a social source is found by its
    // externalSourceId instead.
    auto social = make("AlbumImage", {{"mediaSource", Value("facebook")}, {"externalSourceId", Value("fb1")}});
    EXPECT_EQ(column(answer([&](auto h) { store->retrieveSelectedAlbumImage(*temp, *social, h); }), "nativeUrl"),
              (std::vector<std::string>{"fb"}));
}

// The image lies in the temp album and has albumRemoteId 12. With a null upload album only the
// album and the address count, so it is found. With the upload album given, its remoteId of 77
// must equal the image's 12, so the same lookup comes back empty.
TEST_F(NamedQueriesTest, DevicePhotoLookupRequiresTheUploadAlbumOnlyWhenGiven) {
    auto temp = make("Album", {{"remoteId", Value(0)}});
    auto upload = make("Album", {{"remoteId", Value(77)}});
    insert({temp, upload});
    insert({make("AlbumImage", {{"albumId", field(*temp, "id")}, {"nativeUrl", Value("file:a")},
                                {"albumRemoteId", Value(12)}, {"createdAt", Value(1)}})});
    EXPECT_EQ(answer([&](auto h) { store->retrieveAlbumImageForDevicePhoto(*temp, "file:a", nullptr, h); }).size(), 1u);
    EXPECT_TRUE(answer([&](auto h) { store->retrieveAlbumImageForDevicePhoto(*temp, "file:a", upload.get(), h); })
                    .empty());
}

// An image counts as uploaded when its remoteId is not 0. That is why "c" is missing from the
// second answer although its address was asked for. A single address and a list of several are
// both tried, and must follow the same rule.
TEST_F(NamedQueriesTest, PreviouslyUploadedImagesByOneAddressOrSeveral) {
    auto temp = make("Album", {{"remoteId", Value(0)}});
    insert({temp});
    auto id = field(*temp, "id");
    insert({make("AlbumImage", {{"albumId", id}, {"nativeUrl", Value("a")}, {"remoteId", Value(1)}}),
            make("AlbumImage", {{"albumId", id}, {"nativeUrl", Value("b")}, {"remoteId", Value(2)}}),
            make("AlbumImage", {{"albumId", id}, {"nativeUrl", Value("c")}, {"remoteId", Value(0)}})});
    EXPECT_EQ(column(answer([&](auto h) { store->retrievePreviouslyUploadedImages(*temp, {"a"}, h); }), "nativeUrl"),
              (std::vector<std::string>{"a"}));
    EXPECT_EQ(column(answer([&](auto h) { store->retrievePreviouslyUploadedImages(*temp, {"a", "b", "c"}, h); }),
                     "nativeUrl"),
              (std::vector<std::string>{"a", "b"}));
}

// Both albums belong to the old customer. Only the one with remoteId 0 gets the new customer's id;
// the album with remoteId 9 keeps its owner, so a change of customer does not carry online albums
// along.
TEST_F(NamedQueriesTest, TempAlbumMovesOnlyTheAlbumWithoutRemoteId) {
    auto oldC = make("Customer", {{"firstName", Value("old")}});
    auto newC = make("Customer", {{"firstName", Value("new")}});
    insert({oldC, newC});
    insert({make("Album", {{"customerId", field(*oldC, "id")}, {"remoteId", Value(0)}, {"name", Value("temp")}}),
            make("Album", {{"customerId", field(*oldC, "id")}, {"remoteId", Value(9)}, {"name", Value("online")}})});
    store->updateTempAlbumForCustomer(*oldC, *newC);
    settle();
    EXPECT_EQ(columnOf("Album", "name", {platform::orm::where::eq("customerId", field(*newC, "id"))}),
              (std::vector<std::string>{"temp"}));
    EXPECT_EQ(columnOf("Album", "name", {platform::orm::where::eq("customerId", field(*oldC, "id"))}),
              (std::vector<std::string>{"online"}));
}

// Preferences are tied to a customer by customerId. Removing "a" has to take "pa" with it and
// leave the row of "b" untouched, which shows that the deletion is limited to the one customer.
TEST_F(NamedQueriesTest, RemoveCustomerTakesItsPreferences) {
    auto a = make("Customer", {{"firstName", Value("a")}});
    auto b = make("Customer", {{"firstName", Value("b")}});
    insert({a, b});
    insert({make("CustomerPreference", {{"customerId", field(*a, "id")}, {"name", Value("pa")}}),
            make("CustomerPreference", {{"customerId", field(*b, "id")}, {"name", Value("pb")}})});
    store->removeCustomer(*a);
    settle();
    EXPECT_EQ(columnOf("Customer", "firstName"), (std::vector<std::string>{"b"}));
    EXPECT_EQ(columnOf("CustomerPreference", "name"), (std::vector<std::string>{"pb"}));
}

// Option rows are matched by cartUniqueId against the same ids that select the cart items by
// projectId. The id "p'2" contains a single quote, so the ids must reach the database in a form
// where a quote cannot end the text early. It has no option row, which must not hinder the removal
// of the others.
TEST_F(NamedQueriesTest, RemoveCartItemsTakesTheirOptionRows) {
    insert({make("SavedCartItem", {{"projectId", Value("p1")}}), make("SavedCartItem", {{"projectId", Value("p'2")}}),
            make("SavedCartItem", {{"projectId", Value("p3")}}), make("SavedCartOptionLkItem", {{"cartUniqueId", Value("p1")}}),
            make("SavedCartOptionLkItem", {{"cartUniqueId", Value("p3")}})});
    store->removeCartItems({"p1", "p'2"});
    settle();
    EXPECT_EQ(columnOf("SavedCartItem", "projectId"), (std::vector<std::string>{"p3"}));
    EXPECT_EQ(columnOf("SavedCartOptionLkItem", "cartUniqueId"), (std::vector<std::string>{"p3"}));
}

// What goes along with the products depends on the category. For "C" the design rows with the same
// code are removed while covers and books stay. For "F" the covers, books and add-on links go too,
// even though the Cover and Book rows here carry no category code.
TEST_F(NamedQueriesTest, DestroyProductsOfAViewBasedCategoryLeavesOthersAlone) {
    insert({make("Product", {{"maincatCode", Value("C")}, {"name", Value("c")}}),
            make("Product", {{"maincatCode", Value("F")}, {"name", Value("f")}}),
            make("DesignViewModel", {{"maincatCode", Value("C")}}), make("DesignViewModel", {{"maincatCode", Value("G")}}),
            make("DesignHolder", {{"maincatCode", Value("C")}}), make("Cover", {{"name", Value("cover")}}),
            make("Book", {{"name", Value("book")}}), make("AdditionalObjProdLk", {{"maincatCode", Value("F")}})});
    // The design view of "G" is the control row: it shows that design views are deleted by code
    // and not by emptying the table.
    store->destroyProductsOfMaincat("C");
    settle();
    EXPECT_EQ(columnOf("Product", "name"), (std::vector<std::string>{"f"}));
    EXPECT_EQ(columnOf("DesignViewModel", "maincatCode"), (std::vector<std::string>{"G"}));
    EXPECT_TRUE(read("DesignHolder").empty());
    EXPECT_EQ(read("Cover").size(), 1u);
    EXPECT_EQ(read("Book").size(), 1u);
    // The second deletion runs on what the first one left, so the cover and the book are known to
    // have survived until this point.
    store->destroyProductsOfMaincat("F");
    settle();
    EXPECT_TRUE(read("Product").empty());
    EXPECT_TRUE(read("Cover").empty());
    EXPECT_TRUE(read("Book").empty());
    EXPECT_TRUE(read("AdditionalObjProdLk").empty());
}

// The first call must match on the code and leave the link of "F". The second call then has just
// that one link left to remove, and the table must end up empty.
TEST_F(NamedQueriesTest, GroupLevelLinksByCodeOrAll) {
    insert({make("GroupLevelProductLk", {{"maincatCode", Value("C")}}),
            make("GroupLevelProductLk", {{"maincatCode", Value("F")}})});
    store->destroyProductGroupLevelsOfMaincat("C");
    settle();
    EXPECT_EQ(columnOf("GroupLevelProductLk", "maincatCode"), (std::vector<std::string>{"F"}));
    store->destroyProductGroupLevelsOfMaincat("");
    settle();
    EXPECT_TRUE(read("GroupLevelProductLk").empty());
}

// Products 2 and 3 share category "F", so deleting by product id must take 2 alone. Deleting
// category "C" afterwards takes product 1 and leaves 3. The ids are compared as text because
// columnOf() returns strings.
TEST_F(NamedQueriesTest, PricesByCategoryAndByProducts) {
    insert({make("ProductPriceBreak", {{"productRemoteId", Value(1)}, {"maincatCode", Value("C")}}),
            make("ProductPriceBreak", {{"productRemoteId", Value(2)}, {"maincatCode", Value("F")}}),
            make("ProductPriceBreak", {{"productRemoteId", Value(3)}, {"maincatCode", Value("F")}})});
    store->destroyPricesByProductRemoteIds({2});
    settle();
    EXPECT_EQ(columnOf("ProductPriceBreak", "productRemoteId"), (std::vector<std::string>{"1", "3"}));
    store->destroyPricesOfMaincat("C");
    settle();
    EXPECT_EQ(columnOf("ProductPriceBreak", "productRemoteId"), (std::vector<std::string>{"3"}));
}

// Deletes one category's prices at most two at a time and reports the number removed through the
// callback. The five "C" rows go as 2, 2 and 1, so a count below the limit shows that the category
// is exhausted. A further call reports 0, and a limit of 0 is refused with an exception.
TEST_F(NamedQueriesTest, PricesOfACategoryGoInChunksThatTellHowManyWent) {
    Records rows;
    for (int id : {1, 2, 3, 4, 5}) rows.push_back(make("ProductPriceBreak", {{"productRemoteId", Value(id)}, {"maincatCode", Value("C")}}));
    // The "D" row is placed between products 2 and 3, giving the order 1, 2, 9, 3, 4, 5. The
    // second chunk must pass over it and still remove two rows, 3 and 4, so the limit applies to
    // matching rows and not to rows looked at.
    rows.insert(rows.begin() + 2, make("ProductPriceBreak", {{"productRemoteId", Value(9)}, {"maincatCode", Value("D")}}));
    // Rows are created one by one in list order, since the expected texts in left depend on that
    // order.
    for (const auto& r : rows) store->createRecord(r);
    settle();
    std::vector<std::optional<std::int64_t>> counts;
    std::vector<std::string> left;
    for (int i = 0; i < 3; ++i) {
        store->destroyPricesOfMaincat("C", 2, [&](std::optional<std::int64_t> n) { counts.push_back(n); });
        settle();
        left.push_back("");
        // The remaining ids are joined into one text per round: "9345" after 1 and 2 have gone,
        // then "95", then "9".
        for (const auto& id : columnOf("ProductPriceBreak", "productRemoteId")) left.back() += id;
    }
    EXPECT_EQ(counts, (std::vector<std::optional<std::int64_t>>{2, 2, 1}));
    EXPECT_EQ(left, (std::vector<std::string>{"9345", "95", "9"}));
    store->destroyPricesOfMaincat("C", 2, [&](std::optional<std::int64_t> n) { counts.push_back(n); });
    settle();
    EXPECT_EQ(counts.back(), 0);
    // The inner handler checks the message and rethrows, because EXPECT_THROW can only see an
    // exception that leaves the statement.
    EXPECT_THROW(
        try { store->destroyPricesOfMaincat("C", 0, [](auto) {}); } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), "A chunk of price breaks needs a limit of at least 1");
            throw;
        },
        std::logic_error);
}

// The photo books' products with their extra pages, two a chunk; what
// belongs to them goes with the first chunk.
TEST_F(NamedQueriesTest, ProductsOfCategoriesGoInChunksWithWhatBelongsToThem) {
    // Four of the five products match "F" or "EP", so the chunks remove 2, 2 and 0 and leave 3, 1
    // and 1 products. Because the matches are an exact multiple of the limit, a third call is
    // needed to learn that nothing remains. The "D" product sits among the others and must be the
    // survivor.
    Records rows;
    for (const char* code : {"F", "D", "EP", "F", "EP"}) rows.push_back(make("Product", {{"maincatCode", Value(code)}}));
    rows.push_back(make("Book", {{"name", Value("book")}}));
    rows.push_back(make("AdditionalObjProdLk", {{"maincatCode", Value("F")}}));
    for (const auto& r : rows) store->createRecord(r);
    settle();
    std::vector<std::optional<std::int64_t>> counts;
    std::vector<std::size_t> left;
    for (int i = 0; i < 3; ++i) {
        store->destroyProductsOfMaincats({"F", "EP"}, 2, [&](std::optional<std::int64_t> n) { counts.push_back(n); });
        settle();
        left.push_back(read("Product").size());
        if (i == 0) {
            EXPECT_TRUE(read("Book").empty());
            EXPECT_TRUE(read("AdditionalObjProdLk").empty());
        }
    }
    EXPECT_EQ(counts, (std::vector<std::optional<std::int64_t>>{2, 2, 0}));
    EXPECT_EQ(left, (std::vector<std::size_t>{3, 1, 1}));
    EXPECT_EQ(columnOf("Product", "maincatCode"), (std::vector<std::string>{"D"}));
}

// For a category without add-ons the handlers are called before the methods return, so nothing is
// waited for here. A missing list adds 1 and a present one adds 100. A total of 2 therefore means
// that both handlers ran once and got none; one empty list instead would already give 101.
TEST_F(NamedQueriesTest, AddOnsAndPrintablesOfACategoryWithoutThemAnswerNoneAtOnce) {
    auto product = make("Product", {{"maincatCode", Value("D")}});
    int calls = 0;
    store->retrieveAdditionalObjs(*product, [&](auto rs) { calls += rs ? 100 : 1; });
    store->retrievePrintableObj(*product, [&](auto rs) { calls += rs ? 100 : 1; });
    EXPECT_EQ(calls, 2);
}

// Covers are reached through link rows: product 50 is linked to objects 1 and 3, giving "red" and
// "green", while "blue" belongs to product 51. The printable object needs no link, as the
// product's objId of 8 is matched with the book's remoteId.
TEST_F(NamedQueriesTest, AddOnsOfAPhotoBookThroughTheirLinks) {
    insert({make("Cover", {{"remoteId", Value(1)}, {"name", Value("red")}}),
            make("Cover", {{"remoteId", Value(2)}, {"name", Value("blue")}}),
            make("Cover", {{"remoteId", Value(3)}, {"name", Value("green")}}),
            make("AdditionalObjProdLk", {{"objRemoteId", Value(1)}, {"productRemoteId", Value(50)}}),
            make("AdditionalObjProdLk", {{"objRemoteId", Value(3)}, {"productRemoteId", Value(50)}}),
            make("AdditionalObjProdLk", {{"objRemoteId", Value(2)}, {"productRemoteId", Value(51)}}),
            make("Book", {{"remoteId", Value(8)}, {"name", Value("book")}})});
    auto product = make("Product", {{"maincatCode", Value("F")}, {"remoteId", Value(50)}, {"objId", Value(8)}});
    // The outer optional says whether the handler has run, the inner one whether it received any
    // rows. With a single level, an answer of none would look like no answer and the wait could
    // not end.
    std::optional<std::optional<Records>> out;
    store->retrieveAdditionalObjs(*product, [&](auto rs) { out = std::move(rs); });
    until([&] { return out.has_value(); });
    ASSERT_TRUE(out && *out);
    EXPECT_EQ(column(**out, "name"), (std::vector<std::string>{"red", "green"}));
    // Without this reset the next wait would end at once on the previous answer.
    out.reset();
    store->retrievePrintableObj(*product, [&](auto rs) { out = std::move(rs); });
    until([&] { return out.has_value(); });
    ASSERT_TRUE(out && *out);
    EXPECT_EQ(column(**out, "name"), (std::vector<std::string>{"book"}));
    out.reset();
    // No link names product 99. The expected answer is an absent list, not an empty one.
    auto lonely = make("Product", {{"maincatCode", Value("F")}, {"remoteId", Value(99)}});
    store->retrieveAdditionalObjs(*lonely, [&](auto rs) { out = std::move(rs); });
    until([&] { return out.has_value(); });
    EXPECT_FALSE(*out) << "no rows answer none";
}

// Rows one and two agree in remoteId and albumRemoteId and differ only in mediaSource, so the
// online row shows whether an update is limited to device photos. Its uploadStatus must stay
// unset, which columnOf() gives as "null".
TEST_F(NamedQueriesTest, UploadStateUpdatesTouchOnlyDevicePhotos) {
    insert({make("AlbumImage", {{"mediaSource", Value("device")}, {"remoteId", Value(5)}, {"albumRemoteId", Value(70)}}),
            make("AlbumImage", {{"mediaSource", Value("online")}, {"remoteId", Value(5)}, {"albumRemoteId", Value(70)}}),
            make("AlbumImage", {{"mediaSource", Value("device")}, {"remoteId", Value(6)}, {"albumRemoteId", Value(71)}})});
    store->updateUploadStatusOfImagesWithRemoteIds({5, 6}, "verified");
    settle();
    EXPECT_EQ(columnOf("AlbumImage", "uploadStatus"), (std::vector<std::string>{"verified", "null", "verified"}));
    // Resetting by album sets remoteId to 0 for the device photo in album 70. The online image in
    // the same album keeps 5, and the device photo in album 71 keeps 6 until the reset by remote
    // id below.
    store->resetImagesUploadedToAlbum(70);
    settle();
    EXPECT_EQ(columnOf("AlbumImage", "remoteId"), (std::vector<std::string>{"0", "5", "6"}));
    store->resetUploadedImagesWithRemoteIds({6});
    settle();
    EXPECT_EQ(columnOf("AlbumImage", "remoteId"), (std::vector<std::string>{"0", "5", "0"}));
}

// Images whose albumRemoteId is 10 get the remote album 20 and the local album 3 in one call. Both
// rows start in local album 1, so the untouched second row proves that the remote id selects them.
TEST_F(NamedQueriesTest, GuestImagesPassToTheCustomersAlbums) {
    insert({make("AlbumImage", {{"albumRemoteId", Value(10)}, {"albumId", Value(1)}}),
            make("AlbumImage", {{"albumRemoteId", Value(11)}, {"albumId", Value(1)}})});
    store->updateUploadedGuestImages(10, 20, 3);
    settle();
    EXPECT_EQ(columnOf("AlbumImage", "albumRemoteId"), (std::vector<std::string>{"20", "11"}));
    EXPECT_EQ(columnOf("AlbumImage", "albumId"), (std::vector<std::string>{"3", "1"}));
}

// The rows are inserted as 100, 300, 200, which is neither rising nor falling, so insertion order
// cannot pass for a sort. The current installation is the one with the latest firstRunAt, here
// 300.
TEST_F(NamedQueriesTest, InstallationsLatestFirstRunFirst) {
    insert({make("Installation", {{"firstRunAt", Value(100)}, {"softwareVersionString", Value("7.0.0")}}),
            make("Installation", {{"firstRunAt", Value(300)}, {"softwareVersionString", Value("7.4.0")}}),
            make("Installation", {{"firstRunAt", Value(200)}, {"softwareVersionString", Value("7.1.0")}})});
    EXPECT_EQ(column(answer([&](auto h) { store->retrieveInstallationsByFirstRunDescending(h); }),
                     "softwareVersionString"),
              (std::vector<std::string>{"7.4.0", "7.1.0", "7.0.0"}));
    EXPECT_EQ(column(answer([&](auto h) { store->retrieveCurrentInstallation(h); }), "softwareVersionString"),
              (std::vector<std::string>{"7.4.0"}));
}

}  // namespace

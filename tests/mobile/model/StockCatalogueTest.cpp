/*
 * Checks how Stock builds, caches and drops the catalogue of each category and the group level
 * trees made from it. A request with a callback runs in slices on the executor, while one without
 * finishes before it returns, joining a run already under way. Updating products, price breaks,
 * paper types or links discards the results that depend on them and restarts runs in progress. The
 * executor is shared by the process, so the fixture sets it to one step per frame and cancels
 * leftovers at the end. The tree tests reuse the same fixture.
 */
#include <gtest/gtest.h>

#include "PricedCatalogue.h"
#include "mobile/model/Stock.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "util/concurrency/AsyncTaskExecutor.h"

namespace {

using mobile::model::Stock;
using util::concurrency::AsyncTaskExecutor;
using Lines = std::vector<std::string>;
using namespace priced;

struct StockCatalogue : ::testing::Test {
    platform::ScopedVirtualClock clock{0};
    std::shared_ptr<platform::EventDispatcher> bus = std::make_shared<platform::EventDispatcher>();
    platform::Injector injector;
    std::shared_ptr<Stock> stock;
    Deliveries delivered;

    StockCatalogue() {
        AsyncTaskExecutor::setExecutionTime(0);  // one iteration per frame
        injector.mapValue(bus);
        stock = std::make_shared<Stock>(injector);
        // Paper type 7 links to product 2, which is why catalogues of D read 2:2[7] with empty
        // brackets elsewhere.
        stock->setProductPaperTypes(listOf<domain::PaperType>({paperType(7, {2})}));
        fill("D", {1, 2, 3});
        fill("C", {4, 5});
        fill("L", {6});
    }
    // Runs on the shared executor would outlive the stock and the recorded lines, so they are
    // cancelled before the members go.
    ~StockCatalogue() override {
        AsyncTaskExecutor::cancelAll();
        AsyncTaskExecutor::setExecutionTime(AsyncTaskExecutor::DEFAULT_EXECUTION_TIME);
    }
    // Replaces both lists of the category. With one break per product, the n-th id gets break
    // number n.
    void fill(const std::string& code, const std::vector<int32_t>& ids) {
        stock->updateProducts(products(ids, code), code);
        stock->updatePriceBreaks(breaks(ids), code);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) platform::FrameLoop::main().runFrame();
    }
    void drain() {
        // The limit of 1000 frames keeps a run that does not finish from hanging the test.
        for (int i = 0; i < 1000 && !AsyncTaskExecutor::isIdle(); ++i) platform::FrameLoop::main().runFrame();
    }
};

TEST_F(StockCatalogue, ACallbackRequestIsSlicedThenCachedAndShared) {
    // Null here means that the answer will follow through the callback. After one frame the run is
    // partly done, and the second request joins it instead of starting another.
    EXPECT_EQ(stock->generateValidProductsPriceBreaksLks("D", delivered.callback("a")), nullptr);
    frames(1);
    EXPECT_EQ(stock->generateValidProductsPriceBreaksLks("D", delivered.callback("b")), nullptr);
    EXPECT_TRUE(delivered.lines.empty());
    drain();
    EXPECT_EQ(delivered.take(), (Lines{"a 1:1[] 2:2[7] 3:3[]", "b 1:1[] 2:2[7] 3:3[]"}));
    auto cached = stock->generateValidProductsPriceBreaksLks("D", delivered.callback("c"));
    EXPECT_EQ(delivered.take(), (Lines{"c 1:1[] 2:2[7] 3:3[]"}));  // before returning
    // The same pointer proves that the cached catalogue is handed out, not an equal one built
    // again.
    EXPECT_EQ(stock->generateValidProductsPriceBreaksLks("D"), cached);
    EXPECT_TRUE(AsyncTaskExecutor::isIdle());
}

TEST_F(StockCatalogue, ASyncRequestCompletesTheRunningGenerationOnce) {
    stock->generateValidProductsPriceBreaksLks("D", delivered.callback("a"));
    frames(1);
    // Completes the run that a is waiting for, so a's callback fires during this call and the
    // executor has nothing left to deliver.
    auto catalogue = stock->generateValidProductsPriceBreaksLks("D");
    EXPECT_EQ(describe(catalogue), "1:1[] 2:2[7] 3:3[]");
    EXPECT_EQ(delivered.take(), (Lines{"a 1:1[] 2:2[7] 3:3[]"}));
    drain();
    EXPECT_TRUE(delivered.lines.empty());
    EXPECT_EQ(stock->generateValidProductsPriceBreaksLks("D"), catalogue);
}

TEST_F(StockCatalogue, NewProductsRestartOnlyTheirCategory) {
    auto cachedC = stock->generateValidProductsPriceBreaksLks("C");
    stock->generateValidProductsPriceBreaksLks("D", delivered.callback("a"));
    frames(1);
    // Arrives after product 1 of the old list was joined. The waiting request is kept and gets a
    // single answer, made from the new rows.
    fill("D", {8, 9});
    drain();
    EXPECT_EQ(delivered.take(), (Lines{"a 8:1[] 9:2[]"}));
    EXPECT_EQ(stock->generateValidProductsPriceBreaksLks("C"), cachedC);
    auto cachedD = stock->generateValidProductsPriceBreaksLks("D");
    // Changing the breaks alone also drops the cached catalogue. Product 8 has lost its break,
    // which leaves 9 with number 1.
    stock->updatePriceBreaks(breaks({9}), "D");
    EXPECT_NE(stock->generateValidProductsPriceBreaksLks("D"), cachedD);
    EXPECT_EQ(describe(stock->generateValidProductsPriceBreaksLks("D")), "9:1[]");
}

TEST_F(StockCatalogue, NewPaperTypesDropEveryCatalogueButL) {
    auto cachedL = stock->generateValidProductsPriceBreaksLks("L");
    auto cachedC = stock->generateValidProductsPriceBreaksLks("C");
    stock->setProductPaperTypes(listOf<domain::PaperType>({paperType(3, {5})}));
    // Catalogues of L carry no paper types, so new ones leave the cached object in place, while C
    // is rebuilt with type 3 on product 5.
    EXPECT_EQ(stock->generateValidProductsPriceBreaksLks("L"), cachedL);
    EXPECT_EQ(describe(stock->generateValidProductsPriceBreaksLks("C")), "4:1[] 5:2[3]");
}

TEST_F(StockCatalogue, MissingInputsAnswerNoneExceptPaperTypesForL) {
    stock->updateProducts(products({1}, "S"), "S");
    // An empty list is an input that has arrived, so the answer is an empty catalogue and not
    // null.
    stock->updatePriceBreaks(listOf<domain::ProductPriceBreak>({}), "S");
    EXPECT_EQ(describe(stock->generateValidProductsPriceBreaksLks("S")), "empty");  // held, though empty
    stock->setProductPaperTypes(nullptr);
    // Here null is the final answer: the callback is told so at once and no run is started. Y
    // fails in the same way because it was never filled.
    EXPECT_EQ(stock->generateValidProductsPriceBreaksLks("D", delivered.callback("d")), nullptr);
    EXPECT_EQ(stock->generateValidProductsPriceBreaksLks("Y", delivered.callback("y")), nullptr);
    EXPECT_EQ(delivered.take(), (Lines{"d none", "y none"}));
    // L needs no paper types, so this null just means that the run is still going.
    EXPECT_EQ(stock->generateValidProductsPriceBreaksLks("L", delivered.callback("l")), nullptr);
    drain();
    EXPECT_EQ(delivered.take(), (Lines{"l 6:1-"}));
}

TEST_F(StockCatalogue, LookupByIdSearchesTheNamedCategoryElseTheLastCategoryFirst) {
    // Product 3 is now in both C and D, so the lookup has to choose.
    fill("C", {3, 4});
    auto maincat = [](const std::string& code) {
        auto m = std::make_shared<domain::Maincat>();
        m->code = code;
        return m;
    };
    stock->setMaincats(listOf<domain::Maincat>({maincat("D"), maincat("C"), maincat("S")}));  // "S" has no products
    // Without a code the search goes backwards through the maincats: S has no products, then C
    // holds 3 and wins over D.
    auto inC = stock->getProductsPriceBreaksLksById(3);
    ASSERT_NE(inC, nullptr);
    EXPECT_EQ(inC->getMaincatCode(), "C");
    // The lookup returns the catalogue's own entry, not a copy.
    EXPECT_EQ(inC, stock->getProductsPriceBreaksLksForMaincat("C")->front());
    auto inD = stock->getProductsPriceBreaksLksById(3, "D");
    ASSERT_NE(inD, nullptr);
    EXPECT_EQ(inD->getMaincatCode(), "D");
    // Product 1 is missing from S and C, so the search goes on to D.
    EXPECT_EQ(stock->getProductsPriceBreaksLksById(1)->getMaincatCode(), "D");
    // Naming a category rules out the others: 4 is in C, but the answer is null.
    EXPECT_EQ(stock->getProductsPriceBreaksLksById(4, "D"), nullptr);
    EXPECT_EQ(stock->getProductsPriceBreaksLksById(9), nullptr);
    EXPECT_EQ(stock->getProductsPriceBreaksLksById(1, "S"), nullptr);
    EXPECT_TRUE(AsyncTaskExecutor::isIdle());  // built at once
}

TEST_F(StockCatalogue, ClearCancelsAWaitingRequest) {
    stock->generateValidProductsPriceBreaksLks("D", delivered.callback("a"));
    frames(1);
    // Drops the run together with its callback, so the request that was waiting never gets an
    // answer.
    stock->clear();
    drain();
    EXPECT_TRUE(delivered.lines.empty());
    fill("D", {2});
    // Refilling products and breaks is enough to get type 7 back on product 2, so clear() leaves
    // the paper types in place.
    EXPECT_EQ(describe(stock->generateValidProductsPriceBreaksLks("D")), "2:1[7]");
}

}  // namespace

namespace {

using mobile::model::transient::GroupLevelNodePtr;

// Adds a log of delivered trees, written as the request's name followed by the product ids found
// at the root.
struct StockTree : StockCatalogue {
    std::vector<std::string> trees;
    Stock::TreeCallback callback(const std::string& name) {
        // Makes a new object per call, so a test that wants to withdraw a request must keep the
        // pointer it passed in.
        return std::make_shared<const std::function<void(const GroupLevelNodePtr&)>>(
            [this, name](const GroupLevelNodePtr& root) {
                std::string ids;
                // A root without a list is logged as the bare name.
                if (const auto& list = root->productsPriceBreaksLks())
                    for (const auto& e : *list) ids += " " + std::to_string(e->getRemoteId());
                trees.push_back(name + ids);
            });
    }
};

TEST_F(StockTree, TreesWaitForTheCatalogueSortBySequenceAndAreCached) {
    auto d = products({1, 2, 3}, "D");
    // Sequence numbers become -1, -2 and -3, so ascending order puts product 3 first and 1 last.
    for (const auto& p : *d) p->sequenceNumber = -p->getRemoteId();
    stock->updateProducts(d, "D");
    stock->requestGroupLevelTree("D", callback("a"));
    EXPECT_TRUE(trees.empty());
    drain();
    EXPECT_EQ(trees, (Lines{"a 3 2 1"}));
    stock->requestGroupLevelTree("D", callback("b"));
    EXPECT_EQ(trees, (Lines{"a 3 2 1", "b 3 2 1"}));  // cached, at once
    EXPECT_TRUE(AsyncTaskExecutor::isIdle());
}

TEST_F(StockTree, ChangedProductsOrLinksRebuildTheTree) {
    stock->requestGroupLevelTree("D", callback("a"));
    frames(1);
    // Replaces the products while the tree's inputs are still being prepared. The request stays
    // and is answered once, with 7 and 8.
    fill("D", {7, 8});
    drain();
    EXPECT_EQ(trees, (Lines{"a 7 8"}));
    // The products stay the same here: new links alone, even an empty list, drop the cached tree.
    stock->updateGroupLevelProdLks(listOf<domain::GroupLevelProductLk>({}), "D");
    stock->requestGroupLevelTree("D", callback("b"));
    EXPECT_EQ(trees.size(), 1u);  // rebuilt, not the cached one
    drain();
    EXPECT_EQ(trees.back(), "b 7 8");
}

TEST_F(StockTree, ClearCancelsAndAWithdrawnRequestPauses) {
    auto a = callback("a");
    stock->requestGroupLevelTree("C", a);
    // Takes the same pointer that made the request. After that, draining the executor delivers
    // nothing to it.
    stock->stopRequestForGroupLevelTree("C", a);
    drain();
    EXPECT_TRUE(trees.empty());
    stock->requestGroupLevelTree("D", callback("d"));
    // Ends a request that was not withdrawn, so its callback stays silent as well.
    stock->clear();
    drain();
    EXPECT_TRUE(trees.empty());
}

}  // namespace
